#!/usr/bin/env bash
# Refreshes emoji/ from the pinned Twemoji package (emoji-npm/package.json and its lock file):
# copies exactly the emoji that recipes.tsv uses and drops the rest. The pack build itself reads
# only emoji/, so building needs no network; run this after adding an emoji to a recipe.
set -euo pipefail
HERE=$(cd "$(dirname "$0")" && pwd)
WORK=$(mktemp -d)
trap 'rm -rf "$WORK"' EXIT
cp "$HERE/emoji-npm/package.json" "$HERE/emoji-npm/package-lock.json" "$WORK/"
(cd "$WORK" && npm ci --no-audit --no-fund --ignore-scripts >/dev/null)
SOURCE="$WORK/node_modules/@twemoji/svg"
codes=$(grep -o 'emoji [0-9a-f-]*' "$HERE/recipes.tsv" | cut -d' ' -f2 | sort -u)
find "$HERE/emoji" -name '*.svg' -delete
missing=0
for code in $codes; do
  if [ -f "$SOURCE/$code.svg" ]; then
    cp "$SOURCE/$code.svg" "$HERE/emoji/"
  else
    echo "no emoji $code in the package" >&2
    missing=1
  fi
done
echo "$(echo "$codes" | wc -w) emoji copied from @twemoji/svg $(node -p "require('$SOURCE/package.json').version")"
exit $missing
