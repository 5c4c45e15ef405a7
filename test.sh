#!/usr/bin/env bash
# Installs what is missing, builds Ordel with its tests and runs them all.
#
# Every run shuffles the order of the cases in each test program (GoogleTest
# reads GTEST_SHUFFLE and GTEST_RANDOM_SEED from the environment), so a case
# that leans on another's leftovers shows up. It prints its seed;
# GTEST_RANDOM_SEED=<seed> ./test.sh runs the same order again, and
# GTEST_SHUFFLE=0 ./test.sh runs the cases in their written order.
set -euo pipefail
cd "$(dirname "$0")"
source tools/install-deps.sh
ordel_install_deps
ordel_install_test_deps
# Release at -O1 without debug info: the tests wait far more than they
# compute, and a clean build stays short on small machines.
cmake -S . -B build -DCMAKE_BUILD_TYPE=Release "-DCMAKE_CXX_FLAGS_RELEASE=-O1 -DNDEBUG" >/dev/null
cmake --build build -j"$(nproc)"
export QT_QPA_PLATFORM=offscreen
export GTEST_SHUFFLE="${GTEST_SHUFFLE:-1}"
order="in written order"
if [ "$GTEST_SHUFFLE" != 0 ]; then
    # GoogleTest takes seeds 1-99999 (0 would make each program pick its own).
    export GTEST_RANDOM_SEED="${GTEST_RANDOM_SEED:-$(( (RANDOM * 32768 + RANDOM) % 99999 + 1 ))}"
    order="shuffled with seed $GTEST_RANDOM_SEED (again: GTEST_RANDOM_SEED=$GTEST_RANDOM_SEED ./test.sh)"
fi
echo "Test cases run $order"
status=0
ctest --test-dir build --output-on-failure -j"$(nproc)" "$@" || status=$?
if [ "$status" -ne 0 ]; then
    echo "Test cases ran $order"
fi
exit "$status"
