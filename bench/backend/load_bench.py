#!/usr/bin/env python3
"""Load benchmark of the sample backend: `home` and `questions_details` at concurrency 1, 8 and 32, keep-alive,
over HTTPS on 127.0.0.1 only (certificate verified), with the load generator built beside this script
(bench_http_load). Each run sends a bounded number of requests and has a time limit as well, so the benchmark
always stops by itself.

    bench/backend/load_bench.py BUILD_DIR [REQUESTS] [--backend=BINARY] [--label=NAME]

Prints requests/s and p99 latency per endpoint and concurrency, and the backend's resident memory after all
runs. The p99 also without the first request of each connection: at concurrency 32 that first request waits for
the TLS handshakes of all 32 connections opened at once (one thread serves them), which is most of the p99 of a
short run. Goal: `home` and `questions_details` at concurrency 32 with p99 under 20 ms.
"""
import json
import os
import re
import shutil
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.request

HERE = os.path.dirname(os.path.abspath(__file__))
AUTH = "qmvaz"
CONCURRENCY = (1, 8, 32)
TIME_LIMIT_S = 60


def to_ms(value, unit):
    return float(value) * {"us": 0.001, "ms": 1.0, "s": 1000.0, "m": 60000.0}[unit]


def rss_mib(pid):
    with open(f"/proc/{pid}/status") as status:
        for line in status:
            if line.startswith("VmRSS:"):
                return int(line.split()[1]) / 1024.0
    return 0.0


def start_backend(binary, state):
    env = dict(os.environ, KELVATRA_API_AUTH=AUTH)
    backend = subprocess.Popen([binary, "--port", "0", "--host", "127.0.0.1", "--state-dir", state],
                               stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True, env=env)
    base = ca = None
    for line in backend.stdout:
        if line.startswith("base "):
            base = line.split(" ", 1)[1].strip()
        elif line.startswith("ca "):
            ca = line.split(" ", 1)[1].strip()
        elif line.startswith("ready"):
            break
    if not base or not base.startswith("https://127.0.0.1:"):
        backend.terminate()
        raise RuntimeError("the backend did not start on 127.0.0.1")
    return backend, base, ca


def fetch(base, ca, path, method="GET"):
    request = urllib.request.Request(base + path, method=method, headers={"Authorization": AUTH})
    with urllib.request.urlopen(request, context=ssl.create_default_context(cafile=ca), timeout=10) as reply:
        return json.load(reply)


def run_load(tool, base, ca, path, method, concurrency, requests):
    port = base.split("/")[2].rsplit(":", 1)[1]
    output = subprocess.run([tool, port, ca, AUTH, method, path, str(concurrency), str(requests), str(TIME_LIMIT_S)],
                            capture_output=True, text=True, timeout=TIME_LIMIT_S + 30).stdout
    fields = output.split()
    values = dict(zip(fields[0::2], fields[1::2]))
    if "rate" not in values:
        raise RuntimeError("unexpected load generator output:\n" + output)
    return float(values["rate"]), float(values["p99"]), int(values["errors"]), float(values.get("p99_later", "nan"))


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    label = next((a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--label=")), "backend")
    if not args:
        sys.exit(__doc__)
    build = os.path.abspath(args[0])
    tool = os.path.join(build, "bench", "backend", "bench_http_load")
    binary = next((a.split("=", 1)[1] for a in sys.argv[1:] if a.startswith("--backend=")),
                  os.path.join(build, "kelvatra-backend"))
    if not os.path.exists(tool):
        sys.exit(f"{tool} is not built (it needs OpenSSL's headers: scripts/setup installs them)")
    requests = int(args[1]) if len(args) > 1 else 3000
    state = tempfile.mkdtemp(prefix="kelvatra-load-")
    backend, base, ca = start_backend(binary, os.path.join(state, "backend"))
    try:
        # A question window as the program asks for it: 21 ids of the bank, in Chinese.
        ids = fetch(base, ca, "questions_practice?lang=2&subject=1&car=C1", "POST")["data"]["exam"][:21]
        prefix = "/" + base.split("/", 3)[3]
        targets = [("home", prefix + "home?lang=1&car=C1", "GET"),
                   ("questions_details", prefix + "questions_details?question=" + ",".join(map(str, ids)), "POST")]
        results = {}
        for name, path, method in targets:
            run_load(tool, base, ca, path, method, 8, min(500, requests))  # warm-up, not reported
            for concurrency in CONCURRENCY:
                results[(name, concurrency)] = run_load(tool, base, ca, path, method, concurrency, requests)
        memory = rss_mib(backend.pid)
        print(f"{label}: {requests} requests per run, keep-alive, HTTPS on 127.0.0.1")
        for (name, concurrency), (rate, p99, errors, later) in results.items():
            flag = f"  ({errors} failed)" if errors else ""
            print(f"  {name:18} c={concurrency:<3} {rate:9.0f} requests/s  p99 {p99:8.2f} ms"
                  f"  (after each connection's first request: {later:8.2f} ms){flag}")
        print(f"  resident memory after the runs: {memory:.1f} MiB")
        worst = max(results[(name, 32)][1] for name, _, _ in targets)
        print(f"  goal p99 under 20 ms at c=32: {'met' if worst < 20 else 'MISSED'} (worst {worst:.2f} ms)")
    finally:
        backend.terminate()
        backend.wait()
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    main()
