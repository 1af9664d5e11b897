#!/usr/bin/env bash
# Builds the game for web browsers into build-web/ and serves it at http://127.0.0.1:8080/.
#
#   ./web.sh                   build and serve on this machine only
#   ./web.sh --host 0.0.0.0    build and serve to the network (a phone on the same Wi-Fi)
#   ./web.sh --port 8000       serve on another port
#   ./web.sh --build-only      build, do not serve
#
# The first build also builds the libraries (scripts/web-deps.sh, a few minutes); later ones reuse them.
# AELORIA_JOBS=N limits the parallel jobs (6 by default).
set -euo pipefail
cd "$(dirname "$0")"

host=127.0.0.1
port=8080
serve=1
while [ $# -gt 0 ]; do
    case "$1" in
    --host) host="$2"; shift 2 ;;
    --host=*) host="${1#*=}"; shift ;;
    --port) port="$2"; shift 2 ;;
    --port=*) port="${1#*=}"; shift ;;
    --build-only) serve=0; shift ;;
    -h|--help) sed -n '2,10p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see ./web.sh --help)" >&2; exit 2 ;;
    esac
done

scripts/web-deps.sh
prefix="$(scripts/web-deps.sh --prefix)"
# emscripten's JavaScript optimizer needs Debian's acorn module, which node does not look for.
acorn="$(dpkg -L node-acorn 2>/dev/null | grep -m 1 '/nodejs/acorn$' || true)"
[ -n "$acorn" ] && export NODE_PATH="$(dirname "$acorn")${NODE_PATH:+:$NODE_PATH}"

jobs=${AELORIA_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}
AELORIA_WEB_DEPS="$prefix" cmake --preset web >/dev/null
cmake --build --preset web --target aeloria -j "$jobs"
echo "web.sh: the game is in build-web/app/ (index.html, aeloria.js, aeloria.wasm, aeloria.data, the manifest," \
    "icons and offline worker sw.js, each with its Brotli .br and gzip .gz beside it)"

[ "$serve" = 1 ] || exit 0
echo "web.sh: serving at http://$host:$port/ (Ctrl-C stops)"
if [ "$host" != 127.0.0.1 ] && [ "$host" != localhost ]; then
    echo "web.sh: phones only give tilt to secure pages (https or localhost); see the README" >&2
fi
# Each file in the encoding the browser accepts (Brotli, else gzip), from the copies the build wrote.
exec python3 scripts/web-serve.py build-web/app --host "$host" --port "$port"
