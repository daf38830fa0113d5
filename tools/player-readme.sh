#!/usr/bin/env bash
# Writes the players' part of the README for Windows as one HTML page: the introduction with its
# pictures, how to play on Windows, the controls, settings, command line, recordings, best wins
# and licence; without the quick start, the other systems, the page's own parts and the pointers
# to the maintainers' pages (which the zip leaves out). The pictures are named as files beside
# the page.
# Usage: tools/player-readme.sh README.md OUT.html
set -euo pipefail
if [[ $# -ne 2 ]]; then
  echo "usage: $0 README.md OUT.html" >&2
  exit 2
fi
readme=$1
out=$2

# The sections kept: every "## " section but the quick start; within "Install and play" only
# Windows; the page's own subsections ("In the page", "The page") left out.
keepPlayersSections() {
  awk '
    BEGIN { keep = 1 }
    /^## / { part = $0; keep = (part != "## Quick start") }
    /^### / {
      if (part == "## Install and play") keep = ($0 == "### Windows")
      else keep = ($0 != "### In the page" && $0 != "### The page")
    }
    /^## Install and play$/ { print; next }
    keep' "$readme"
}

# Pointers to the maintainers' pages taken out (whole sentences where they stand alone), other
# links to them left as their text, and the pictures named without their folder.
dropMaintainersLinks() {
  perl -0pe '
    my $page = qr{\[[^\]]+\]\(doc/[\w.-]+\.md(?:#[\w-]+)?\)};
    s/^[^\n|]*: $page\.\n//mg;
    s/;\s+see $page\)/)/g;
    s/ \(see $page\)//g;
    s/ Format: $page\.//g;
    s/\[([^\]]+)\]\(doc\/[\w.-]+\.md(?:#[\w-]+)?\)/$1/g;
    s{doc/pictures/}{}g;
  '
}

{
  printf '<!DOCTYPE html>\n<html lang="en">\n<head>\n<meta charset="utf-8">\n'
  printf '<title>Vortanix</title>\n'
  printf '<style>body { max-width: 52em; margin: 1em auto; padding: 0 1em; font-family: sans-serif; line-height: 1.4 }\n'
  printf 'table { border-collapse: collapse } td, th { border: 1px solid #999; padding: 0.2em 0.5em }\n'
  printf 'code { background: #eee }</style>\n</head>\n<body>\n'
  keepPlayersSections | dropMaintainersLinks | cmark-gfm --unsafe -e table -e autolink
  printf '</body>\n</html>\n'
} >"$out.part"
mv "$out.part" "$out"
