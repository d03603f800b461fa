#!/usr/bin/env python3
"""One writer per project: hygo-cli read, sort and delete lock the project for their whole run.

The other writer is a real second hygo-cli: a read that holds the lock while it waits for a meter
that is not plugged in, until the test plugs it in. Every wait here is for a condition (the lock
file, a line on a pipe, a process's end), never for a fixed time.
"""
import os
import subprocess
import sys
import tempfile
import threading
import time

from make_project import meter_record, project_bytes

cli, meter_library = sys.argv[1], sys.argv[2]
# Rounds of each of the two writers of the hammer.
rounds = int(sys.argv[3]) if len(sys.argv) > 3 else 100
failures = []


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def env_for(meter_folder=None, work=None):
    env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    if meter_folder:
        env["HYGO_VIRTUAL_METER"] = meter_folder
    if work:
        # Every place a working folder may be made, so that the test sees the project unpacked.
        env.update(TMPDIR=work, XDG_RUNTIME_DIR=work, XDG_CACHE_HOME=work)
    return env


def unpacked(work, calibration_bytes):
    """Whether a working folder under work holds the calibration table of the project, unpacked last."""
    for folder, _, files in os.walk(work):
        name = os.path.join(folder, "TmpArchGrad.arch")
        if "TmpArchGrad.arch" in files and os.path.getsize(name) == calibration_bytes:
            return True
    return False


def run(command, args):
    return subprocess.run([cli, command] + args, capture_output=True, env=env_for(), timeout=120)


def rows(project):
    r = run("show", [project])
    return r.stdout.decode().splitlines()


def wait_for(what, condition, limit=60):
    """Waits for a condition; the limit only ends a broken run."""
    end = time.monotonic() + limit
    while not condition():
        if time.monotonic() > end:
            raise SystemExit(f"gave up waiting for {what}")
        time.sleep(0.01)


def plug(folder, connected):
    with open(os.path.join(folder, "meter.ini"), "w") as f:
        f.write(f"[Meter]\nTimeoutMs=100\nConnected={'Y' if connected else 'N'}\n")


class HeldRead:
    """hygo-cli read on an unplugged meter: it holds the project's lock until plug_in()."""

    def __init__(self, folder, project, work=None):
        self.folder = folder
        plug(folder, False)
        self.process = subprocess.Popen(
            [cli, "read", project, "--wait", "120", "--usb-library", meter_library],
            stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env_for(folder, work))
        lock = os.path.join(os.path.dirname(project), "." + os.path.basename(project) + ".lock")
        wait_for("the read's lock", lambda: os.path.exists(lock) or self.process.poll() is not None)

    def finish(self):
        plug(self.folder, True)
        out, err = self.process.communicate(timeout=120)
        return self.process.returncode, out.decode(), err.decode()


def started(args):
    return subprocess.Popen([cli] + args, stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env_for())


with tempfile.TemporaryDirectory() as tmp:
    meter = os.path.join(tmp, "meter")
    os.makedirs(meter)
    with open(os.path.join(meter, "archive.bin"), "wb") as f:
        f.write(b"".join(meter_record(i, False) for i in range(20, 26)))
    project = os.path.join(tmp, "P.hygo")
    with open(project, "wb") as f:
        f.write(project_bytes(8, 2))
    before = rows(project)

    # While a read holds the project: writers are refused, naming it; readers go on.
    read = HeldRead(meter, project)
    holder = f"hygo-cli (process {read.process.pid} on "
    for command, args in (("delete", ["--rows", "1-1"]), ("sort", ["--column", "4"]), ("read", ["--virtual-meter"])):
        r = run(command, [project] + args)
        expect(f"{command} refused", r.returncode, 1)
        expect(f"{command} names the holder", holder in r.stderr.decode(), True)
        expect(f"{command} says why", "is being changed by" in r.stderr.decode(), True)
    r = run("sort", [project, "--lang", "ru"])
    expect("refused in Russian", "сейчас изменяет hygo-cli (процесс" in r.stderr.decode(), True)
    for command, args in (("show", []), ("copy", []), ("stats", []),
                          ("export", ["--out", os.path.join(tmp, "p.csv")])):
        expect(f"{command} reads meanwhile", run(command, [project] + args).returncode, 0)
    r = run("delete", [project, "--rows", "1-1", "--wait-lock", "1"])
    expect("a short wait ends in a refusal", r.returncode, 1)
    expect("the wait is said", "waiting for at most 1 s" in r.stderr.decode(), True)

    # A delete that waits runs once the read has saved: both changes are in the project.
    waiting = started(["delete", project, "--rows", "1-1", "--wait-lock", "60"])
    expect("the waiter says it waits", "waiting for at most 60 s" in waiting.stderr.readline().decode(), True)
    code, out, err = read.finish()
    expect("read exit", (code, err), (0, ""))
    waiting.wait(timeout=120)
    expect("waiting delete exit", waiting.returncode, 0)
    after = rows(project)
    expect("the read's records and the delete both kept", len(after), len(before) + 6 - 1)
    expect("the first row deleted", after[0], before[1])

    # Usage errors of --wait-lock, on the three writers; the readers do not take it.
    for command, args in (("delete", ["--rows", "1-1"]), ("sort", []), ("read", ["--virtual-meter"])):
        for bad in ("x", "-1", "86401", ""):
            r = run(command, [project] + args + ["--wait-lock", bad])
            expect(f"{command} --wait-lock {bad!r}", r.returncode, 2)
        expect(f"{command} names the option", "--wait-lock wants a number of seconds" in r.stderr.decode(), True)
    expect("show takes no --wait-lock", run("show", [project, "--wait-lock", "1"]).returncode, 2)

    # Another program writes the file while a read holds it: the read does not overwrite it.
    with open(os.path.join(meter, "archive.bin"), "wb") as f:
        f.write(b"".join(meter_record(i, False) for i in range(30, 33)))
    work = os.path.join(tmp, "work")
    os.makedirs(work, mode=0o700)
    read = HeldRead(meter, project, work)
    # The lock comes before the project is read: the change must come after.
    wait_for("the project unpacked", lambda: unpacked(work, 2 * 22) or read.process.poll() is not None)
    theirs = project_bytes(3, 0)
    with open(project, "wb") as f:
        f.write(theirs)
    code, out, err = read.finish()
    expect("changed behind the read's back: exit", code, 1)
    expect("changed behind the read's back: said", "was changed by another program" in err, True)
    with open(project, "rb") as f:
        expect("their file kept", f.read(), theirs)

    # Two writers at once, many rounds: each deletes the first row; none is lost.
    total = 2 * rounds + 5
    with open(project, "wb") as f:
        f.write(project_bytes(total, 0))
    before = rows(project)
    results = {"waits": 0, "codes": []}

    def writer():
        for _ in range(rounds):
            r = run("delete", [project, "--rows", "1-1", "--wait-lock", "60"])
            results["codes"].append(r.returncode)
            results["waits"] += "waiting for at most" in r.stderr.decode()

    start = time.monotonic()
    threads = [threading.Thread(target=writer) for _ in range(2)]
    for t in threads:
        t.start()
    for t in threads:
        t.join()
    elapsed = time.monotonic() - start
    expect("every delete done", set(results["codes"]), {0})
    expect("no deletion lost", rows(project), before[2 * rounds:])
    print(f"{2 * rounds} deletes from two processes in {elapsed:.1f} s "
          f"({1000 * elapsed / (2 * rounds):.0f} ms a round), {results['waits']} waited")

for failure in failures:
    print(failure)
sys.exit(1 if failures else 0)
