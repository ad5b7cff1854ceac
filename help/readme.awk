# Writes README.txt, the text for Windows users beside vantrel.exe in the archive, from the help
# page and a template, with Windows' line ends:
#   awk -f help/readme.awk HELP-PAGE TEMPLATE LICENCE > README.txt
# The help page (as the build writes it, with its version) gives the title, the first paragraph
# (@INTRO@), the table of keys (@KEYS@) and the headings of its parts (@SECTIONS@); the licence
# gives its copyright line (@COPYRIGHT@).
# Text is wrapped at 76 columns.

function text(html) {
    gsub(/<[^>]*>/, "", html)
    gsub(/&lt;/, "<", html)
    gsub(/&gt;/, ">", html)
    gsub(/&quot;/, "\"", html)
    gsub(/&amp;/, "\\&", html)
    gsub(/[ \t]+/, " ", html)
    sub(/^ /, "", html)
    sub(/ $/, "", html)
    return html
}

# The text of an element that starts after `from` in the page: what lies between `opening` and `closing`.
function after(from, opening, closing, at, rest) {
    at = index(page, from)
    if (at == 0) {
        fail("the help page has no " from)
    }
    rest = substr(page, at + length(from))
    at = index(rest, opening)
    if (at == 0 || index(rest, closing) < at) {
        fail("the help page has no " opening " after " from)
    }
    rest = substr(rest, at + length(opening))
    return substr(rest, 1, index(rest, closing) - 1)
}

function fail(message) {
    print "readme.awk: " message > "/dev/stderr"
    failed = 1
    exit 1
}

function emit(line) {
    printf "%s\r\n", line
}

# Prints the words of `words` in lines of at most 76 columns, each starting with `indent`.
function wrap(words, indent, count, word, line, i) {
    count = split(words, word, " ")
    line = ""
    for (i = 1; i <= count; i++) {
        if (line != "" && length(indent line " " word[i]) > 76) {
            emit(indent line)
            line = ""
        }
        line = line == "" ? word[i] : line " " word[i]
    }
    if (line != "") {
        emit(indent line)
    }
}

# Each row of the table after the heading row: the key, then what it does, indented below it.
function keys(table, rows, count, i, cells) {
    count = split(table, rows, "<tr>")
    for (i = 2; i <= count; i++) {
        if (index(rows[i], "<th>") > 0) {
            continue
        }
        if (split(rows[i], cells, "<td>") != 3) {
            fail("a row of the table of keys without two cells")
        }
        if (i > 2 && index(rows[i - 1], "<th>") == 0) {
            emit("")
        }
        wrap(text(cells[2]), "  ")
        wrap(text(cells[3]), "      ")
    }
}

# The headings of the page's parts, one to a line.
function sections(rest, at, heading) {
    rest = page
    while ((at = index(rest, "<h2>")) > 0) {
        rest = substr(rest, at + 4)
        heading = text(substr(rest, 1, index(rest, "</h2>") - 1))
        emit("  - " heading)
    }
}

FILENAME == ARGV[1] {
    page = page " " $0
    next
}

FILENAME == ARGV[2] {
    template[++lines] = $0
    next
}

/^Copyright / && copyright == "" {
    copyright = $0
}

END {
    if (failed) {
        exit 1
    }
    if (copyright == "") {
        fail("the licence has no copyright line")
    }
    title = text(after("<body>", "<h1>", "</h1>"))
    intro = text(after("</h1>", "<p>", "</p>"))
    table = after("<h2>Keys</h2>", "<table>", "</table>")
    underline = title
    gsub(/./, "=", underline)
    emit(title)
    emit(underline)
    for (i = 1; i <= lines; i++) {
        line = template[i]
        if (line == "@INTRO@") {
            wrap(intro, "")
        } else if (line == "@KEYS@") {
            keys(table)
        } else if (line == "@SECTIONS@") {
            sections()
        } else {
            if (sub(/@COPYRIGHT@/, copyright, line) == 0 && line != "" && length(line) > 76) {
                fail("a line of the template is longer than 76 columns")
            }
            emit(line)
        }
    }
}
