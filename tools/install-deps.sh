#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Sourced by run.sh and test.sh; test.sh also installs what only the tests
# need (ordel_install_test_deps).
set -euo pipefail

# fonts-dejavu-core: the windows are drawn (and their texts measured, in the
# tests too) with Debian's default font; without any font Qt draws no text.
# libxcb1-dev, libxcb-xkb-dev: held keys are told apart on the X server's
# keyboard extension.
ORDEL_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
                libgtest-dev libgmock-dev qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core
                libxcb1-dev libxcb-xkb-dev)

# Only for the tests: the end-to-end check of the keyboard (tests/e2e) runs
# the program on an X server of its own (xvfb), types through XTEST
# (xdotool), hands the keyboard to another X client (xmessage, in
# x11-utils) and follows the program as a screen reader does (at-spi2-core
# and python3-pyatspi, on a private session bus of dbus).
ORDEL_TEST_PACKAGES=(xvfb xdotool x11-utils at-spi2-core python3-pyatspi dbus)

# The packages named (without arguments: ORDEL_PACKAGES) that are not
# installed.
ordel_missing_packages() {
    local wanted=("$@")
    [ $# -eq 0 ] && wanted=("${ORDEL_PACKAGES[@]}")
    local missing=()
    for p in "${wanted[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    echo "${missing[@]:-}"
}

# Installs what is missing of the packages named (without arguments:
# ORDEL_PACKAGES).
ordel_install_deps() {
    local missing
    missing=$(ordel_missing_packages "$@")
    [ -z "$missing" ] && return 0
    echo "Installing missing packages: $missing"
    local runner=()
    if [ "$(id -u)" -ne 0 ]; then
        if command -v sudo >/dev/null 2>&1; then
            runner=(sudo)
        else
            echo "error: these packages are missing and neither root nor sudo is available:" >&2
            echo "       $missing" >&2
            echo "       Install them as root: apt-get install $missing" >&2
            return 1
        fi
    fi
    export DEBIAN_FRONTEND=noninteractive
    # A fresh machine may have no package lists yet.
    # shellcheck disable=SC2086
    if ! "${runner[@]}" apt-get install -y --no-install-recommends $missing; then
        "${runner[@]}" apt-get update
        # shellcheck disable=SC2086
        "${runner[@]}" apt-get install -y --no-install-recommends $missing
    fi
}

ordel_install_test_deps() {
    ordel_install_deps "${ORDEL_TEST_PACKAGES[@]}"
}
