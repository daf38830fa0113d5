# The AppStream metadata and the desktop entry pass their validators, and the metadata's
# latest release is this version.
# Usage: check_metainfo.sh METAINFO DESKTOP_ENTRY VERSION
set -euo pipefail
metainfo=$1
entry=$2
version=$3
fail() {
  echo "FAILED: $*" >&2
  exit 1
}

appstreamcli validate --no-net "$metainfo" || fail "appstreamcli refuses $metainfo"
desktop-file-validate "$entry" || fail "desktop-file-validate refuses $entry"
grep -qx 'Icon=vortanix' "$entry" || fail "the desktop entry does not name the icon"
grep -q "<launchable type=\"desktop-id\">$(basename "$entry")</launchable>" "$metainfo" ||
  fail "the metadata does not launch $(basename "$entry")"
latest=$(grep -o '<release version="[^"]*"' "$metainfo" | head -1 | cut -d'"' -f2)
[[ $latest == "$version" ]] || fail "latest release in the metadata is $latest, not $version"
