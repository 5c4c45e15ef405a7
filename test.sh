#!/usr/bin/env bash
# Installs what is missing, builds Ordel with its tests and runs them all.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
ordel_install_deps
# Release at -O1 without debug info: the tests wait far more than they
# compute, and a clean build stays short on small machines.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@"
