#!/usr/bin/env bash
# Runs a screenshot tool (see ScreenTool.h) for both languages against the sample backend (its real content),
# under Xvfb, the learner's machine scanned first as a phone would:
#   tests/support/screens_with_backend.sh BUILD_DIR OUT_DIR TOOL
# TOOL is the tool's path inside BUILD_DIR (tests/practice/practice_screens). Builds nothing: BUILD_DIR must hold
# kelvatra-backend, the app data and the tool.
set -euo pipefail
build="$(cd "$1" && pwd)"
out="$2"
tool="$build/$3"
work="$(mktemp -d)"
export XDG_RUNTIME_DIR="$work/runtime" KELVATRA_BUILD_DIR="$build"
mkdir -p "$XDG_RUNTIME_DIR" && chmod 700 "$XDG_RUNTIME_DIR"
"$build/kelvatra-backend" --port 0 --state-dir "$work/backend" >"$work/backend.out" 2>"$work/backend.err" &
backend=$!
trap 'kill $backend 2>/dev/null || true; wait $backend 2>/dev/null || true' EXIT
for _ in $(seq 1 100); do grep -q '^ready' "$work/backend.out" 2>/dev/null && break; sleep 0.2; done
base="$(sed -n 's/^base //p' "$work/backend.out")"
ca="$(sed -n 's/^ca //p' "$work/backend.out")"
if [ -z "$base" ] || [ -z "$ca" ]; then
    echo "screens_with_backend: the sample backend did not start:" >&2
    cat "$work/backend.err" >&2
    exit 1
fi
for lang in zh uy; do
    sign="$("$tool" --print-sign --data-dir "$work/data-$lang" -platform offscreen)"
    "$build/kelvatra-backend" scan "$sign" --state-dir "$work/backend"
    xvfb-run -a -s "-screen 0 1600x1000x24" "$tool" --api-base "$base" --ca-file "$ca" --data-dir "$work/data-$lang" \
        --out "$out" --lang "$lang"
done
