# Writes a Debian package's changelog from the current version's entry of CHANGELOG.md, the first
# "## VERSION ..." heading and what follows it up to the next one:
#   awk -v package=NAME -v version=VERSION -v maintainer="NAME <ADDRESS>" -v date="RFC 2822 DATE" \
#       -f cmake/debian-changelog.awk CHANGELOG.md
# An entry headed "(unreleased)" goes to the distribution UNRELEASED, any other to unstable. Its
# paragraphs and list items become the entry's items, each "### Part" an item of its own with the
# part's items under it; backquotes are dropped, and the text is wrapped at 78 columns.

function fail(message) {
    print "debian-changelog.awk: " message > "/dev/stderr"
    failed = 1
    exit 1
}

# Prints `words` in lines of at most 78 columns: the first after `first`, the others after `rest`.
function wrap(words, first, rest, count, word, line, lead, i) {
    gsub(/`/, "", words)
    count = split(words, word, " ")
    line = ""
    lead = first
    for (i = 1; i <= count; i++) {
        if (line != "" && length(lead line " " word[i]) > 78) {
            print lead line
            line = ""
            lead = rest
        }
        line = line == "" ? word[i] : line " " word[i]
    }
    if (line != "") {
        print lead line
    }
}

# Ends the paragraph or item gathered so far: at the top level an item "  * ", in a part "    - ".
function flush() {
    if (item != "") {
        if (part) {
            wrap(item, "    - ", "      ")
        } else {
            wrap(item, "  * ", "    ")
        }
    }
    item = ""
}

/^## / {
    if (entry) {
        exit
    }
    if ($2 != version) {
        fail("the first entry of CHANGELOG.md is " $2 ", not the version " version)
    }
    entry = 1
    distribution = index($0, "(unreleased)") > 0 ? "UNRELEASED" : "unstable"
    print package " (" version ") " distribution "; urgency=medium"
    print ""
    next
}

!entry {
    next
}

/^### / {
    flush()
    part = 0
    item = substr($0, 5) ":"
    flush()
    part = 1
    next
}

/^[ \t]*$/ {
    flush()
    next
}

/^- / {
    flush()
    item = substr($0, 3)
    next
}

{
    sub(/^[ \t]+/, "")
    item = item == "" ? $0 : item " " $0
}

END {
    if (failed) {
        exit 1
    }
    if (!entry) {
        fail("CHANGELOG.md has no entry")
    }
    flush()
    print ""
    print " -- " maintainer "  " date
}
