#!/usr/bin/env bash
# tests/tool_checks/seed_stress_share.sh <tools/seed-stress.sh> <work folder>
# How tools/seed-stress.sh holds its runs to a share of a core, tried on
# made-up cgroup hierarchies (plain folders named by ORDEL_STRESS_CGROUP_V1
# and _V2), so it needs no root and touches no real cgroup: with a cgroup v1
# cpu hierarchy, or else a cgroup v2 one with the cpu controller, each run
# must get a group of its own with the share and move into it before the
# program starts; with neither, the first line must say that the share is
# not held, and each run must be pinned to one core. The program it runs
# only writes down its process id and the cores it may use.
set -euo pipefail
script=$1 work=$2
rm -rf "$work"
mkdir -p "$work/build/tests"
program=$work/build/tests/test_fake
cat >"$program" <<'EOF'
#!/bin/sh
echo "$$ $(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)" >>"$RUNS_LOG"
EOF
chmod +x "$program"
mine=$(awk '/^Cpus_allowed_list:/ { print $2 }' /proc/self/status)
runs=3

fail() {
    echo "FAILED: $*" >&2
    [ -f "$work/out" ] && cat "$work/out" >&2
    exit 1
}

# name v1 v2: runs the script with those hierarchies ("" for none).
stress() {
    local name=$1
    export RUNS_LOG=$work/$name.runs ORDEL_STRESS_CGROUP_V1=$2 ORDEL_STRESS_CGROUP_V2=$3
    "$script" -b "$work/build" -n $runs -s 12 -j 2 test_fake >"$work/out" 2>&1 ||
        fail "$name: the script failed"
    [ "$(grep -c . "$RUNS_LOG")" = $runs ] || fail "$name: not $runs runs"
}

# groups file content: each run's group holds the share and one of the runs.
expect_groups() {
    local name=$1 groups=$2 file=$3 content=$4 count=0 pid
    for group in "$groups"/*/; do
        [ "$(cat "$group/$file")" = "$content" ] || fail "$name: $group$file is not '$content'"
        pid=$(cat "$group/cgroup.procs")
        grep -q "^$pid $mine\$" "$RUNS_LOG" || fail "$name: the run in $group ($pid) is not one that ran unpinned"
        count=$((count + 1))
    done
    [ $count = $runs ] || fail "$name: $count groups, not $runs"
}

# A cgroup v1 cpu hierarchy: cpu.cfs_quota_us in each run's group.
mkdir -p "$work/v1" "$work/v2"
touch "$work/v1/cpu.cfs_quota_us"
echo "cpuset cpu io memory pids" >"$work/v2/cgroup.controllers"
: >"$work/v2/cgroup.subtree_control"
stress v1 "$work/v1" "$work/v2"
head -n 1 "$work/out" | grep -q "held to 12% of one core by cgroup v1" || fail "v1: the first line does not say so"
expect_groups v1 "$work/v1/ordel-stress" cpu.cfs_quota_us 12000
expect_groups v1 "$work/v1/ordel-stress" cpu.cfs_period_us 100000
[ ! -s "$work/v2/cgroup.subtree_control" ] || fail "v1: the v2 hierarchy was changed"

# cgroup v2 beside a v1 hierarchy without the cpu controller: cpu.max, with
# the controller enabled for the group of the runs, and for the top group
# only for as long as the script runs.
mkdir -p "$work/v1-other"
stress v2 "$work/v1-other" "$work/v2"
head -n 1 "$work/out" | grep -q "held to 12% of one core by cgroup v2" || fail "v2: the first line does not say so"
expect_groups v2 "$work/v2/ordel-stress" cpu.max "12000 100000"
[ "$(cat "$work/v2/ordel-stress/cgroup.subtree_control")" = +cpu ] || fail "v2: the runs' group has no cpu controller"
[ "$(cat "$work/v2/cgroup.subtree_control")" = -cpu ] || fail "v2: the controller the script enabled is still on"
[ ! -e "$work/v1-other/ordel-stress" ] || fail "v2: a group was made in the v1 hierarchy"

# A top group that has the controller already keeps it.
rm -rf "$work/v2/ordel-stress"
echo "cpu memory" >"$work/v2/cgroup.subtree_control"
stress v2-enabled "" "$work/v2"
expect_groups v2-enabled "$work/v2/ordel-stress" cpu.max "12000 100000"
[ "$(cat "$work/v2/cgroup.subtree_control")" = "cpu memory" ] || fail "v2-enabled: the top group was changed"

# Neither, as on a hybrid system whose v2 hierarchy lacks the controller.
mkdir -p "$work/v2-bare"
echo "hugetlb" >"$work/v2-bare/cgroup.controllers"
: >"$work/v2-bare/cgroup.subtree_control"
stress pinned "" "$work/v2-bare"
head -n 1 "$work/out" | grep -q "the share of -s 12 is not held" || fail "pinned: the first line does not say so"
head -n 1 "$work/out" | grep -q "pinned to one core" || fail "pinned: the first line does not say how runs go"
awk '$2 !~ /^[0-9]+$/ { exit 1 }' "$RUNS_LOG" || fail "pinned: a run was not pinned to one core: $(cat "$RUNS_LOG")"
[ ! -e "$work/v2-bare/ordel-stress" ] || fail "pinned: a group was made in a hierarchy without the controller"

# A share it cannot hold is refused.
for share in 0 101 abc; do
    if "$script" -b "$work/build" -n 1 -s "$share" test_fake >"$work/out" 2>&1; then
        fail "-s $share was taken"
    fi
done
rm -rf "$work"
echo "seed-stress: cgroup v1, cgroup v2 and pinned runs as expected"
