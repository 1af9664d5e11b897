#!/usr/bin/env bash
# Builds the libraries the browser build links (SDL2, SDL2_image, FreeType, SDL2_ttf, SDL2_mixer,
# Box2D, and the header-only nlohmann-json, which must not come from /usr/include) with emscripten from Debian's own source packages, into a prefix in the cache folder that
# is reused while this script (its versions and build options) and the compiler stay the same.
#
#   scripts/web-deps.sh            build the prefix when it is missing, then check it
#   scripts/web-deps.sh --prefix   print the prefix's path and nothing else (builds nothing)
#   scripts/web-deps.sh --install-only   install the tools the build needs, build nothing
#
# AELORIA_CACHE chooses the cache folder (default ~/.cache/aeloria); AELORIA_JOBS=N the parallel
# jobs (6 at most by default). The machine's apt
# configuration is never touched: the sources are fetched with a sources list and state of our own.
set -euo pipefail

# Debian bookworm source packages, pinned: a new version here is a new prefix.
sources=(
    libsdl2=2.26.5+dfsg-1
    libsdl2-image=2.6.3+dfsg-1
    freetype=2.12.1+dfsg-5+deb12u4
    libsdl2-ttf=2.20.1+dfsg-2
    libsdl2-mixer=2.6.2+dfsg-2
    box2d=2.4.1-3
    nlohmann-json3=3.11.2-2
)
libraries=(libSDL2.a libSDL2_image.a libfreetype.a libSDL2_ttf.a libSDL2_mixer.a libbox2d.a)
jobs=${AELORIA_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}

cache="${AELORIA_CACHE:-$HOME/.cache/aeloria}"

# emscripten, dpkg-dev for unpacking the source packages, librsvg2-bin's rsvg-convert for the
# home-screen icons the build renders from the game's art, and brotli for the compressed copies of
# the page's files that the build writes beside them (gzip is always there).
install_tools() {
    local missing=()
    command -v emcc >/dev/null || missing+=(emscripten)
    command -v dpkg-source >/dev/null || missing+=(dpkg-dev)
    command -v rsvg-convert >/dev/null || missing+=(librsvg2-bin)
    command -v brotli >/dev/null || missing+=(brotli)
    [ ${#missing[@]} -eq 0 ] && return 0
    if [ "$(id -u)" -ne 0 ]; then
        echo "The browser build needs emscripten, dpkg-dev, librsvg2-bin and brotli:" \
            "sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2; then
        # The package lists may be older than the mirror: refresh them and try once more.
        apt-get update -qq >&2
        apt-get install -y -qq --no-install-recommends "${missing[@]}" >&2
    fi
}

# The prefix is named after the versions, the build options and the compiler, so changing any of
# them builds afresh (and nothing else does).
prefix_path() {
    local hash
    hash="$( {
        printf '%s\n' "${sources[@]}"
        declare -f build_one build_all
        emcc --version 2>/dev/null | head -n 1
    } | sha256sum | cut -c1-12)"
    echo "$cache/web-deps-$hash"
}

# emscripten's JavaScript optimizer needs Debian's acorn module, which node does not look for.
export_node_path() {
    local acorn
    acorn="$(dpkg -L node-acorn 2>/dev/null | grep -m 1 '/nodejs/acorn$' || true)"
    [ -n "$acorn" ] && export NODE_PATH="$(dirname "$acorn")${NODE_PATH:+:$NODE_PATH}"
    return 0
}

fetch_sources() {
    local work="$1"
    local apt_dir="$work/apt"
    mkdir -p "$apt_dir/lists/partial" "$apt_dir/parts" "$apt_dir/cache/archives/partial" "$work/src"
    cat >"$apt_dir/parts/bookworm-src.sources" <<'EOF'
Types: deb-src
URIs: http://deb.debian.org/debian
Suites: bookworm bookworm-updates
Components: main
Signed-By: /usr/share/keyrings/debian-archive-keyring.gpg
EOF
    local options=(-o Dir::Etc::SourceList=/dev/null -o "Dir::Etc::SourceParts=$apt_dir/parts"
                   -o "Dir::State::Lists=$apt_dir/lists" -o "Dir::Cache=$apt_dir/cache"
                   -o APT::Sandbox::User=root -qq)
    apt-get "${options[@]}" update >&2
    (cd "$work/src" && apt-get "${options[@]}" source --download-only "${sources[@]}" >&2)
    local dsc
    for dsc in "$work/src"/*.dsc; do
        (cd "$work/src" && dpkg-source --no-check -x "$(basename "$dsc")" >/dev/null)
    done
}

source_dir() {
    local work="$1" package="$2"
    find "$work/src" -mindepth 1 -maxdepth 1 -type d -name "$package-[0-9]*" | head -n 1
}

build_one() {
    local work="$1" package="$2" prefix="$3"
    shift 3
    local src
    src="$(source_dir "$work" "$package")"
    [ -n "$src" ] || { echo "web-deps: no unpacked source for $package" >&2; exit 1; }
    echo "web-deps: building $(basename "$src")" >&2
    emcmake cmake -S "$src" -B "$work/build/$package" -DCMAKE_BUILD_TYPE=Release \
        -DCMAKE_INSTALL_PREFIX="$prefix" -DCMAKE_PREFIX_PATH="$prefix" -DCMAKE_FIND_ROOT_PATH="$prefix" \
        -DBUILD_SHARED_LIBS=OFF -DCMAKE_C_FLAGS="-ffp-contract=off" -DCMAKE_CXX_FLAGS="-ffp-contract=off" \
        "$@" >"$work/build/$package.log" 2>&1 || { tail -n 40 "$work/build/$package.log" >&2; exit 1; }
    cmake --build "$work/build/$package" -j "$jobs" >>"$work/build/$package.log" 2>&1 &&
        cmake --install "$work/build/$package" >>"$work/build/$package.log" 2>&1 ||
        { tail -n 40 "$work/build/$package.log" >&2; exit 1; }
}

build_all() {
    local work="$1" prefix="$2"
    mkdir -p "$work/build"
    build_one "$work" libsdl2 "$prefix" -DSDL_SHARED=OFF -DSDL_STATIC=ON -DSDL_TEST=OFF
    local image_formats=()
    local format
    for format in AVIF BMP GIF JPG JXL LBM PCX PNM QOI TGA TIF WEBP XCF XPM XV; do
        image_formats+=("-DSDL2IMAGE_$format=OFF")
    done
    build_one "$work" libsdl2-image "$prefix" -DSDL2IMAGE_VENDORED=OFF -DSDL2IMAGE_BACKEND_STB=ON \
        -DSDL2IMAGE_PNG=ON -DSDL2IMAGE_SVG=ON -DSDL2IMAGE_SAMPLES=OFF -DSDL2IMAGE_TESTS=OFF \
        -DSDL2IMAGE_DEPS_SHARED=OFF "${image_formats[@]}"
    build_one "$work" freetype "$prefix" -DFT_DISABLE_ZLIB=ON -DFT_DISABLE_BZIP2=ON -DFT_DISABLE_PNG=ON \
        -DFT_DISABLE_HARFBUZZ=ON -DFT_DISABLE_BROTLI=ON
    build_one "$work" libsdl2-ttf "$prefix" -DSDL2TTF_VENDORED=OFF -DSDL2TTF_HARFBUZZ=OFF \
        -DSDL2TTF_SAMPLES=OFF
    build_one "$work" libsdl2-mixer "$prefix" -DSDL2MIXER_VENDORED=OFF -DSDL2MIXER_VORBIS=STB \
        -DSDL2MIXER_OPUS=OFF -DSDL2MIXER_FLAC=OFF -DSDL2MIXER_MOD=OFF -DSDL2MIXER_MP3=OFF \
        -DSDL2MIXER_MIDI=OFF -DSDL2MIXER_CMD=OFF -DSDL2MIXER_SAMPLES=OFF -DSDL2MIXER_DEPS_SHARED=OFF
    build_one "$work" box2d "$prefix" -DBOX2D_BUILD_UNIT_TESTS=OFF -DBOX2D_BUILD_TESTBED=OFF \
        -DBOX2D_BUILD_DOCS=OFF
    build_one "$work" nlohmann-json3 "$prefix" -DJSON_BuildTests=OFF -DJSON_Install=ON
}

# Every library is there, holds WebAssembly, and CMake can find each package.
check_prefix() {
    local prefix="$1" library archive member magic
    for library in "${libraries[@]}"; do
        archive="$(find "$prefix" -name "$library" -print -quit)"
        if [ -z "$archive" ]; then
            echo "web-deps: $library was not built into $prefix" >&2
            return 1
        fi
        member="$(emar t "$archive" | grep '\.o$' | head -n 1)"
        # Through a file: a pipe cut short after four bytes would fail the whole check.
        emar p "$archive" "$member" >"$cache/web-deps-check.o"
        magic="$(od -An -tx1 -N4 "$cache/web-deps-check.o" | tr -d ' \n')"
        rm -f "$cache/web-deps-check.o"
        if [ "$magic" != "0061736d" ]; then
            echo "web-deps: $archive does not hold WebAssembly" >&2
            return 1
        fi
    done
    local config
    for config in SDL2Config.cmake SDL2_imageConfig.cmake SDL2_ttfConfig.cmake SDL2_mixerConfig.cmake \
                  box2dConfig.cmake nlohmann_jsonConfig.cmake; do
        if [ -z "$(find "$prefix" -name "$config" -print -quit)" ]; then
            echo "web-deps: $config is missing from $prefix" >&2
            return 1
        fi
    done
}

install_tools
[ "${1:-}" = "--install-only" ] && exit 0
export_node_path
prefix="$(prefix_path)"
if [ "${1:-}" = "--prefix" ]; then
    echo "$prefix"
    exit 0
fi

if [ ! -f "$prefix/.complete" ]; then
    mkdir -p "$cache"
    # The libraries' CMake files name the prefix, so it is built in place; a prefix without its
    # completion mark is a broken earlier attempt and is built afresh.
    rm -rf "$prefix"
    work="$(mktemp -d "$cache/web-deps-work.XXXXXX")"
    trap 'rm -rf "$work"' EXIT
    fetch_sources "$work"
    build_all "$work" "$prefix"
    check_prefix "$prefix"
    date -u +%FT%TZ >"$prefix/.complete"
else
    check_prefix "$prefix"
fi
echo "web-deps: libraries ready in $prefix" >&2
