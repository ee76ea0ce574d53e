#!/bin/sh
# Installs the identity files (desktop entry and icons) into a scratch prefix
# and checks where they land and that the entry starts the installed program.
set -eu
script="$1"   # the resources folder's cmake_install.cmake
prefix="$2"
rm -rf "$prefix"
cmake -DCMAKE_INSTALL_PREFIX="$prefix" -P "$script" >/dev/null
entry="$prefix/share/applications/brenlow-sudoku.desktop"
for size in 16 32 48 256; do
  test -s "$prefix/share/icons/hicolor/${size}x${size}/apps/brenlow-sudoku.png" \
    || { echo "missing ${size}px icon"; exit 1; }
done
for line in 'Name=Brenlow Sudoku' 'Comment=Advanced Sudoku Puzzle Game and Solver' \
            'Icon=brenlow-sudoku' 'Categories=Game;LogicGame;' "Exec=\"$prefix/bin/Brenlow Sudoku\""; do
  grep -qxF "$line" "$entry" || { echo "missing in desktop entry: $line"; exit 1; }
done
if command -v desktop-file-validate >/dev/null 2>&1; then
  desktop-file-validate "$entry"
fi
echo "identity files install"
