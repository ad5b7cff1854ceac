#!/bin/sh
# README.txt as the build writes it, held against the help page it is written from: it holds the
# page's title, every key of its table of keys and the headings of its parts; no markup, entity or
# placeholder is left, and every line ends in CR LF within 76 columns, as Notepad shows it.
#   sh tests/help/readme_test.sh README.txt HELP-PAGE
readme=$1
page=$2
status=0
fail() {
    echo "FAIL: $*"
    status=1
}

[ -s "$readme" ] || { echo "FAIL: no $readme"; exit 1; }
title=$(sed -n 's|.*<h1>\(.*\)</h1>.*|\1|p' "$page")
[ "$(head -1 "$readme")" = "$title$(printf '\r')" ] || fail "the first line is not the page's title, $title"

# The keys: each <kbd> of the page's Keys part, up to the end of its table.
keys=$(sed -n '/<h2>Keys<\/h2>/,/<\/table>/p' "$page" | grep -o '<kbd>[^<]*</kbd>' |
    sed 's|</*kbd>||g' | sort -u)
[ -n "$keys" ] || fail "the help page names no keys"
for key in $keys; do
    grep -q -- "$key" "$readme" || fail "README.txt does not name $key"
done

# The parts of the help that it lists.
while read -r part; do
    grep -qF -- "  - $part" "$readme" || fail "README.txt does not list the help's part $part"
done <<PARTS
$(sed -n 's|.*<h2>\(.*\)</h2>.*|\1|p' "$page")
PARTS

grep -n '<[a-z/][^>]*>\|&[a-z]*;\|@[A-Z]*@' "$readme" && fail "markup, an entity or a placeholder is left"
awk '!/\r$/ { print "line " NR " does not end in CR LF"; bad = 1 }
     length($0) > 77 { print "line " NR " is longer than 76 columns"; bad = 1 }
     END { exit bad }' "$readme" || fail "the lines of README.txt"
exit $status
