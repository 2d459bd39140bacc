#!/usr/bin/env python3
"""Where the resident memory of the home page goes: starts kelvatra (home page, sample backend, warm data folder)
and the bare Qt window on their own X server, waits until both have settled, and sums /proc/PID/smaps by what
is mapped (the heap and other anonymous memory, each library, font files, the font configuration's caches, the
app module, ...). Prints both side by side, largest difference first, so the items that make up the difference
to the bare window are at the top.

    bench/startup/memory_map.py BUILD_DIR [--program-dir=DIR] [--lang=uy|zh] [--settle=SECONDS] [--top=N]

Anonymous memory cannot be told apart here; `heaptrack` on the same start shows who allocated it
(see bench/README.md).
"""
import os
import re
import shutil
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from startup_bench import free_display, set_language  # noqa: E402


def category(path):
    if not path:
        return "anonymous (heap of threads, mmap'd allocations)"
    if path == "[heap]":
        return "[heap] (main allocator arena)"
    if path.startswith("["):
        return path
    if "/.cache/fontconfig/" in path or path.endswith("cache-9") or "fontconfig" in path and path.endswith("-le64.cache-8"):
        return "font configuration caches"
    if re.search(r"\.(ttf|ttc|otf|pfb)$", path, re.I):
        return "font files"
    if path.startswith("/memfd:") or path.startswith("/dev/shm") or "SYSV" in path:
        return "shared memory (X images, ...)"
    base = os.path.basename(path.split(" ")[0])
    base = re.sub(r"\.so[.0-9]*$", ".so", base)
    return base


def smaps(pid):
    totals = {}
    current = None
    with open(f"/proc/{pid}/smaps") as maps:
        for line in maps:
            if re.match(r"^[0-9a-f]+-[0-9a-f]+ ", line):
                fields = line.split(None, 5)
                current = category(fields[5].strip() if len(fields) > 5 else "")
            elif line.startswith("Rss:"):
                totals[current] = totals.get(current, 0) + int(line.split()[1])
    return totals


def rollup(pid):
    values = {}
    with open(f"/proc/{pid}/smaps_rollup") as maps:
        for line in maps:
            parts = line.split()
            if len(parts) >= 3 and parts[2] == "kB":
                values[parts[0].rstrip(":")] = int(parts[1])
    return values


def measure(command, env, settle):
    process = subprocess.Popen(command, env=env, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
    try:
        time.sleep(settle)
        if process.poll() is not None:
            raise RuntimeError(f"{command[0]} ended early")
        return smaps(process.pid), rollup(process.pid)
    finally:
        process.terminate()
        try:
            process.wait(5)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()


def main():
    args = [a for a in sys.argv[1:] if not a.startswith("--")]
    options = dict(a[2:].split("=", 1) for a in sys.argv[1:] if a.startswith("--") and "=" in a)
    build = os.path.abspath(args[0] if args else "build-test")
    program_dir = os.path.abspath(options.get("program-dir", build))
    settle = float(options.get("settle", "5"))
    top = int(options.get("top", "25"))
    lang = options.get("lang", "uy")
    minimal = os.path.join(build, "bench", "startup", "bench_minimal_window")

    env = dict(os.environ)
    env.pop("QT_QPA_PLATFORM", None)
    env["DISPLAY"] = free_display()
    xvfb = subprocess.Popen(["Xvfb", env["DISPLAY"], "-screen", "0", "1600x1000x24", "-br", "-noreset", "-nolisten",
                             "tcp"], stderr=subprocess.DEVNULL)
    state = tempfile.mkdtemp(prefix="kelvatra-memory-")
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
        measure(program, env, settle)  # makes the data folder warm
        set_language(data, lang)
        own, own_rollup = measure(program, env, settle)
        bare, bare_rollup = measure([minimal, "60000"], env, settle)
    finally:
        if backend:
            backend.terminate()
            backend.wait()
        xvfb.terminate()
        xvfb.wait()
        shutil.rmtree(state, ignore_errors=True)

    print(f"resident memory by mapping, kelvatra ({lang}) on the home page vs the bare Qt window, KiB")
    for key in ("Rss", "Anonymous", "Private_Clean", "Private_Dirty", "Shared_Clean"):
        print(f"  {key:60} {own_rollup.get(key, 0):9d} {bare_rollup.get(key, 0):9d}")
    print(f"  {'mapping':60} {'kelvatra':>9} {'bare':>9} {'diff':>9}")
    keys = sorted(set(own) | set(bare), key=lambda k: own.get(k, 0) - bare.get(k, 0), reverse=True)
    for key in keys[:top]:
        print(f"  {key[:60]:60} {own.get(key, 0):9d} {bare.get(key, 0):9d} {own.get(key, 0) - bare.get(key, 0):9d}")
    rest = sum(own.get(k, 0) - bare.get(k, 0) for k in keys[top:])
    print(f"  {'(the rest)':60} {'':9} {'':9} {rest:9d}")


if __name__ == "__main__":
    main()
