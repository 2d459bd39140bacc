#!/usr/bin/env python3
"""scripts/check-connects reports exactly the lines of the case file marked "expect", and fails on them."""
import subprocess
import sys

script, cases = sys.argv[1], sys.argv[2]
expected = {number for number, line in enumerate(open(cases, encoding="utf-8"), start=1) if "// expect" in line}
run = subprocess.run([sys.executable, script, cases], capture_output=True, text=True)
reported = {int(line.split(":")[1]) for line in run.stdout.splitlines() if line.count(":") >= 2}
ok = True
if run.returncode != 1:
    print(f"exit code {run.returncode}, 1 expected")
    ok = False
if reported != expected:
    print(f"missed lines: {sorted(expected - reported)}; wrongly reported: {sorted(reported - expected)}")
    ok = False
print(run.stdout, end="")
sys.exit(0 if ok else 1)
