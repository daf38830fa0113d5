#!/usr/bin/env bash
# Installs what is missing, builds the browser version and serves it on
# http://localhost:PORT/ (default 8000).
# Usage: tools/web-serve.sh [PORT]
set -euo pipefail
cd "$(dirname "$0")/.."
port=${1:-8000}
bash tools/install-deps.sh >&2
site=$(bash tools/web-build.sh)
echo "Vortanix: open http://localhost:$port/ (Ctrl+C stops the server)"
exec python3 -m http.server "$port" --bind 127.0.0.1 --directory "$site"
