# The manual page formats without a single warning and names every option the game has.
# Usage: check_man_page.sh PAGE VORTANIX
set -euo pipefail
page=$1
vortanix=$2
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

warnings=$(groff -ww -z -man "$page" 2>&1)
[[ -z $warnings ]] || fail "groff warns about $page:"$'\n'"$warnings"

# Every option of --help is described (as a roff item: .B/.BI/.BR with its name).
for option in $("$vortanix" --help | grep -o -- '--[a-z-]*' | sort -u); do
  roff=${option//-/\\-}
  grep -qF -- "$roff" "$page" || fail "the manual page does not describe $option"
done
grep -q '^\.SH "EXIT STATUS"' "$page" || fail "no EXIT STATUS section"
grep -q '^\.SH FILES' "$page" || fail "no FILES section"
grep -q "vortanix $("$vortanix" --version | cut -d' ' -f2)" "$page" || fail "not this version"
