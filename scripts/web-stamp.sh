#!/usr/bin/env bash
# Stamps a browser build's folder with its version: a hash of the files the game needs, written
# into aeloria-version.js (the page reports it) and into the offline worker sw.js (its cache is
# named after it, and it lists the files to keep with the SHA-256 each must have, and the fonts
# fetched only when a language needs them). The build runs
# it after every link; run it by hand after changing a file in a copy of the folder, and that copy
# becomes a version of its own.
#
#   scripts/web-stamp.sh DIR
set -euo pipefail

dir="${1:?usage: scripts/web-stamp.sh DIR}"
template="$(cd "$(dirname "$0")/.." && pwd)/app/web/sw.js.in"
# Everything the page loads; aeloria-version.js follows from these and is kept beside them.
files=(index.html aeloria.js aeloria.wasm aeloria.data manifest.webmanifest
       icon-192.png icon-512.png icon-maskable-512.png apple-touch-icon.png)

cd "$dir"
# And the late files, which the page fetches after the menu's first frame: late/PATH is the game's
# file /PATH. The compressed copies beside them are the server's business, not the game's.
late=()
if [ -d late ]; then
    mapfile -t late < <(find late -type f ! -name '*.br' ! -name '*.gz' | LC_ALL=C sort)
fi
files+=("${late[@]}")
for file in "${files[@]}"; do
    if [ ! -f "$file" ]; then
        echo "web-stamp.sh: $dir has no $file; build the browser version first (./web.sh --build-only)" >&2
        exit 1
    fi
done
# Fetched only when the game asks for them, so not in the worker's first fetch: the fonts of the
# languages the game's own font cannot write.
mapfile -t on_demand < <(find fonts -maxdepth 1 -type f -name '*.otf' 2>/dev/null | sort)
version="$(sha256sum "${files[@]}" "${on_demand[@]}" | sha256sum | cut -c1-12)"

{
    printf "window.aeloriaVersion = '%s';\n" "$version"
    printf "window.aeloriaLateFiles = [%s];\n" \
        "$(for file in "${late[@]}"; do printf "'%s'," "$file"; done | sed 's/,$//')"
} >aeloria-version.js.new
mv aeloria-version.js.new aeloria-version.js

# {name: 'index.html', sha256: '…'}, … for the worker's list.
list="$(sha256sum "${files[@]}" aeloria-version.js |
    awk '{ printf "%s{name: \047%s\047, sha256: \047%s\047}", separator, $2, $1; separator = ", " }')"
on_demand_list=""
if [ "${#on_demand[@]}" -gt 0 ]; then
    on_demand_list="$(sha256sum "${on_demand[@]}" |
        awk '{ printf "%s{name: \047%s\047, sha256: \047%s\047}", separator, $2, $1; separator = ", " }')"
fi
sed -e "s|@AELORIA_VERSION@|$version|" -e "s|@AELORIA_FILES@|$list|" \
    -e "s|@AELORIA_ON_DEMAND_FILES@|$on_demand_list|" "$template" >sw.js.new
mv sw.js.new sw.js
echo "web-stamp.sh: $dir is version $version"
