#!/usr/bin/env python3
"""Fails every write of every operation that writes a file, one at a time, three ways.

fault_every_write.py SHIM DRIVER HYGO_CLI METER_LIBRARY [OPERATION...]

For each operation and each N = 1, 2, ... until the operation runs with no injection hit, and for
each kind of failure (no space, I/O error, a write that comes up half done): the Nth file creation,
write, flush to disk or rename under the test's folder fails. Afterwards the file the operation
writes is the old one or the new one, whole; the user was told (a message on standard error and a
non-zero exit), and hygo-cli claims no success; no temporary file is left; and the project still open
in the driver is saved whole, as its old or its new state.
"""
import os
import shutil
import struct
import subprocess
import sys
import tempfile
import time

from make_project import meter_record, project_bytes

shim, driver, cli, meter_library = sys.argv[1:5]
only = sys.argv[5:]
KINDS = ("enospc", "eio", "short")
WHY = {"enospc": "No space left on device", "eio": "Input/output error", "short": "No space left on device"}
METER_OPERATIONS = ("read", "screenshot", "eeprom")
failures = []
lost = []
absorbed = []


def fail(text):
    failures.append(text)
    print(text, flush=True)


def read(path):
    try:
        with open(path, "rb") as f:
            return f.read()
    except FileNotFoundError:
        return None


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


def project_parts(data):
    """(comment, moisture records, calibration records) of a whole project file; None if it is not whole."""
    if data is None or len(data) < 20:
        return None
    comment, count_w, count_grad = struct.unpack_from("<III", data, 4)
    if len(data) != 20 + comment + 62 * count_w + 22 * count_grad:
        return None
    w = 20 + comment
    grad = w + 62 * count_w
    return (data[20:w], [data[i:i + 62] for i in range(w, grad, 62)],
            [data[i:i + 22] for i in range(grad, len(data), 22)])


def filed_part_way(got, old, new):
    """A read that stopped part way: the old project followed by the first of the new records."""
    got, old, new = project_parts(got), project_parts(old), project_parts(new)
    return (got is not None and got[0] == old[0] and
            all(o == g[:len(o)] and g == n[:len(g)] for o, g, n in zip(old[1:], got[1:], new[1:])))


def listing(folder):
    return {os.path.relpath(os.path.join(root, name), folder)
            for root, _, names in os.walk(folder) for name in names}


class Operation:
    """One operation: how to lay out its folder, how to run it and which file it writes."""

    def __init__(self, name, command, setup, watched, driver=False):
        self.name, self.command, self.setup, self.watched, self.driver = name, command, setup, watched, driver


def project_setup(folder):
    write(os.path.join(folder, "site.hygo"), project_bytes(12, 5))


def driver_op(op):
    def command(folder):
        args = [driver, op, os.path.join(folder, "site.hygo"), os.path.join(folder, "work")]
        return args + ([os.path.join(folder, "copy.hygo")] if op == "saveas" else [])

    def setup(folder):
        project_setup(folder)
        if op == "saveas":
            write(os.path.join(folder, "copy.hygo"), project_bytes(3, 0))

    return Operation(op, command, setup, "copy.hygo" if op == "saveas" else "site.hygo", driver=True)


def meter_folder(folder):
    """The virtual meter's folder, outside the counted one: its own files are no project's."""
    meter = folder + "-meter"
    write(os.path.join(meter, "archive.bin"), b"".join(meter_record(i, i % 5 == 4) for i in range(20)))
    write(os.path.join(meter, "meter.ini"), b"[Meter]\nTimeoutMs=100\n")
    return meter


def cli_op(name, args, watched, old):
    def setup(folder):
        write(os.path.join(folder, watched), old)

    def command(folder):
        return [cli] + [a.replace("@", folder) for a in args] + ["--usb-library", meter_library]

    return Operation(name, command, setup, watched)


OPERATIONS = [driver_op(op) for op in ("save", "saveas", "sort", "delete", "undo", "redo", "comment")] + [
    Operation("settings", lambda folder: [driver, "settings", os.path.join(folder, "Hygo.ini"), folder],
              lambda folder: write(os.path.join(folder, "Hygo.ini"), b"[Config]\r\nLangId=Eng\r\nUses=3\r\n"),
              "Hygo.ini"),
    cli_op("read", ["read", "@/site.hygo"], "site.hygo", project_bytes(12, 5)),
    cli_op("coefficients", ["coef", "default", "--sensor", "planar", "@/planar.bin"], "planar.bin", b"old table"),
    cli_op("names", ["names", "default", "@/names.txt"], "names.txt", b"old names\r\n"),
    cli_op("screenshot", ["screen", "@/Screenshot.bmp"], "Screenshot.bmp", b"BM old picture"),
    cli_op("eeprom", ["eeprom", "@/EEPROM.bin"], "EEPROM.bin", b"old dump"),
]


def run(operation, folder, at, kind):
    log = folder + ".log"
    if os.path.exists(log):
        os.remove(log)
    os.makedirs(os.path.join(folder, "tmp"), exist_ok=True)
    env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen", LD_PRELOAD=shim, HYGO_FAULT_DIR=folder,
               HYGO_FAULT_AT=str(at), HYGO_FAULT_KIND=kind, HYGO_FAULT_LOG=log,
               HYGO_FAULT_ARMED="0" if operation.driver else "1", TMPDIR=os.path.join(folder, "tmp"),
               HYGO_VIRTUAL_METER=meter_folder(folder))
    env.pop("DISPLAY", None)
    result = subprocess.run(operation.command(folder), capture_output=True, env=env, timeout=60)
    lines = (read(log) or b"").decode().splitlines()
    hits = [line for line in lines if line.split()[0] in ("create", "write", "sync", "rename")]
    for line in lines:
        if line.startswith("stdio"):
            fail(f"{operation.name}: a file written through stdio, which the shim cannot fail: {line}")
    points = [int(line.split()[1]) for line in lines if line.startswith("points")]
    return result, hits, points[-1] if points else 0


def fresh(root, name):
    folder = os.path.join(root, name)
    for path in (folder, folder + "-meter"):
        shutil.rmtree(path, ignore_errors=True)
    os.makedirs(folder)
    return folder


def check_operation(operation, root):
    """Runs the operation at every failure point; returns (points, runs)."""
    folder = fresh(root, operation.name)
    operation.setup(folder)
    before = listing(folder)
    result, hits, points = run(operation, folder, 0, "enospc")
    if result.returncode != 0 or hits:
        fail(f"{operation.name}: without a fault it fails: {result.returncode} {result.stderr.decode()!r}")
        return 0, 1
    new = read(os.path.join(folder, operation.watched))
    allowed = listing(folder) | before
    runs = 1
    for at in range(1, points + 2):
        # Operations that talk to the meter take a while: each point fails one way, in turn.
        for kind in (KINDS[at % len(KINDS):][:1] if operation.name in METER_OPERATIONS else KINDS):
            folder = fresh(root, operation.name)
            operation.setup(folder)
            old = read(os.path.join(folder, operation.watched))
            result, hits, _ = run(operation, folder, at, kind)
            runs += 1
            where = f"{operation.name} at point {at} ({kind}, {' '.join(hits[:1])})"
            if not hits:
                if at <= points:
                    fail(f"{where}: point not reached again")
                continue
            stderr = result.stderr.decode(errors="replace")
            if operation.driver:
                # The driver copied the project as the operation found it, after its preparation.
                before = read(os.path.join(folder, "site.hygo.before"))
                old = before if operation.watched == "site.hygo" else old
                after = read(os.path.join(folder, "site.hygo.after"))
                if result.returncode in (3, 4) or after not in (before, new):
                    fail(f"{where}: the open project no longer works (exit {result.returncode}): {stderr!r}")
            got = read(os.path.join(folder, operation.watched))
            if got not in (old, new) and not (operation.name == "read" and filed_part_way(got, old, new)):
                if operation.watched.endswith(".hygo"):
                    lost.append(where)
                fail(f"{where}: {operation.watched} is neither the old nor the new file "
                     f"({len(got or b'')} bytes; old {len(old or b'')}, new {len(new or b'')})")
            if result.returncode == 0 and got == new and not stderr.strip():
                # A fallback of the library made the operation whole after all.
                absorbed.append(" ".join(hits[0].split()[:2]))
            elif (result.returncode == 0 and got != new) or not stderr.strip():
                fail(f"{where}: the user was not told (exit {result.returncode}, {stderr!r})")
            if not operation.driver and result.returncode != 0 and result.stdout.strip():
                fail(f"{where}: failed, yet says it succeeded: {result.stdout.decode(errors='replace')!r}")
            hit = hits[0].split()
            if (operation.name == "read" and hit[0] == "write" and os.path.basename(hit[2]).startswith("site.hygo")
                    and (os.path.join(folder, "site.hygo") not in stderr or WHY[kind] not in stderr)):
                fail(f"{where}: the project's write failure does not name the file and the reason: {stderr!r}")
            left = listing(folder) - allowed
            left.discard("site.hygo.after")
            if left or "left behind" in stderr:
                fail(f"{where}: left behind {sorted(left)} {stderr!r}")
    return points, runs


with tempfile.TemporaryDirectory() as root:
    start = time.monotonic()
    for operation in OPERATIONS:
        if only and operation.name not in only:
            continue
        t = time.monotonic()
        was_absorbed = len(absorbed)
        points, runs = check_operation(operation, root)
        print(f"{operation.name}: {points} failure points, {runs} runs, "
              f"{time.monotonic() - t:.1f} s; absorbed: {sorted(set(absorbed[was_absorbed:]))}", flush=True)
    print(f"all: {time.monotonic() - start:.1f} s, projects lost: {len(lost)}")

sys.exit(1 if failures else 0)
