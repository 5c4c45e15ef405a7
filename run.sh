#!/usr/bin/env bash
# Installs what is missing, builds Ordel (Release) and starts it.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
ordel_install_deps
cmake -S . -B build-release -DCMAKE_BUILD_TYPE=Release -DORDEL_BUILD_TESTS=OFF -DORDEL_BUILD_BENCH=OFF >/dev/null
cmake --build build-release --target ordel -j"$(nproc)"
exec ./build-release/src/ordel "$@"
