#!/usr/bin/env bash
# Instructions the sample backend spends per request (callgrind), for `home` and `questions_details`: stable where
# the shared machine makes wall time noisy. The backend runs under callgrind on 127.0.0.1; after a warm-up the
# counters are zeroed, REQUESTS requests are sent one after the other, and the counters are dumped.
#   bench/backend/instructions_per_request.sh BUILD_DIR [BACKEND_BINARY] [REQUESTS]
set -euo pipefail
build="$(cd "${1:-build-test}" && pwd)"
backend="${2:-$build/kelvatra-backend}"
requests="${3:-50}"
tool="$build/bench/backend/bench_http_load"
state="$(mktemp -d)"
trap 'rm -rf "$state"' EXIT
KELVATRA_API_AUTH=qmvaz valgrind --tool=callgrind --callgrind-out-file="$state/cg.%p" "$backend" --port 0 \
    --host 127.0.0.1 --state-dir "$state/backend" >"$state/out" 2>"$state/err" &
valgrind_pid=$!
for _ in $(seq 1 120); do grep -q '^ready' "$state/out" && break; sleep 1; done
base="$(grep '^base ' "$state/out" | cut -d' ' -f2)"
ca="$(grep '^ca ' "$state/out" | cut -d' ' -f2)"
port="$(echo "$base" | sed -E 's#https://127\.0\.0\.1:([0-9]+)/.*#\1#')"
case "$port" in '' | *[!0-9]*) echo "the backend did not start on 127.0.0.1" >&2; kill "$valgrind_pid"; exit 1 ;; esac
ids="$(python3 - "$base" "$ca" <<'PY'
import json, ssl, sys, urllib.request
request = urllib.request.Request(sys.argv[1] + "questions_practice?lang=2&subject=1&car=C1", method="POST",
                                 headers={"Authorization": "qmvaz"})
with urllib.request.urlopen(request, context=ssl.create_default_context(cafile=sys.argv[2]), timeout=60) as reply:
    print(",".join(str(i) for i in json.load(reply)["data"]["exam"][:21]))
PY
)"
measure() { # name method path
    "$tool" "$port" "$ca" qmvaz "$2" "$3" 1 5 300 >/dev/null
    callgrind_control -z "$valgrind_pid" >/dev/null 2>&1
    "$tool" "$port" "$ca" qmvaz "$2" "$3" 1 "$requests" 600 >/dev/null
    callgrind_control -d "$1" "$valgrind_pid" >/dev/null 2>&1
    sleep 1
}
measure home GET "/computer/home?lang=1&car=C1"
measure details POST "/computer/questions_details?question=$ids"
kill "$valgrind_pid"
wait "$valgrind_pid" || true
for dump in "$state"/cg.*.[0-9]*; do
    name="$(grep -m1 '^desc: Trigger' "$dump" | sed -E 's/.*dump //')"
    total="$(grep -m1 '^summary:' "$dump" | awk '{print $2}')"
    echo "  $name: $(( total / requests )) instructions per request ($(basename "$backend"))"
done
