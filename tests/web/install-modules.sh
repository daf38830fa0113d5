#!/usr/bin/env bash
# The page's test modules from npm: playwright-core for the browser tests (no browser download),
# ESLint and Prettier for tools/web-lint.sh.
#   install-modules.sh DIR    lays them out in DIR, once per change of the lock file, from
#                             npm's cache alone: it runs as a test, and a test fetches nothing
#   install-modules.sh --fetch  puts them into npm's cache (tools/test.sh does, up front)
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:?usage: install-modules.sh DIR | --fetch}
# Playwright must not fetch a browser of its own: the tests use Debian's chromium.
export PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1

# npm ci of the lock file into FOLDER, with npm's further options.
lay_out() {
  local folder=$1
  shift
  mkdir -p "$folder"
  cp "$here/package.json" "$here/package-lock.json" "$folder/"
  npm ci --prefix "$folder" --no-audit --no-fund "$@"
}

if [[ $dir == --fetch ]]; then
  scratch=$(mktemp -d)
  trap 'rm -rf "$scratch"' EXIT
  # Nothing is fetched when the cache holds them already.
  lay_out "$scratch" --offline >/dev/null 2>&1 || lay_out "$scratch" >/dev/null
  exit 0
fi

if cmp -s "$here/package-lock.json" "$dir/package-lock.json" && [[ -d "$dir/node_modules/playwright-core" ]]; then
  exit 0
fi
mkdir -p "$dir"
if ! lay_out "$dir" --offline >"$dir/npm.log" 2>&1; then
  echo "install-modules.sh: the page's test modules are not in npm's cache (npm's account in $dir/npm.log); bash tests/web/install-modules.sh --fetch fetches them" >&2
  exit 1
fi
