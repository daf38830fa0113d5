#!/usr/bin/env bash
# The page's JavaScript (web/ and tests/web/) through ESLint (rules in tests/web/eslint.config.mjs)
# and Prettier (layout in .prettierrc.json): fails on a finding, or on a file laid out otherwise,
# naming it. With --fix, Prettier lays the files out and ESLint mends what it can mend itself.
# Usage: tools/web-lint.sh [--fix]
# The two are the page's test modules (tests/web/package.json), laid out in build/lint from npm's
# cache, as for the browser tests: nothing is fetched here (tools/test.sh fills the cache first).
set -euo pipefail
cd "$(dirname "$0")/.."
fix=false
case ${1:-} in
  "") ;;
  --fix) fix=true ;;
  *)
    echo "web-lint.sh: unknown option '$1' (--fix, or nothing)" >&2
    exit 2
    ;;
esac
command -v npm >/dev/null || {
  echo "web-lint.sh: npm not found (Debian package npm, or Node.js's own)" >&2
  exit 1
}
modules=build/lint
bash tests/web/install-modules.sh "$modules"
# The configuration's imports are found beside it, in the laid-out modules; its file patterns are
# taken from here, the top of the sources.
cp tests/web/eslint.config.mjs "$modules/"
bin=$modules/node_modules/.bin
folders=(web tests/web)
code=0
if $fix; then
  "$bin/prettier" --log-level warn --write "${folders[@]}"
  "$bin/eslint" --config "$modules/eslint.config.mjs" --fix "${folders[@]}" || code=1
else
  "$bin/prettier" --log-level warn --check "${folders[@]}" || code=1
  "$bin/eslint" --config "$modules/eslint.config.mjs" --max-warnings 0 "${folders[@]}" || code=1
fi
exit $code
