#!/usr/bin/env bash
# Screenshots of the places where a learner used to get stuck, in both languages, against the sample backend (its
# real content), under Xvfb.
#   tests/practice/fault_screens.sh BUILD_DIR OUT_DIR
# Builds nothing: BUILD_DIR must hold kelvatra-backend, the app data and tests/practice/fault_screens.
set -euo pipefail
build="$(cd "$1" && pwd)"
out="$2"
work="$(mktemp -d)"
export XDG_RUNTIME_DIR="$work/runtime" KELVATRA_BUILD_DIR="$build"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$build/kelvatra-backend" --port 0 --state-dir "$work/backend" >"$work/backend.out" 2>"$work/backend.err" &
backend=$!
trap 'kill $backend 2>/dev/null || true; wait $backend 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do grep -q '^ready' "$work/backend.out" 2>/dev/null && break; sleep 0.2; done
base="$(sed -n 's/^base //p' "$work/backend.out")"
ca="$(sed -n 's/^ca //p' "$work/backend.out")"
for lang in zh uy; do
    # Scanned beforehand: the tool logs the learner in half way with the record the backend holds for this machine.
    sign="$("$build/tests/practice/fault_screens" --print-sign --data-dir "$work/data-$lang" -platform offscreen)"
    "$build/kelvatra-backend" scan "$sign" --state-dir "$work/backend"
    xvfb-run -a -s "-screen 0 1600x1000x24" "$build/tests/practice/fault_screens" --api-base "$base" \
        --ca-file "$ca" --data-dir "$work/data-$lang" --out "$out" --lang "$lang"
done
