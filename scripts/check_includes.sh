#!/usr/bin/env bash
# The include rule: every #include "folder/..." of the library and the hosts points down the
# layers, never up or across. Prints each offending line as file:line and exits 1 when there is
# one. The build enforces the same rule for the game's layers (each layer's target sees only its
# own folder and those below); this check also covers the hosts and names the line.
#
#   scripts/check_includes.sh [ROOT]   (ROOT defaults to the checkout this script is in)
set -euo pipefail
ROOT=${1:-$(cd "$(dirname "$0")/.." && pwd)}

# A folder (the longest that matches a file's path) and the folders its files may include,
# besides their own. One row a layer, lowest first.
RULES='
engine              |
game/base           | engine game/bridge
game/bridge         | engine game/base
game/effects        | engine game/base game/bridge
game/frame          | engine game/base game/bridge game/effects
game/front          | engine game/base game/bridge game/effects game/frame
game/games/car      | engine game/base game/bridge game/effects game/frame
game/games/room     | engine game/base game/bridge game/effects game/frame
game/games/customer | engine game/base game/bridge game/effects game/frame
game/games/skateboard | engine game/base game/bridge game/effects game/frame
game/games/flower   | engine game/base game/bridge game/effects game/frame
game/app            | engine game
hosts/common        | engine game
hosts/sim           | engine game hosts/common
hosts/desktop       | engine game hosts/common
hosts/web           | engine game hosts/common
'

cd "$ROOT"
sources() {
  if git rev-parse --is-inside-work-tree >/dev/null 2>&1; then
    git ls-files -- 'engine/*.cpp' 'engine/*.h' 'game/*.cpp' 'game/*.h' 'hosts/*.cpp' 'hosts/*.h'
  else
    find engine game hosts -name '*.cpp' -o -name '*.h'
  fi
}
sources | xargs -r awk -v rules="$RULES" '
    function folder_of(path,    best, f) {
      best = ""
      for (f in allowed)
        if (index(path, f "/") == 1 && length(f) > length(best)) best = f
      return best
    }
    BEGIN {
      n = split(rules, lines, "\n")
      for (i = 1; i <= n; ++i) {
        if (lines[i] !~ /\|/) continue
        split(lines[i], parts, "|")
        gsub(/ /, "", parts[1])
        allowed[parts[1]] = " " parts[1] " " parts[2] " "
      }
      bad = 0
    }
    /^[ \t]*#[ \t]*include[ \t]*"/ {
      target = $0
      sub(/^[^"]*"/, "", target)
      sub(/".*$/, "", target)
      top = target
      sub(/\/.*$/, "", top)
      if (top != "engine" && top != "game" && top != "hosts") next
      from = folder_of(FILENAME)
      if (from == "") {
        printf "%s:%d: no include rule for this folder\n", FILENAME, FNR
        bad = 1
        next
      }
      ok = 0
      split(allowed[from], may, " ")
      for (k in may)
        if (target == may[k] || index(target, may[k] "/") == 1) ok = 1
      if (!ok) {
        printf "%s:%d: %s may not include \"%s\" (layers point one way; see ARCHITECTURE.md)\n",
               FILENAME, FNR, from, target
        bad = 1
      }
    }
    END { exit bad }
  '
echo "include rule: every include points down the layers"
