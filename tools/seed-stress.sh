#!/usr/bin/env bash
# Runs test programs again and again, each run with its own random shuffle
# seed and held to a small share of one core, to find cases that lean on the
# machine's speed or on the order of the cases.
#
#   tools/seed-stress.sh [-b build] [-n runs] [-s share] [-j parallel] [program...]
#
# -n   runs of each program (default 24), each with a fresh seed
# -s   the share of one core each run gets, in per cent (default 12: about an
#      eighth); it needs the cgroup v1 cpu controller writable (root), else
#      every run of a batch of -j runs is pinned to one core together
# -j   runs at once (default: 4 per core)
# Without programs it runs every test program of the build. A failing run's
# output is kept in <build>/seed-stress/<program>-<seed>.log; at the end it
# prints, for each program, how many runs passed and which seeds failed.
set -euo pipefail
build=build runs=24 share=12 parallel=$(( $(nproc) * 4 ))
while getopts "b:n:s:j:" opt; do
    case $opt in
        b) build=$OPTARG ;;
        n) runs=$OPTARG ;;
        s) share=$OPTARG ;;
        j) parallel=$OPTARG ;;
        *) exit 2 ;;
    esac
done
shift $((OPTIND - 1))
build=$(cd "$build" && pwd)
programs=("$@")
if [ ${#programs[@]} -eq 0 ]; then
    for p in "$build"/tests/test_*; do
        [ -f "$p" ] && [ -x "$p" ] && programs+=("$(basename "$p")")
    done
fi
logs=$build/seed-stress
rm -rf "$logs"
mkdir -p "$logs"

cgroot=/sys/fs/cgroup/cpu
usecg=0
if [ -w "$cgroot" ] && mkdir -p "$cgroot/ordel-stress" 2>/dev/null; then
    usecg=1
fi

run_one() { # program seed slot
    local program=$1 seed=$2 slot=$3 status=0 cg=""
    local work
    work=$(mktemp -d "$logs/work.XXXXXX")
    local cmd=(env QT_QPA_PLATFORM=offscreen GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed"
               ORDEL_TEST_TIME_LIMIT=3600 TMPDIR="$work" "$build/tests/$program" --gtest_brief=1)
    if [ "$usecg" = 1 ]; then
        cg=$cgroot/ordel-stress/$program-$seed-$slot
        mkdir -p "$cg"
        echo 100000 >"$cg/cpu.cfs_period_us"
        echo $((share * 1000)) >"$cg/cpu.cfs_quota_us"
        sh -c 'echo $$ >"$1/cgroup.procs"; shift; exec "$@"' sh "$cg" "${cmd[@]}" >"$work/out.log" 2>&1 || status=$?
        rmdir "$cg" 2>/dev/null || true
    else
        taskset -c $((slot % $(nproc))) "${cmd[@]}" >"$work/out.log" 2>&1 || status=$?
    fi
    if [ "$status" -ne 0 ]; then
        mv "$work/out.log" "$logs/$program-$seed.log"
        echo "FAIL $program $seed status $status"
    else
        echo "PASS $program $seed"
    fi
    rm -rf "$work"
}
export -f run_one
export build logs usecg cgroot share

slot=0
for program in "${programs[@]}"; do
    for ((i = 0; i < runs; i++)); do
        echo "$program $(( (RANDOM * 32768 + RANDOM) % 99999 + 1 )) $slot"
        slot=$((slot + 1))
    done
done | shuf | xargs -P "$parallel" -L 1 bash -c 'run_one "$@"' _ | tee "$logs/results.txt"

echo
for program in "${programs[@]}"; do
    passed=$(grep -c "^PASS $program " "$logs/results.txt" || true)
    failed=$(grep "^FAIL $program " "$logs/results.txt" | awk '{print $3}' | tr '\n' ' ' || true)
    echo "$program: $passed of $runs passed${failed:+; failed seeds: $failed}"
done
[ "$usecg" = 1 ] && rmdir "$cgroot/ordel-stress" 2>/dev/null || true
! grep -q '^FAIL' "$logs/results.txt"
