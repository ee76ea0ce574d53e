#!/bin/sh
# Checks that every include of our own headers points down the layers:
#   app/                  anything below
#   printing/, about/     shell/, platform/, engine/
#   shell/                platform/
#   platform/             nothing of ours (Qt only)
#   engine/               nothing of ours, and only the standard library
# A header of ours is known by its file name, so two folders must not hold
# headers of the same name.
set -eu
root="${1:-$(dirname "$0")/..}"
cd "$root"

folders="engine platform shell printing about app"
allowed() {
  case "$1" in
    engine|platform) echo "" ;;
    shell) echo "platform" ;;
    printing|about) echo "shell platform engine" ;;
    app) echo "about printing shell platform engine" ;;
  esac
}

headers=$(mktemp)
trap 'rm -f "$headers"' EXIT
for folder in $folders; do
  for header in "$folder"/*.h; do
    [ -e "$header" ] && echo "$(basename "$header") $folder"
  done
done | sort >"$headers"

status=0
duplicates=$(awk '{print $1}' "$headers" | uniq -d)
for name in $duplicates; do
  echo "header name in more than one folder: $name ($(awk -v n="$name" '$1 == n {print $2}' "$headers" | tr '\n' ' '))"
  status=1
done

for folder in $folders; do
  ok="$folder $(allowed "$folder")"
  for file in "$folder"/*.h "$folder"/*.cpp; do
    [ -e "$file" ] || continue
    # "name" and <name> includes, one per line, as: quote|angle path
    sed -n 's/^[[:space:]]*#[[:space:]]*include[[:space:]]*"\([^"]*\)".*/quote \1/p;
            s/^[[:space:]]*#[[:space:]]*include[[:space:]]*<\([^>]*\)>.*/angle \1/p' "$file" |
    while read -r kind path; do
      name=$(basename "$path")
      owner=$(awk -v n="$name" '$1 == n {print $2; exit}' "$headers")
      if [ -n "$owner" ]; then
        case " $ok " in
          *" $owner "*) ;;
          *) echo "$file includes $owner/$name, which is not below $folder/"; echo x ;;
        esac
      elif [ "$kind" = quote ] && [ "${name%.moc}" = "$name" ]; then
        echo "$file includes \"$path\", which is none of our headers"; echo x
      elif [ "$folder" = engine ] && ! echo "$path" | grep -Eq '^[a-z_]+(\.h)?$'; then
        echo "$file includes <$path>; the engine uses the standard library only"; echo x
      fi
    done
  done
done >"$headers.out"
grep -v '^x$' "$headers.out" || true
grep -qx x "$headers.out" && status=1
rm -f "$headers.out"
[ "$status" -eq 0 ] && echo "every include points down"
exit "$status"
