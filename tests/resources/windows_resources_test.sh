#!/bin/sh
# Compiles the Windows resource script with binutils' resource compiler, so
# the script stays valid although no Windows build runs here, and checks that
# the compiled resources hold the version record, manifest and icon.
# Exit code 77 (skipped) when the compiler is not installed.
set -eu
resources="$1"
work="$2"
windres=x86_64-w64-mingw32-windres
command -v "$windres" >/dev/null 2>&1 || { echo "no $windres: skipped"; exit 77; }
mkdir -p "$work"
# Without the MinGW compiler the host's C preprocessor does the job.
cd "$resources"
"$windres" --preprocessor=cpp -i brenlow-sudoku.rc -O res -o "$work/brenlow-sudoku.res"
"$windres" -J res -i "$work/brenlow-sudoku.res" -O rc -o "$work/decompiled.rc"
for expected in \
  'BLOCK "040904B0"' \
  'VALUE "CompanyName", "Brenlow Software"' \
  'VALUE "OriginalFilename", "Brenlow Sudoku.exe"' \
  'VALUE "Translation", 0x409, 1200' \
  '1 24 /\* RT_MANIFEST \*/' \
  'RT_GROUP_ICON' \
  'name=""Brenlow Sudoku.exe"" version=""2.0.0.0""'
do
  grep -q "$expected" "$work/decompiled.rc" || { echo "missing: $expected"; exit 1; }
done
echo "resource script compiles"
