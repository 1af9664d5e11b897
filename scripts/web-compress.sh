#!/usr/bin/env bash
# Writes NAME.br (Brotli) and NAME.gz (gzip) beside every file a browser build's page loads, for a
# server to send whichever the browser accepts without compressing on each request (scripts/web-serve.py
# does). Both are made at their smallest and hold no time or file name, so a build writes the same
# bytes every time. The build runs it after scripts/web-stamp.sh, which writes two of the files.
#
#   scripts/web-compress.sh DIR
set -euo pipefail

dir="${1:?usage: scripts/web-compress.sh DIR}"
for tool in brotli gzip; do
    if ! command -v "$tool" >/dev/null; then
        echo "web-compress.sh: $tool is missing; scripts/web-deps.sh --install-only installs it" >&2
        exit 1
    fi
done

cd "$dir"
# The page's own files by their kinds: the folder is the build's too, with its makefiles and archives.
find . -maxdepth 1 -type f \( -name '*.html' -o -name '*.js' -o -name '*.wasm' -o -name '*.data' \
    -o -name '*.webmanifest' -o -name '*.png' \) -printf '%f\n' | sort |
    # and the language fonts fetched when their language is chosen.
    cat - <(find fonts -maxdepth 1 -type f -name '*.otf' 2>/dev/null | sort) |
    while read -r file; do
        # Only what changed since its last compression: the content file alone takes seconds.
        if [ "$file.br" -nt "$file" ] && [ "$file.gz" -nt "$file" ]; then
            continue
        fi
        # -n: the copy is stamped with its own time, by which a server tells it from a stale one.
        brotli -q 11 -n -f -o "$file.br.part" -- "$file"
        gzip -9 -n -c -- "$file" >"$file.gz.part"
        # Readable by a server running as another user, as the files themselves are.
        chmod a+r "$file.br.part" "$file.gz.part"
        mv "$file.br.part" "$file.br"
        mv "$file.gz.part" "$file.gz"
    done
