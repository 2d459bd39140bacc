#!/usr/bin/env python3
"""Start-up benchmark: runs kelvatra (home page, sample backend) and a bare Qt Widgets window side by side
under one Xvfb, several times each, and prints start-to-first-frame and peak resident memory with ratios.

    bench/startup/startup_bench.py BUILD_DIR [RUNS]
"""
import os
import re
import shutil
import statistics
import subprocess
import sys
import tempfile
import time

FIRST_FRAME = re.compile(r"first frame shown at epoch ms (\d+)")


def peak_rss_kib(pid):
    try:
        with open(f"/proc/{pid}/status") as status:
            for line in status:
                if line.startswith("VmHWM:"):
                    return int(line.split()[1])
    except OSError:
        return None
    return None


def run(command, env):
    """Starts `command`, returns (ms to first frame, peak RSS MiB)."""
    start = time.time() * 1000.0
    process = subprocess.Popen(command, env=env, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True)
    peak = 0
    output = []
    while process.poll() is None:
        rss = peak_rss_kib(process.pid)
        if rss:
            peak = max(peak, rss)
        time.sleep(0.02)
    output = process.stdout.read()
    match = FIRST_FRAME.search(output)
    if not match:
        raise RuntimeError(f"{command[0]} reported no first frame:\n{output}")
    return int(match.group(1)) - start, peak / 1024.0


def main():
    build = os.path.abspath(sys.argv[1] if len(sys.argv) > 1 else "build")
    runs = int(sys.argv[2]) if len(sys.argv) > 2 else 5
    env = dict(os.environ)
    env["QT_LOGGING_RULES"] = "kelvatra.app.info=true"
    xvfb = None
    if not env.get("DISPLAY"):
        env["DISPLAY"] = ":97"
        xvfb = subprocess.Popen(["Xvfb", ":97", "-screen", "0", "1600x1000x24"], stderr=subprocess.DEVNULL)
        time.sleep(1.0)
    state = tempfile.mkdtemp()
    backend = subprocess.Popen([os.path.join(build, "kelvatra-backend"), "--port", "0", "--state-dir",
                                os.path.join(state, "backend")], stdout=subprocess.PIPE, text=True)
    base = ca = None
    for line in backend.stdout:
        if line.startswith("base "):
            base = line.split(" ", 1)[1].strip()
        elif line.startswith("ca "):
            ca = line.split(" ", 1)[1].strip()
        elif line.startswith("ready"):
            break
    try:
        program, minimal = [], []
        for i in range(runs):
            data = os.path.join(state, f"store{i}")
            shot = os.path.join(state, f"shot{i}.png")
            program.append(run([os.path.join(build, "kelvatra"), "--api-base", base, "--ca-file", ca,
                                "--data-dir", data, "--screenshot", shot], env))
            minimal.append(run([os.path.join(build, "bench", "startup", "bench_minimal_window"), "3000"], env))
        p_ms = statistics.median(r[0] for r in program)
        m_ms = statistics.median(r[0] for r in minimal)
        p_mb = statistics.median(r[1] for r in program)
        m_mb = statistics.median(r[1] for r in minimal)
        print(f"runs: {runs} each, medians")
        print(f"start to first frame: kelvatra {p_ms:.0f} ms, minimal window {m_ms:.0f} ms, ratio {p_ms / m_ms:.2f}")
        print(f"peak resident memory: kelvatra {p_mb:.1f} MiB, minimal window {m_mb:.1f} MiB, ratio {p_mb / m_mb:.2f}")
    finally:
        backend.terminate()
        backend.wait()
        if xvfb:
            xvfb.terminate()
            xvfb.wait()
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    main()
