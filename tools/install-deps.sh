#!/usr/bin/env bash
# Installs the Debian packages the build needs, when any is missing.
# Sourced by run.sh and test.sh.
set -euo pipefail

# fonts-dejavu-core: the windows are drawn (and their texts measured, in the
# tests too) with Debian's default font; without any font Qt draws no text.
ORDEL_PACKAGES=(cmake make g++ pkg-config qt6-base-dev qt6-base-dev-tools libgl-dev
                libgtest-dev libgmock-dev qt6-qpa-plugins qt6-translations-l10n fonts-dejavu-core)

ordel_missing_packages() {
    local missing=()
    for p in "${ORDEL_PACKAGES[@]}"; do
        if ! dpkg-query -W -f='${Status}' "$p" 2>/dev/null | grep -q "install ok installed"; then
            missing+=("$p")
        fi
    done
    echo "${missing[@]:-}"
}

ordel_install_deps() {
    local missing
    missing=$(ordel_missing_packages)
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
