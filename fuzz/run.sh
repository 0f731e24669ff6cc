#!/bin/bash
# Runs every fuzz target side by side for SECONDS each; fails when any of them finds a fault.
# usage: fuzz/run.sh BUILD_DIR SECONDS
set -u
build=$(cd "$1" && pwd)
seconds=$2
seeds=$(cd "$(dirname "$0")/seeds" && pwd)
targets="formula batch_scale key_script file_names pck_image picture_reader"

declare -A pids
for t in $targets; do
    mkdir -p "$build/corpus/$t"
    # Absolute paths: a fuzzer that works in a scratch directory may be there when it fails.
    "$build/${t}_fuzz" -max_total_time="$seconds" -timeout=10 -max_len=4096 \
        -artifact_prefix="$build/$t-" "$build/corpus/$t" "$seeds/$t" \
        >"$build/$t.log" 2>&1 &
    pids[$t]=$!
done

failed=0
for t in $targets; do
    if wait "${pids[$t]}" && grep -q '^Done' "$build/$t.log"; then
        echo "$t: $(grep '^Done' "$build/$t.log")"
    else
        tail -n 40 "$build/$t.log"
        echo "${t}_fuzz found a fault (input saved in $build/)"
        failed=1
    fi
done
exit $failed
