#!/usr/bin/env bash
# Runs test programs again and again, each run with its own random shuffle
# seed and held to a small share of one core, to find cases that lean on the
# machine's speed or on the order of the cases.
#
#   tools/seed-stress.sh [-b build] [-n runs] [-s share] [-j parallel] [program...]
#
# -n   runs of each program (default 24), each with a fresh seed
# -s   the share of one core each run gets, in per cent (1-100, default 12:
#      about an eighth). Each run goes into a cgroup of its own that holds
#      it to the share, which needs root: under the cgroup v1 cpu controller
#      where one is mounted (cpu.cfs_quota_us), else under cgroup v2
#      (cpu.max) where its cpu controller is free to use (Debian 12 mounts
#      only cgroup v2; the script enables the controller for the top group
#      when it is not yet, and disables it again at the end). Where neither
#      can be used (not root; or no v1 cpu hierarchy and a v2 one without
#      the controller, as in a container) the share is NOT held: each run is
#      then pinned to one core instead (taskset), the -j runs at once spread
#      over the cores, about -j divided by the cores to each.
# -j   runs at once (default: 4 per core)
# Its first line says which of these holds the runs. Without programs it
# runs every test program of the build. A failing run's output is kept in
# <build>/seed-stress/<program>-<seed>.log; at the end it prints, for each
# program, how many runs passed and which seeds failed.
#
# ORDEL_STRESS_CGROUP_V1 and ORDEL_STRESS_CGROUP_V2 name the cgroup v1 cpu
# hierarchy and the cgroup v2 hierarchy to use instead of the mounted ones
# (empty: there is none), so the choice can be tried without root.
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
if ! [[ $share =~ ^[0-9]+$ ]] || [ "$share" -lt 1 ] || [ "$share" -gt 100 ]; then
    echo "seed-stress: -s takes a share of one core in per cent, 1 to 100, not '$share'" >&2
    exit 2
fi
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

mounted() { # type [option]: where the first hierarchy of that type (and option) is mounted
    awk -v type="$1" -v option="${2:-}" \
        '$3 == type && (option == "" || index("," $4 ",", "," option ",")) { print $2; exit }' /proc/self/mounts
}
v1root=${ORDEL_STRESS_CGROUP_V1-$(mounted cgroup cpu)}
v2root=${ORDEL_STRESS_CGROUP_V2-$(mounted cgroup2)}
quota=$((share * 1000))

# cgroup v1: a group for the runs under the cpu hierarchy.
use_v1() {
    [ -n "$v1root" ] && [ -f "$v1root/cpu.cfs_quota_us" ] && [ -w "$v1root" ] &&
        mkdir -p "$v1root/ordel-stress" 2>/dev/null
}

# cgroup v2: a group for the runs whose children may use the cpu
# controller. The top group hands it down only when the controller is not
# bound to a v1 hierarchy and the group holds no process of its own.
enabled_top=0
use_v2() {
    [ -n "$v2root" ] && [ -f "$v2root/cgroup.controllers" ] && grep -qw cpu "$v2root/cgroup.controllers" ||
        return 1
    if ! grep -qw cpu "$v2root/cgroup.subtree_control" 2>/dev/null; then
        echo +cpu 2>/dev/null >"$v2root/cgroup.subtree_control" || return 1
        enabled_top=1
    fi
    mkdir -p "$v2root/ordel-stress" 2>/dev/null || return 1
    if ! echo +cpu 2>/dev/null >"$v2root/ordel-stress/cgroup.subtree_control"; then
        rmdir "$v2root/ordel-stress" 2>/dev/null || true
        return 1
    fi
}

# Takes the group for the runs away again (what a run that was stopped
# left in it as well), and the controller where the script enabled it.
cleanup() {
    local top=${groups:-}
    if [ -n "$top" ]; then
        for g in "$top"/*/; do
            rmdir "$g" 2>/dev/null || true
        done
        rmdir "$top" 2>/dev/null || true
    fi
    if [ "$enabled_top" = 1 ]; then
        echo -cpu 2>/dev/null >"$v2root/cgroup.subtree_control" || true
    fi
}
trap cleanup EXIT

# The cores this process may run on ("0-3,8"), one by one: pinned runs
# take them in turn.
allowed=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
cores=()
for range in ${allowed//,/ }; do
    for ((c = ${range%-*}; c <= ${range#*-}; c++)); do
        cores+=("$c")
    done
done

groups=""
if use_v1; then
    mode=v1 groups=$v1root/ordel-stress
    echo "seed-stress: each run held to $share% of one core by cgroup v1 ($groups), $parallel at once"
elif use_v2; then
    mode=v2 groups=$v2root/ordel-stress
    echo "seed-stress: each run held to $share% of one core by cgroup v2 ($groups), $parallel at once"
else
    mode=pinned
    echo "seed-stress: the share of -s $share is not held (neither a cgroup v1 cpu hierarchy nor the cgroup v2" \
         "cpu controller can be used here${v1root:+, v1: $v1root}${v2root:+, v2: $v2root});" \
         "each run is pinned to one core instead, $parallel at once over ${#cores[@]} cores"
fi

run_one() { # program seed slot
    local program=$1 seed=$2 slot=$3 status=0 cg="" cores work
    work=$(mktemp -d "$logs/work.XXXXXX")
    local cmd=(env QT_QPA_PLATFORM=offscreen GTEST_SHUFFLE=1 GTEST_RANDOM_SEED="$seed"
               ORDEL_TEST_TIME_LIMIT=3600 TMPDIR="$work" "$build/tests/$program" --gtest_brief=1)
    if [ "$mode" = pinned ]; then
        read -r -a cores <<<"$cores_list"
        taskset -c "${cores[slot % ${#cores[@]}]}" "${cmd[@]}" >"$work/out.log" 2>&1 || status=$?
    else
        cg=$groups/$program-$seed-$slot
        mkdir -p "$cg"
        if [ "$mode" = v1 ]; then
            echo 100000 >"$cg/cpu.cfs_period_us" && echo "$quota" >"$cg/cpu.cfs_quota_us" || status=125
        else
            echo "$quota 100000" >"$cg/cpu.max" || status=125
        fi
        # The run moves itself into the group before it starts the program;
        # a run that cannot is not run (status 125) rather than run at full
        # speed.
        if [ "$status" = 0 ]; then
            sh -c 'echo $$ >"$1/cgroup.procs" || exit 125; shift; exec "$@"' sh "$cg" "${cmd[@]}" \
                >"$work/out.log" 2>&1 || status=$?
        fi
        rmdir "$cg" 2>/dev/null || true
    fi
    if [ "$status" -ne 0 ]; then
        mv "$work/out.log" "$logs/$program-$seed.log" 2>/dev/null || true
        echo "FAIL $program $seed status $status"
    else
        echo "PASS $program $seed"
    fi
    rm -rf "$work"
}
export -f run_one
cores_list="${cores[*]}"
export build logs mode groups quota cores_list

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
! grep -q '^FAIL' "$logs/results.txt"
