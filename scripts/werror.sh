# Sourced by the scripts that configure a build. AELORIA_WERROR=1 makes this run's build treat
# warnings as errors; unset or 0, it does not. Every configure states the choice, so a build folder
# that CI configured with warnings as errors builds without them at the next plain run.
aeloria_werror_option() {
    case "${AELORIA_WERROR:-0}" in
    1) echo -DAELORIA_WERROR=ON ;;
    0) echo -DAELORIA_WERROR=OFF ;;
    *)
        echo "AELORIA_WERROR is 1 (warnings are errors) or 0, not '$AELORIA_WERROR'" >&2
        return 2
        ;;
    esac
}
