#!/usr/bin/env python3
"""The whole program, driven from outside like a learner, under Xvfb.

Starts the sample backend and the real kelvatra with a fresh data folder, confirms the licence type, opens
sequential practice, reads the login QR code from the window's picture and opens its address as a phone
would, answers three questions with the keyboard (wrong, right, wrong), closes with the window's close
button, then starts the program again on the same data folder and checks that the licence type, the login,
the answers, the wrong list and the position were kept.

    whole_program.py --program build/kelvatra --backend build/kelvatra-backend

It runs on a private Xvfb server of its own. Exit code 77 (a skip for CTest) when Xvfb, xdotool, zbarimg or
ImageMagick's import is missing. Every
address opened is checked to be a loopback address first. On failure the window's last pictures are kept in
whole_program_artifacts/ beside the working folder and the path is printed.
"""
import argparse
import ipaddress
import json
import os
import re
import secrets
import select
import shutil
import sqlite3
import ssl
import subprocess
import sys
import tempfile
import time
import urllib.parse
import urllib.request

SKIP = 77
TOOLS = {"Xvfb": "xvfb", "xdotool": "xdotool", "zbarimg": "zbar-tools",
         "import": "imagemagick"}

# Places on the 920x654 window the program opens at (its design size, where one design unit is one pixel).
CONFIRM_LICENCE = (459, 557)  # the licence-type dialog's confirm button
SEQUENTIAL_PRACTICE = (616, 219)  # the dashboard card of sequential practice, subject 1
CLOSE_BUTTON = (895, 30)  # the window's own close button, top right of the frameless window
WINDOW_SIZE = (920, 654)
BLUE = (0x01, 0x63, 0xFF)  # the program's blue, the colour of the confirm button

WAIT_S = 45  # per condition; generous for a loaded machine, a passing run waits far less


class Failure(Exception):
    pass


def log(text):
    print(f"whole_program: {text}", flush=True)


def wait_for(condition, what, timeout=WAIT_S, interval=0.15):
    """Polls `condition` until it returns something true and returns that; fails naming `what`."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure(f"timed out after {timeout} s waiting for {what}")
        time.sleep(interval)


class Xvfb:
    """A private X server on a display number it picks itself (no race with other servers starting). It never
    resets: between the two runs of the program no client is connected, and a resetting server refuses the
    second start for a moment."""

    def __init__(self):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1600x1000x24", "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + WAIT_S
        while not number.endswith(b"\n"):
            ready, _, _ = select.select([read_end], [], [], max(0.0, deadline - time.monotonic()))
            chunk = os.read(read_end, 16) if ready else b""
            if not chunk:
                os.close(read_end)
                self.stop()
                raise Failure("Xvfb did not start")
            number += chunk
        os.close(read_end)
        # Every program this test starts (kelvatra, xdotool, import) draws on or reads this display.
        os.environ["DISPLAY"] = ":" + number.decode().strip()

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            self.process.wait()


def require_loopback(url):
    host = urllib.parse.urlsplit(url).hostname or ""
    try:
        loopback = ipaddress.ip_address(host).is_loopback
    except ValueError:
        loopback = host == "localhost"
    if not loopback:
        raise Failure(f"refusing to open {url!r}: not a loopback address")


class Backend:
    def __init__(self, program, work, auth):
        self.auth = auth
        self.out = open(os.path.join(work, "backend.out"), "w+")
        self.err = open(os.path.join(work, "backend.err"), "w")
        self.process = subprocess.Popen(
            [program, "--port", "0", "--state-dir", os.path.join(work, "backend"), "--auth", auth],
            stdout=self.out, stderr=self.err, stdin=subprocess.DEVNULL)
        try:
            lines = wait_for(self._announced, "the sample backend to announce its address")
        except BaseException:
            self.stop()
            raise
        self.base = lines["base"]
        self.ca = lines["ca"]
        require_loopback(self.base)
        self.origin = urllib.parse.urlsplit(self.base)
        self.tls = ssl.create_default_context(cafile=self.ca)

    def _announced(self):
        if self.process.poll() is not None:
            raise Failure(f"the sample backend ended early (exit {self.process.returncode})")
        self.out.seek(0)
        lines = dict(line.rstrip("\n").split(" ", 1) for line in self.out if " " in line)
        self.out.seek(0)
        return lines if "ready" in self.out.read() and "base" in lines and "ca" in lines else None

    def request(self, method, path, authorized=True):
        url = urllib.parse.urlunsplit((self.origin.scheme, self.origin.netloc, path, "", ""))
        require_loopback(url)
        headers = {"Authorization": self.auth} if authorized else {}
        request = urllib.request.Request(url, method=method, headers=headers, data=b"" if method == "POST" else None)
        with urllib.request.urlopen(request, context=self.tls, timeout=20) as reply:
            return reply.status, reply.read()

    def api(self, method, endpoint_and_query):
        status, body = self.request(method, "/computer/" + endpoint_and_query)
        if status != 200:
            raise Failure(f"backend {endpoint_and_query}: HTTP {status}")
        return json.loads(body)["data"]

    def requests(self, endpoint):
        status, body = self.request("GET", "/admin/requests")
        return [r["target"] for r in json.loads(body)["data"] if r["endpoint"] == endpoint]

    def clear_requests(self):
        self.request("POST", "/admin/clear-requests")

    def open_as_phone(self, url):
        """Opens the login code's address the way a phone's browser does: a plain GET, no Authorization."""
        require_loopback(url)
        parts = urllib.parse.urlsplit(url)
        if (parts.hostname, parts.port) != (self.origin.hostname, self.origin.port):
            raise Failure(f"the login code points at {parts.netloc}, not at the backend {self.origin.netloc}")
        with urllib.request.urlopen(url, context=self.tls, timeout=20) as reply:
            return reply.status

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class Program:
    """One run of kelvatra, and its window seen from outside."""

    def __init__(self, program, backend, data_dir, work, run):
        self.work = work
        self.run = run
        self.shots = 0
        environment = dict(os.environ)
        environment.pop("QT_QPA_PLATFORM", None)
        environment["XDG_RUNTIME_DIR"] = os.path.join(work, "runtime")
        os.makedirs(environment["XDG_RUNTIME_DIR"], mode=0o700, exist_ok=True)
        self.output = open(os.path.join(work, f"kelvatra-{run}.log"), "w")
        self.process = subprocess.Popen(
            [program, "--data-dir", data_dir, "--api-base", backend.base, "--ca-file", backend.ca,
             "--api-auth", backend.auth],
            stdout=self.output, stderr=subprocess.STDOUT, stdin=subprocess.DEVNULL, env=environment)
        self.window = wait_for(self._find_window, "the program's window to be mapped at 920x654")

    def _find_window(self):
        if self.process.poll() is not None:
            raise Failure(f"the program ended before showing its window (exit {self.process.returncode})")
        found = subprocess.run(["xdotool", "search", "--onlyvisible", "--name", "^kelvatra$"],
                               capture_output=True, text=True).stdout.split()
        for window in found:
            geometry = subprocess.run(["xdotool", "getwindowgeometry", "--shell", window],
                                      capture_output=True, text=True).stdout
            values = dict(line.split("=", 1) for line in geometry.split())
            if (int(values.get("WIDTH", 0)), int(values.get("HEIGHT", 0))) == WINDOW_SIZE:
                return window
        return None

    def alive(self):
        return self.process.poll() is None

    def picture(self):
        """The window's picture as PNG bytes."""
        if not self.alive():
            raise Failure(f"the program ended unexpectedly (exit {self.process.returncode})")
        return subprocess.run(["import", "-silent", "-window", self.window, "png:-"],
                              capture_output=True, check=True).stdout

    def save_picture(self, name):
        path = os.path.join(self.work, f"{self.run}-{self.shots:02d}-{name}.png")
        self.shots += 1
        with open(path, "wb") as f:
            f.write(self.picture())
        return path

    def qr_codes(self):
        """The contents of every QR code the window shows now."""
        path = os.path.join(self.work, "qr.png")
        with open(path, "wb") as f:
            f.write(self.picture())
        decoded = subprocess.run(["zbarimg", "-q", "--raw", path], capture_output=True, text=True)
        return [line for line in decoded.stdout.splitlines() if line]

    def colour_at(self, point):
        x, y = point
        text = subprocess.run(["import", "-silent", "-window", self.window, "-crop", f"1x1+{x}+{y}", "-depth", "8",
                               "txt:-"], capture_output=True, text=True).stdout
        # "# ImageMagick pixel enumeration: ..." then "0,0: (1,99,255)  #0163FF  srgb(1,99,255)"
        found = re.search(r"^0,0:.*#([0-9A-Fa-f]{6})", text, re.MULTILINE)
        hex_colour = found.group(1) if found else "000000"
        return tuple(int(hex_colour[i:i + 2], 16) for i in (0, 2, 4))

    def settle(self, quiet=0.6, what="the window to stop changing"):
        """Waits until the window's picture stays the same for `quiet` seconds."""
        state = {"last": None, "since": time.monotonic()}

        def still():
            now = self.picture()
            if now != state["last"]:
                state["last"], state["since"] = now, time.monotonic()
                return False
            return time.monotonic() - state["since"] >= quiet

        wait_for(still, what)
        return state["last"]

    def changes(self, action, what):
        """Runs `action`, waits until the picture changes and then settles."""
        before = self.settle()
        action()
        wait_for(lambda: self.picture() != before, what)
        self.settle()

    def click(self, point):
        x, y = point
        subprocess.run(["xdotool", "mousemove", "--window", self.window, str(x), str(y), "click", "1"], check=True)

    def key(self, name):
        subprocess.run(["xdotool", "key", "--window", self.window, name], check=True)

    def wait_closed(self, timeout=20):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the window's close button did not end the program") from None

    def kill(self):
        if self.alive():
            self.process.kill()
            self.process.wait()


def home_shown(program):
    """The home page, with no dialog over it: its QR codes read, and none of them is a login code."""
    codes = program.qr_codes()
    return codes and not any("/scan?" in code for code in codes)


def login_code(program):
    return next((code for code in program.qr_codes() if "/scan?" in code), None)


def questions_shown(program, backend):
    """The question screen: the questions were fetched and no QR code (home page, login dialog) is in view."""
    return backend.requests("questions_details") and not program.qr_codes()


def read_store(data_dir):
    path = os.path.join(data_dir, "kelvatra.sqlite")
    if not os.path.exists(path):
        raise Failure(f"no store at {path}")
    with sqlite3.connect(path) as db:
        rows = dict(db.execute("SELECT key, value FROM store"))
    return {key: json.loads(value) for key, value in rows.items()}


def progress_record(store):
    car = store.get("car")
    if not isinstance(car, dict) or "name" not in car:
        raise Failure(f"the licence type was not stored: {car!r}")
    # The first run is in Uyghur ("uy", the default), subject 1 ("one").
    key = f"{car['name']}uyoneContent"
    if key not in store:
        raise Failure(f"no progress record {key} in the store (keys: {sorted(store)})")
    return store[key]


def check(condition, message):
    if not condition:
        raise Failure(message)


def questions_to_answer(backend, program_targets):
    """The first three questions of the list the program fetched, with one right and one wrong letter each."""
    target = program_targets[0]  # "/computer/questions_practice?lang=1&subject=1&car=1"
    ids = backend.api("POST", target.split("/computer/", 1)[1])["exam"][:3]
    details = backend.api("POST", "questions_details?question=" + ",".join(str(i) for i in ids))
    by_id = {record["id"]: record for record in details}
    answers = []
    for question_id in ids:
        record = by_id[question_id]
        keys = [option["key"] for option in record["testList"]]
        right = sorted(keys[i] for i in record["answer"])
        check(len(right) == 1, f"question {question_id} has {len(right)} right options; the test needs one")
        wrong = next(k for k in keys if k not in right)
        answers.append((question_id, right[0], wrong))
    return answers


def first_run(args, backend, data_dir, work):
    program = Program(args.program, backend, data_dir, work, "first")
    try:
        log("first run: the licence-type dialog, then confirm")
        wait_for(lambda: program.colour_at(CONFIRM_LICENCE) == BLUE, "the licence-type dialog's confirm button")
        program.click(CONFIRM_LICENCE)
        wait_for(lambda: home_shown(program), "the home page after confirming the licence type")

        log("sequential practice asks for the login code; opened as a phone would")
        program.click(SEQUENTIAL_PRACTICE)
        code = wait_for(lambda: login_code(program), "the login QR code")
        sign = urllib.parse.parse_qs(urllib.parse.urlsplit(code).query).get("sign", [""])[0]
        check(sign, f"the login code carries no signature: {code}")
        check(backend.open_as_phone(code) == 200, "the backend did not accept the scan")
        wait_for(lambda: home_shown(program), "the login dialog to close once the code was scanned")

        backend.clear_requests()
        program.click(SEQUENTIAL_PRACTICE)
        wait_for(lambda: questions_shown(program, backend), "the question screen of sequential practice")
        program.settle()
        questions = questions_to_answer(backend, backend.requests("questions_practice"))
        (q1, _, wrong1), (q2, right2, _), (q3, _, wrong3) = questions

        log(f"answering {q1} wrong, {q2} right, {q3} wrong with the keyboard")
        program.changes(lambda: program.key(wrong1.lower()), "the verdict on the first answer")
        program.changes(lambda: program.key("Escape"), "the explanation to close")
        # Forward is the reading direction: to the left in Uyghur.
        program.changes(lambda: program.key("Left"), "the second question")
        program.changes(lambda: program.key(right2.lower()), "the third question after a right answer")
        program.changes(lambda: program.key(wrong3.lower()), "the verdict on the third answer")
        program.changes(lambda: program.key("Escape"), "the explanation to close")

        log("closing with the window's close button")
        program.click(CLOSE_BUTTON)
        code = program.wait_closed()
        check(code == 0, f"the program ended with exit code {code} after its close button")
    except BaseException:
        program.save_picture("last")
        program.kill()
        raise

    store = read_store(data_dir)
    user = store.get("userInfo")
    check(isinstance(user, dict) and user.get("sign") == sign, f"the login was not stored: {user!r}")
    record = progress_record(store)
    answered = json.loads(record["practice"]["list"] or "{}")
    check(answered == {str(q1): False, str(q2): True, str(q3): False}, f"stored answers: {answered!r}")
    check(set(filter(None, record["errorList"].split(","))) == {str(q1), str(q3)},
          f"stored wrong list: {record['errorList']!r}")
    check(record["practice"]["current"] == 2, f"stored position: {record['practice']['current']!r}")
    return record


def second_run(args, backend, data_dir, work, first_record, first_user):
    backend.clear_requests()
    program = Program(args.program, backend, data_dir, work, "second")
    try:
        log("second run: no licence-type dialog, the home page straight away")
        wait_for(lambda: home_shown(program), "the home page (the licence type should be remembered)")

        log("sequential practice opens without a login code, at the stored position")
        program.click(SEQUENTIAL_PRACTICE)

        def opened():
            if login_code(program):
                raise Failure("the login code was asked for again: the login was not kept")
            return questions_shown(program, backend)

        wait_for(opened, "the question screen of sequential practice")
        program.settle()
        # One step forward from where the first run stopped: the stored position moves from 2 to 3 only if
        # the program came back to it.
        program.changes(lambda: program.key("Left"), "the next question")
        program.click(CLOSE_BUTTON)
        code = program.wait_closed()
        check(code == 0, f"the program ended with exit code {code} after its close button")
    except BaseException:
        program.save_picture("last")
        program.kill()
        raise

    record = progress_record(read_store(data_dir))
    check(record["practice"]["list"] == first_record["practice"]["list"],
          f"answers changed by the second run: {record['practice']['list']!r}")
    check(record["errorList"] == first_record["errorList"], f"wrong list changed: {record['errorList']!r}")
    check(record["practice"]["current"] == 3,
          f"position after one step from the kept one: {record['practice']['current']!r} (3 expected)")
    check(read_store(data_dir).get("userInfo") == first_user, "the login changed in the second run")


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--program", required=True)
    parser.add_argument("--backend", required=True)
    args = parser.parse_args()

    missing = sorted({package for tool, package in TOOLS.items() if not shutil.which(tool)})
    if missing:
        print(f"SKIP: the whole-program test needs {', '.join(missing)} (scripts/setup installs them)")
        return SKIP

    try:
        server = Xvfb()
    except Failure as failure:
        print(f"FAIL: {failure}")
        return 1
    try:
        return run_test(args)
    finally:
        server.stop()


def run_test(args):
    work = tempfile.mkdtemp(prefix="kelvatra-whole-program-")
    try:
        backend = Backend(args.backend, work, "whole-program-" + secrets.token_hex(8))
    except Failure as failure:
        print(f"FAIL: {failure} (its log: {work})")
        return 1
    data_dir = os.path.join(work, "data")
    try:
        record = first_run(args, backend, data_dir, work)
        second_run(args, backend, data_dir, work, record, read_store(data_dir).get("userInfo"))
    except Failure as failure:
        kept = os.path.abspath("whole_program_artifacts")
        shutil.rmtree(kept, ignore_errors=True)
        backend.stop()
        shutil.copytree(work, kept, ignore=shutil.ignore_patterns("backend"))
        print(f"FAIL: {failure}\n(pictures and logs kept in {kept})")
        return 1
    finally:
        backend.stop()
    shutil.rmtree(work, ignore_errors=True)
    log("passed")
    return 0


if __name__ == "__main__":
    sys.exit(main())
