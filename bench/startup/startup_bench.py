#!/usr/bin/env python3
"""Start-up benchmark: kelvatra (home page, sample backend, warm data folder) against a bare Qt Widgets window of
920x654, both measured from outside the process in the same way by bench_first_frame: from process start until a
window of the process is mapped on the X server and its pixels are not blank. Resident memory is read a while
later, on the home page with its content loaded. Runs alternate between the programs (and, for kelvatra, between
Uyghur and Chinese), and the medians are reported with ratios. A second baseline, the floor
(bench_floor_window), draws the language's text in the program's font with TLS and SQLite loaded: what the
program cannot do without; kelvatra's figures are also given against it.

    bench/startup/startup_bench.py BUILD_DIR [RUNS] [--program-dir=DIR] [--label=NAME]

--program-dir takes kelvatra (and its data folder) from another build, e.g. a copy of an earlier one; the bare
window and the observer always come from BUILD_DIR. Goals: start-up and resident memory within 1.3x of the bare
window.
"""
import os
import shutil
import sqlite3
import statistics
import subprocess
import sys
import tempfile
import time

SETTLE_MS = 2500


def free_display():
    for number in range(140, 200):
        if not os.path.exists(f"/tmp/.X11-unix/X{number}") and not os.path.exists(f"/tmp/.X{number}-lock"):
            return f":{number}"
    raise RuntimeError("no free X display number")


def observe(observer, command, env):
    output = subprocess.run([observer, "20000", str(SETTLE_MS)] + command, env=env, capture_output=True, text=True,
                            timeout=60)
    report = [line for line in output.stdout.splitlines() if line.startswith("first_frame_ms")]
    fields = report[-1].split() if report else []
    values = dict(zip(fields[0::2], fields[1::2]))
    if "first_frame_ms" not in values:
        raise RuntimeError(f"{command[0]}: {output.stderr.strip()}")
    return (float(values["first_frame_ms"]), float(values["rss_mib"]), float(values["peak_mib"]),
            float(values["cpu_ms"]))


def set_language(data_dir, word):
    store = sqlite3.connect(os.path.join(data_dir, "kelvatra.sqlite"))
    store.execute("INSERT OR REPLACE INTO store (key, value) VALUES ('lang', ?)", (f'"{word}"',))
    store.commit()
    store.close()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    options = dict(a[2:].split("=", 1) for a in sys.argv[1:] if a.startswith("--") and "=" in a)
    build = os.path.abspath(args[0] if args else "build-test")
    runs = int(args[1]) if len(args) > 1 else 7
    program_dir = os.path.abspath(options.get("program-dir", build))
    label = options.get("label", "kelvatra")
    observer = os.path.join(build, "bench", "startup", "bench_first_frame")
    minimal = os.path.join(build, "bench", "startup", "bench_minimal_window")
    floor = os.path.join(build, "bench", "startup", "bench_floor_window")
    for tool in (observer, minimal, floor):
        if not os.path.exists(tool):
            sys.exit(f"{tool} is not built")

    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["DISPLAY"] = free_display()
    # A black root window: an unpainted window shows one colour (-br); no other client draws.
    xvfb = subprocess.Popen(["Xvfb", env["DISPLAY"], "-screen", "0", "1600x1000x24", "-br", "-noreset", "-nolisten", "tcp"],
                            stderr=subprocess.DEVNULL)
    state = tempfile.mkdtemp(prefix="kelvatra-startup-")
    backend = None
    try:
        time.sleep(1.0)
        backend = subprocess.Popen([os.path.join(build, "kelvatra-backend"), "--port", "0", "--host", "127.0.0.1",
                                    "--state-dir", os.path.join(state, "backend")],
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
        base = ca = None
        for line in backend.stdout:
            if line.startswith("base "):
                base = line.split(" ", 1)[1].strip()
            elif line.startswith("ca "):
                ca = line.split(" ", 1)[1].strip()
            elif line.startswith("ready"):
                break
        data = os.path.join(state, "store")
        program = [os.path.join(program_dir, "kelvatra"), "--api-base", base, "--ca-file", ca, "--data-dir", data]
        observe(observer, program, env)  # a first run makes the data folder warm; not counted
        observe(observer, [minimal, "60000"], env)
        floor_db = os.path.join(state, "floor.sqlite")
        samples = {"uy": [], "zh": [], "bare": [], "floor-uy": [], "floor-zh": []}
        for i in range(runs):
            for word in ("uy", "zh"):
                set_language(data, word)
                samples[word].append(observe(observer, program, env))
                samples["bare"].append(observe(observer, [minimal, "60000"], env))
                samples["floor-" + word].append(observe(observer, [floor, word, floor_db, "60000"], env))

        def median(key, index):
            return statistics.median(sample[index] for sample in samples[key])

        print(f"{label}: {runs} runs per language, interleaved with the bare window; medians")
        print(f"  {'':22} {'first frame':>12} {'CPU to it':>10} {'resident':>10} {'peak':>10}")
        bare = [median("bare", i) for i in range(4)]
        print(f"  {'bare Qt window':22} {bare[0]:9.0f} ms {bare[3]:7.0f} ms {bare[1]:6.1f} MiB {bare[2]:6.1f} MiB")
        for word in ("uy", "zh"):
            own = [median(word, i) for i in range(4)]
            print(f"  {'kelvatra (' + word + ')':22} {own[0]:9.0f} ms {own[3]:7.0f} ms {own[1]:6.1f} MiB "
                  f"{own[2]:6.1f} MiB   ratios {own[0] / bare[0]:.2f}x {own[3] / bare[3]:.2f}x "
                  f"{own[1] / bare[1]:.2f}x {own[2] / bare[2]:.2f}x")
        print("  the floor: a window drawing the language's text in its font, TLS and SQLite loaded (no goal; what")
        print("  the bare window lacks that the program cannot do without); ratios to the bare window, then kelvatra's")
        for word in ("uy", "zh"):
            own = [median(word, i) for i in range(4)]
            low = [median("floor-" + word, i) for i in range(4)]
            print(f"  {'floor (' + word + ')':22} {low[0]:9.0f} ms {low[3]:7.0f} ms {low[1]:6.1f} MiB "
                  f"{low[2]:6.1f} MiB   ratios {low[0] / bare[0]:.2f}x {low[3] / bare[3]:.2f}x "
                  f"{low[1] / bare[1]:.2f}x {low[2] / bare[2]:.2f}x; kelvatra to it {own[0] / low[0]:.2f}x "
                  f"{own[3] / low[3]:.2f}x {own[1] / low[1]:.2f}x")
    finally:
        if backend:
            backend.terminate()
            backend.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(state, ignore_errors=True)


if __name__ == "__main__":
    main()
