#!/usr/bin/env python3
"""hygo-cli watch: a station that reads the virtual meter each time it is plugged in."""
import os
import signal
import struct
import subprocess
import sys
import tempfile
import threading
import time

from make_project import meter_record

cli, meter_library, meter_tool = sys.argv[1], sys.argv[2], sys.argv[3]
failures = []
WAIT = 60  # seconds a condition may take on a loaded machine; the condition ends the wait


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def counts(project):
    with open(project, "rb") as f:
        return struct.unpack("<4sIII", f.read(16))[2:]


class Watch:
    """A running hygo-cli watch whose standard error is collected as it comes."""

    def __init__(self, folder, runtime, project, *args):
        env = dict(os.environ, LC_ALL="C", HYGO_VIRTUAL_METER=folder, XDG_RUNTIME_DIR=runtime)
        self.proc = subprocess.Popen([cli, "watch", project, "--usb-library", meter_library] + list(args),
                                     stdout=subprocess.PIPE, stderr=subprocess.PIPE, env=env,
                                     preexec_fn=lambda: signal.signal(signal.SIGINT, signal.SIG_DFL))
        self.errors = []
        self.reader = threading.Thread(target=self._read, daemon=True)
        self.reader.start()

    def _read(self):
        for line in self.proc.stderr:
            self.errors.append(line.decode())

    def until(self, condition):
        deadline = time.monotonic() + WAIT
        while not condition() and time.monotonic() < deadline:
            time.sleep(0.02)
        return condition()

    def waiting_count(self):
        return sum("Waiting for the meter" in line for line in self.errors)

    def finish(self):
        out, _ = self.proc.communicate(timeout=WAIT)
        self.reader.join(WAIT)
        return self.proc.returncode, out.decode()


def meter(folder, records, connected=False, extra=""):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "archive.bin"), "wb") as f:
        f.write(b"".join(records))
    with open(os.path.join(folder, "meter.ini"), "w") as f:
        f.write(f"[Meter]\nTimeoutMs=100\nConnected={'Y' if connected else 'N'}\n" + extra)


def plug(folder, connected=True):
    subprocess.run([meter_tool, "--plug" if connected else "--unplug", folder], check=True)


with tempfile.TemporaryDirectory() as tmp:
    runtime = os.path.join(tmp, "runtime")
    os.mkdir(runtime, 0o700)
    folder = os.path.join(tmp, "meter")
    project = os.path.join(tmp, "station.hygo")
    records = [meter_record(i, False) for i in range(5)]
    meter(folder, records)

    # Plugged in after the start: the project is made and gets the records.
    watch = Watch(folder, runtime, project, "--once")
    expect("waits", watch.until(lambda: watch.waiting_count() == 1), True)
    plug(folder)
    code, out = watch.finish()
    expect("once: exit", code, 0)
    expect("once: summary", out.count("added 5 + 0") == 1 and out[:2] == "20", True)
    expect("once: project", counts(project), (5, 0))

    # Already plugged in at the start, with two new records: only those are added.
    meter(folder, records + [meter_record(i, False) for i in range(5, 7)], connected=True)
    code, out = Watch(folder, runtime, project, "--once").finish()
    expect("again: exit", code, 0)
    expect("again: summary", "(7 + 0 records, added 2 + 0)" in out, True)
    expect("again: project", counts(project), (7, 0))

    # Without --once each plug-in is one read; SIGTERM during a slow read saves what was filed.
    slow = os.path.join(tmp, "slow.hygo")
    meter(folder, [meter_record(i, False) for i in range(400)], extra="LatencyMs=5\n")
    watch = Watch(folder, runtime, slow)
    expect("slow: waits", watch.until(lambda: watch.waiting_count() == 1), True)
    plug(folder)
    work = os.path.join(runtime, "hygo")

    def filing():
        for name in os.listdir(work) if os.path.isdir(work) else []:
            path = os.path.join(work, name, "TmpArchW.arch")
            if os.path.exists(path) and os.path.getsize(path) > 0:
                return True
        return False

    expect("slow: records come", watch.until(filing), True)
    watch.proc.send_signal(signal.SIGTERM)
    code, out = watch.finish()
    expect("slow: exit", code, 0)
    filed = counts(slow)[0] if os.path.exists(slow) else 0
    expect("slow: what was filed is saved", 0 < filed <= 400, True)
    expect("slow: no working folder left", [n for n in os.listdir(work) if not n.endswith(".lock")], [])

    # A file that is not a project: nothing is read into it, the station ends with 1.
    bad = os.path.join(tmp, "bad.hygo")
    with open(bad, "wb") as f:
        f.write(b"\x89PNG\r\n\x1a\n" + bytes(100))
    meter(folder, records, connected=True)
    code, _ = Watch(folder, runtime, bad, "--once").finish()
    expect("bad: exit", code, 1)
    with open(bad, "rb") as f:
        expect("bad: untouched", f.read(8), b"\x89PNG\r\n\x1a\n")

    # No USB library, no meter ever: said at once, exit 1, instead of waiting for ever.
    r = subprocess.run([cli, "watch", project, "--usb-library", os.path.join(tmp, "missing.so")],
                       capture_output=True, text=True, timeout=WAIT,
                       env=dict(os.environ, LC_ALL="C", XDG_RUNTIME_DIR=runtime))
    expect("no library", (r.returncode, "missing.so" in r.stderr), (1, True))

if failures:
    print("\n".join(failures))
    sys.exit(1)
