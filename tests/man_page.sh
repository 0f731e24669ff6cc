#!/usr/bin/env bash
# The manual page renders without warnings and names every option the program takes.
# Usage: man_page.sh VELDOR_BINARY TESTDATA_DIR
set -u
veldor=$1
page=$(dirname "$2")/../docs/veldor.1
fail() { echo "FAIL: $*" >&2; exit 1; }

[ -f "$page" ] || fail "no manual page at $page"
command -v man >/dev/null || fail "man is not installed"
warnings=$(MANWIDTH=80 man --warnings -l "$page" 2>&1 >/dev/null)
[ -z "$warnings" ] || fail "man reports: $warnings"
text=$(MANWIDTH=80 man -l "$page" 2>/dev/null)

# The options of the program's own summary, and those a desktop program takes besides.
summary=$("$veldor" -? | grep -o -- ' -[A-Za-z?][A-Za-z]*=\?' | sort -u)
[ -n "$summary" ] || fail "the option summary names no options"
for option in $summary --help -h --version --keys=; do
    grep -q -i -F -- "$option" <<<"$text" || fail "the manual page does not name $option"
done
for section in OPTIONS KEYS "KEY SCRIPTS" "BATCH SCALING" FILES "EXIT STATUS"; do
    grep -q "^$section" <<<"$text" || fail "the manual page has no $section section"
done
echo "manual page renders cleanly and names: $(echo $summary) --help -h --version --keys="
