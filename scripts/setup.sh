#!/usr/bin/env bash
# Installs what building and testing Aeloria needs, once. Debian 12 and Ubuntu 22.04 and 24.04 are
# supported: their package names are the same for everything Aeloria uses (Ubuntu takes
# libbox2d-dev, libbenchmark-dev and fonts-comfortaa from its "universe" part). Elsewhere the
# script says so, tries the same names where apt exists, and otherwise lists what to install.
# "scripts/setup.sh fuzz" adds what the fuzz build needs: clang and libFuzzer's runtime.
set -euo pipefail

packages=(
    cmake g++ make pkg-config
    libsdl2-dev libsdl2-image-dev libsdl2-ttf-dev libsdl2-mixer-dev
    libbox2d-dev nlohmann-json3-dev libgtest-dev libgmock-dev libbenchmark-dev
    libvorbis-dev fonts-comfortaa libcpp-httplib-dev
)
if [ "${1:-}" = "fuzz" ]; then
    packages+=(clang libclang-rt-dev)
fi

system="an unknown system"
if [ -r /etc/os-release ]; then
    # In a subshell, so that the file's variables stay out of this script.
    system=$(. /etc/os-release && echo "${ID:-unknown} ${VERSION_ID:-}")
fi
case "$system" in
"debian 12" | "ubuntu 22.04" | "ubuntu 24.04") ;;
*)
    echo "Aeloria is built and tested on Debian 12 and Ubuntu 22.04 and 24.04, not on $system;" \
        "trying the same packages." >&2
    ;;
esac

if ! command -v dpkg-query >/dev/null || ! command -v apt-get >/dev/null; then
    echo "This system has no apt, so nothing was installed. Aeloria needs CMake 3.22 or later, a C++20" >&2
    echo "compiler (GCC 11 or later), pkg-config, SDL2 with SDL2_image, SDL2_ttf and SDL2_mixer, Box2D 2.4," >&2
    echo "nlohmann-json 3.10 or later, GoogleTest, Google Benchmark and libvorbis; the build says what is missing." >&2
    exit 0
fi

missing=()
for package in "${packages[@]}"; do
    if ! dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q "install ok installed"; then
        missing+=("$package")
    fi
done
[ ${#missing[@]} -eq 0 ] && exit 0

if [ "$(id -u)" -ne 0 ]; then
    echo "Aeloria needs these packages, which are not installed:" >&2
    echo "    sudo apt-get install -y ${missing[*]}" >&2
    echo "Run that line, then start this script again." >&2
    exit 1
fi

echo "Installing: ${missing[*]}"
export DEBIAN_FRONTEND=noninteractive
apt-get update -qq
if ! apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
    case "$system" in
    ubuntu*) echo "Some packages live in Ubuntu's \"universe\": sudo add-apt-repository universe, then try again." >&2 ;;
    esac
    exit 1
fi
