#!/usr/bin/env bash
# Builds the game for web browsers into build-web/ and serves it at http://127.0.0.1:8080/.
#
#   ./web.sh                   build and serve on this machine only
#   ./web.sh --host 0.0.0.0    build and serve to the network (a phone on the same Wi-Fi)
#   ./web.sh --port 8000       serve on another port
#   ./web.sh --build-only      build, do not serve
#   ./web.sh --server          also start the score server (aeloria-server, when built) on port 8090
#                              and open the page with ?server= pointing at it, allowing the page's origin;
#                              --server-port N moves it
#
# The first build also builds the libraries (scripts/web-deps.sh, a few minutes); later ones reuse them.
# AELORIA_JOBS=N limits the parallel jobs (6 by default).
set -euo pipefail
cd "$(dirname "$0")"

host=127.0.0.1
port=8080
serve=1
server=0
server_port=8090
while [ $# -gt 0 ]; do
    case "$1" in
    --host) host="$2"; shift 2 ;;
    --host=*) host="${1#*=}"; shift ;;
    --port) port="$2"; shift 2 ;;
    --port=*) port="${1#*=}"; shift ;;
    --build-only) serve=0; shift ;;
    --server) server=1; shift ;;
    --server-port) server_port="$2"; shift 2 ;;
    --server-port=*) server_port="${1#*=}"; shift ;;
    -h|--help) sed -n '2,13p' "$0" | sed 's/^# \{0,1\}//'; exit 0 ;;
    *) echo "web.sh: unknown option $1 (see ./web.sh --help)" >&2; exit 2 ;;
    esac
done

if [ "$server" = 1 ] && [ "$serve" = 1 ]; then
    # The score server is built from its own folder; the first one found is started.
    server_bin=""
    for candidate in build/release/server/aeloria-server build/check/server/aeloria-server \
        build/release/aeloria-server build/check/aeloria-server "$(command -v aeloria-server || true)"; do
        if [ -n "$candidate" ] && [ -x "$candidate" ]; then
            server_bin="$candidate"
            break
        fi
    done
    if [ -z "$server_bin" ]; then
        echo "web.sh: --server: no aeloria-server is built (looked in build/release/server/, build/check/server/," \
            "build/release/, build/check/ and the PATH); build it first, or serve without --server" >&2
        exit 1
    fi
fi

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
page="http://$host:$port/"
if [ "$server" = 1 ]; then
    # The page and the server are on different ports, so the server must let the page's origin
    # read its answers; on every address when the page is served to the network.
    origins=("http://$host:$port")
    if [ "$host" = 0.0.0.0 ]; then
        origins=("http://127.0.0.1:$port" "http://localhost:$port")
        for address in $(hostname -I 2>/dev/null || true); do
            case "$address" in *:*) origins+=("http://[$address]:$port") ;; *) origins+=("http://$address:$port") ;; esac
        done
    elif [ "$host" = 127.0.0.1 ]; then
        origins+=("http://localhost:$port")
    fi
    allow=()
    for origin in "${origins[@]}"; do allow+=(--allow-origin "$origin"); done
    # shellcheck disable=SC2086 # the arguments are words the caller chose
    "$server_bin" ${AELORIA_SERVER_ARGS:---host $host --port $server_port} "${allow[@]}" &
    server_pid=$!
    trap 'kill "$server_pid" 2>/dev/null || true' EXIT
    sleep 0.5
    if ! kill -0 "$server_pid" 2>/dev/null; then
        echo "web.sh: --server: $server_bin stopped at once (see its message above)" >&2
        exit 1
    fi
    page="${page}?server=http://$host:$server_port"
    echo "web.sh: the score server runs at http://$host:$server_port/ ($server_bin, pid $server_pid)"
fi
echo "web.sh: serving at $page (Ctrl-C stops)"
if [ "$host" != 127.0.0.1 ] && [ "$host" != localhost ]; then
    echo "web.sh: phones only give tilt to secure pages (https or localhost); see the README" >&2
fi
# Each file in the encoding the browser accepts (Brotli, else gzip), from the copies the build wrote.
if [ "$server" = 1 ]; then
    # Not exec: the trap stops the score server with the page.
    python3 scripts/web-serve.py build-web/app --host "$host" --port "$port"
    exit $?
fi
exec python3 scripts/web-serve.py build-web/app --host "$host" --port "$port"
