#!/usr/bin/env bash
# Installs what is missing, builds Ordel with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
ordel_install_deps
cmake -S . -B build -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
