#!/usr/bin/env bash
# Runs every benchmark of bench/ against the build in BUILD_DIR and prints the figures with their ratios; with
# BEFORE_DIR (a copy of an earlier build, see bench/README.md) the same figures for it as well, and the ratios
# between the two. Loopback only; every part stops by itself.
#   bench/run_all.sh BUILD_DIR [BEFORE_DIR]
set -euo pipefail
here="$(cd "$(dirname "$0")" && pwd)"
build="$(cd "${1:-build-test}" && pwd)"
before="${2:-}"
[ -n "$before" ] && before="$(cd "$before" && pwd)"
runs="${KELVATRA_BENCH_RUNS:-5}"

instructions() { # binary mode -> instructions per commit
    local out
    out="$(mktemp)"
    valgrind --tool=callgrind --collect-atstart=no --callgrind-out-file="$out" "$1" 30 "$2" >/dev/null 2>"$out.log" || true
    local total
    total="$(grep -o 'Collected : [0-9]*' "$out.log" | awk '{print $3}')"
    rm -f "$out" "$out.log"
    echo $(( ${total:-0} / 30 ))
}

echo "== start-up and memory"
python3 "$here/startup/startup_bench.py" "$build" "$runs" --label=this-build
[ -n "$before" ] && python3 "$here/startup/startup_bench.py" "$build" "$runs" --program-dir="$before" --label=before

echo "== committing one answer"
"$build/bench/engine/bench_commit_answer" 200 || true
[ -n "$before" ] && { echo "before:"; "$before/bench/engine/bench_commit_answer" 200 || true; }
if command -v valgrind >/dev/null; then
    for mode in next wrong; do
        now="$(instructions "$build/bench/engine/bench_commit_answer" "$mode")"
        if [ -n "$before" ]; then
            then_="$(instructions "$before/bench/engine/bench_commit_answer" "$mode")"
            awk -v m="$mode" -v a="$now" -v b="$then_" \
                'BEGIN { printf "  instructions per commit (%s): %d, before %d, ratio %.2f\n", m, a, b, a / b }'
        else
            echo "  instructions per commit ($mode): $now"
        fi
    done
fi

echo "== sample backend under load"
python3 "$here/backend/load_bench.py" "$build" 3000 --label=this-build
[ -n "$before" ] && python3 "$here/backend/load_bench.py" "$build" 3000 --backend="$before/kelvatra-backend" --label=before
if command -v valgrind >/dev/null; then
    "$here/backend/instructions_per_request.sh" "$build" "$build/kelvatra-backend" 30
    [ -n "$before" ] && "$here/backend/instructions_per_request.sh" "$build" "$before/kelvatra-backend" 30
fi

echo "== practice screen"
if [ -x "$build/bench/practice/bench_practice_screen" ]; then
    QT_QPA_PLATFORM=offscreen "$build/bench/practice/bench_practice_screen" || true
else
    echo "  not built (ninja -C $build bench_practice_screen)"
fi
