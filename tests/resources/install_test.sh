#!/bin/sh
# Installs the whole build into a scratch prefix, the way a packager stages it,
# and checks the installed tree: exactly the program, its desktop entry, its
# icons and its AppStream metainfo, each where desktops look for it, and each
# naming the others correctly.
set -eu
build="$1"    # the build folder
prefix="$2"   # the scratch prefix, emptied first
id="$3"       # the program's reverse-domain id
version="$4"  # the program's version

rm -rf "$prefix"
cmake --install "$build" --prefix "$prefix" >/dev/null
fail() { echo "$*"; exit 1; }

program="$prefix/bin/Brenlow Sudoku"
entry="$prefix/share/applications/$id.desktop"
metainfo="$prefix/share/metainfo/$id.metainfo.xml"

expected=$(
  {
    echo "bin/Brenlow Sudoku"
    echo "share/applications/$id.desktop"
    echo "share/metainfo/$id.metainfo.xml"
    for size in 16 32 48 256; do
      echo "share/icons/hicolor/${size}x${size}/apps/$id.png"
    done
  } | sort)
installed=$(cd "$prefix" && find . -type f | sed 's|^\./||' | sort)
[ "$installed" = "$expected" ] || {
  echo "installed files differ from the expected ones:"
  printf '%s\n' "$installed" >"$prefix.installed"
  printf '%s\n' "$expected" | diff - "$prefix.installed" || true
  exit 1
}
[ -x "$program" ] || fail "the program is not executable"

# Each icon really is the size its folder promises (a PNG's width and height
# are big-endian at bytes 16 and 20).
for size in 16 32 48 256; do
  icon="$prefix/share/icons/hicolor/${size}x${size}/apps/$id.png"
  dims=$(od -An -tu1 -j16 -N8 "$icon" | awk '{print $3 * 256 + $4 "x" $7 * 256 + $8}')
  [ "$dims" = "${size}x${size}" ] || fail "the ${size}px icon is $dims"
done

for line in 'Type=Application' 'Name=Brenlow Sudoku' 'Comment=Advanced Sudoku Puzzle Game and Solver' \
            "Icon=$id" 'Categories=Game;LogicGame;' "Exec=\"$program\""; do
  grep -qxF "$line" "$entry" || fail "missing in the desktop entry: $line"
done

for element in "<id>$id</id>" "<launchable type=\"desktop-id\">$id.desktop</launchable>" \
               "<name>Brenlow Sudoku</name>" "<release version=\"$version\""; do
  grep -qF "$element" "$metainfo" || fail "missing in the metainfo: $element"
done
echo "the program, desktop entry, icons and metainfo install"
