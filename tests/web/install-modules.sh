#!/usr/bin/env bash
# Installs the browser tests' npm modules (playwright-core, no browser download) into DIR,
# once per change of the lock file.
set -euo pipefail
here=$(cd "$(dirname "$0")" && pwd)
dir=${1:?usage: install-modules.sh DIR}
mkdir -p "$dir"
if cmp -s "$here/package-lock.json" "$dir/package-lock.json" && [[ -d "$dir/node_modules/playwright-core" ]]; then
  exit 0
fi
cp "$here/package.json" "$here/package-lock.json" "$dir/"
# Playwright must not fetch a browser of its own: the tests use Debian's chromium.
PLAYWRIGHT_SKIP_BROWSER_DOWNLOAD=1 npm ci --prefix "$dir" --no-audit --no-fund
