#!/usr/bin/env bash
# Builds the browser version and plays it in Debian's Chromium (tests/web/browser-test.mjs): the
# menu, a tap, seeded autopilot runs (level 1 played through; other levels, seeds and endless
# climbs cut short) compared with the native build's traces of the same flags, saves across
# reloads, the pause when hidden, tilt, a damaged save; then the installed app (installable,
# offline, a second build taken up from the menu, export and import); the saves failing under it;
# a lost WebGL context. Then the menu, a tap, a seeded level and endless climb, a start after a
# finished run and another page, a reload and an offline start in Firefox ESR and WebKitGTK
# (tests/web/engines-test.mjs; WebKitGTK through WebKitWebDriver on an Xvfb display). The start's
# figures are measured alone, then the three engines play side by side. Builds the native game
# too (build/release/), for the traces to compare with. Writes the menu's screenshots, both sides
# of each compared trace (build-web/traces/) and the measured figures into build-web/
# (figures.json for Chromium, firefox-figures.json and webkit-figures.json).
# AELORIA_JOBS=N limits the parallel jobs. --install-only installs what it needs and stops.
set -euo pipefail
cd "$(dirname "$0")/.."

started=$(date +%s)
# Only what is missing: a machine whose npm came with its own Node.js cannot take Debian's npm
# (it conflicts with that Node.js), and needs none.
missing=()
command -v chromium >/dev/null || missing+=(chromium)
command -v npm >/dev/null || missing+=(npm)
# Firefox, through the same driver; WebKitGTK through its WebDriver, which needs a display.
command -v firefox-esr >/dev/null || missing+=(firefox-esr)
command -v WebKitWebDriver >/dev/null || missing+=(webkit2gtk-driver)
command -v xvfb-run >/dev/null || missing+=(xvfb xauth)
if [ ${#missing[@]} -gt 0 ]; then
    if [ "$(id -u)" -ne 0 ]; then
        echo "The browser test needs these packages: sudo apt-get install -y ${missing[*]}" >&2
        exit 1
    fi
    export DEBIAN_FRONTEND=noninteractive
    if ! apt-get install -y -qq --no-install-recommends "${missing[@]}"; then
        # The package lists may be older than the mirror: refresh them and try once more.
        apt-get update -qq
        apt-get install -y -qq --no-install-recommends "${missing[@]}"
    fi
fi
[ "${1:-}" = "--install-only" ] && exit 0

./web.sh --build-only
built=$(date +%s)

# The driver only; the browser is Debian's.
(cd tests/web && PUPPETEER_SKIP_DOWNLOAD=1 npm ci --no-audit --no-fund --silent)

# The native game, which plays the same runs for the browser's traces to be compared with.
. scripts/werror.sh
werror=$(aeloria_werror_option)
cmake --preset release "$werror" >/dev/null
cmake --build --preset release --target aeloria -j "${AELORIA_JOBS:-$(( $(nproc) < 6 ? $(nproc) : 6 ))}" >/dev/null
rm -rf build-web/traces build-web/figures.json build-web/firefox-figures.json build-web/webkit-figures.json
native=(--dir build-web/app --native-game build/release/app/aeloria)
chromium=(node tests/web/browser-test.mjs "${native[@]}" --traces build-web/traces --figures build-web/figures.json)
# Firefox runs headless; WebKitGTK's driver needs a display.
firefox=(node tests/web/engines-test.mjs "${native[@]}" --engines firefox --figures build-web/firefox-figures.json)
webkit=(xvfb-run -a node tests/web/engines-test.mjs "${native[@]}" --engines webkit
        --figures build-web/webkit-figures.json)

# The start's figures first, with nothing else of ours running: Chromium's first menu frames (at
# full speed, and on a first visit with the CPU slowed), then Firefox's and WebKit's first visit.
# A failed check does not stop the others: the step reports every fault it can.
failed=()
start_checks="^the menu is drawn|^the menu's first frame"
"${chromium[@]}" --only "$start_checks" --screenshot build-web/menu-phone.png || failed+=(Chromium)
"${firefox[@]}" --only 'first menu frame' || failed+=(Firefox)
"${webkit[@]}" --only 'first menu frame' || failed+=(WebKitGTK)

# The rest mostly waits on the pages' real time (seeded runs played at 60 frames a second): the
# three engines play side by side, each line of their output marked with the engine's name.
marked() {
    local name=$1
    shift
    "$@" 2>&1 | sed -u "s/^/[$name] /"
}
marked chromium "${chromium[@]}" --except "$start_checks" --update-screenshot build-web/menu-update.png &
chromium_pid=$!
marked firefox "${firefox[@]}" --except 'first menu frame' &
firefox_pid=$!
marked webkit "${webkit[@]}" --except 'first menu frame' &
webkit_pid=$!
wait "$chromium_pid" || failed+=(Chromium)
wait "$firefox_pid" || failed+=(Firefox)
wait "$webkit_pid" || failed+=(WebKitGTK)
if [ ${#failed[@]} -gt 0 ]; then
    echo "web test: checks failed in ${failed[*]}" >&2
    exit 1
fi
finished=$(date +%s)
echo "web test: build $((built - started)) s, browser checks $((finished - built)) s, all $((finished - started)) s"
