#!/usr/bin/env python3
"""Kills a saving hygo-cli at every write and after many delays; the project must survive whole.

fault_killed_mid_save.py SHIM HYGO_CLI METER_LIBRARY

`hygo-cli sort` on a big project and `hygo-cli read` into a project are killed (SIGKILL) at each file
creation, write, flush to disk and rename under the test's folder, through the preloaded library,
and from outside after delays spread over the command's run. Each time the project file must be
byte for byte the old or the new version, and open.
"""
import os
import shutil
import signal
import subprocess
import sys
import tempfile
import time

from make_project import meter_record, project_bytes

shim, cli, meter_library = sys.argv[1:4]
failures = []
kill_points = 0
damaged = 0


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(data)


class Command:
    def __init__(self, name, args, project, meter_records=0, delays=40):
        self.name, self.args, self.project, self.meter_records = name, args, project, meter_records
        self.delays = delays

    def prepare(self, folder):
        shutil.rmtree(folder, ignore_errors=True)
        os.makedirs(os.path.join(folder, "tmp"))
        write(os.path.join(folder, "site.hygo"), self.project)
        meter = folder + "-meter"
        write(os.path.join(meter, "archive.bin"), b"".join(meter_record(i, False) for i in range(self.meter_records)))
        write(os.path.join(meter, "meter.ini"), b"[Meter]\nTimeoutMs=100\n")
        env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen", TMPDIR=os.path.join(folder, "tmp"),
                   HYGO_VIRTUAL_METER=meter, HYGO_FAULT_DIR=folder, HYGO_FAULT_LOG=folder + ".log")
        env.pop("DISPLAY", None)
        return [cli] + self.args + [os.path.join(folder, "site.hygo"), "--usb-library", meter_library], env


def check(command, folder, new, how):
    global kill_points, damaged
    kill_points += 1
    project = os.path.join(folder, "site.hygo")
    got = read(project)
    if got not in (command.project, new):
        damaged += 1
        failures.append(f"{command.name} killed {how}: the project is neither the old nor the new file")
        return
    shown = subprocess.run([cli, "show", project], capture_output=True, timeout=60)
    if shown.returncode != 0:
        damaged += 1
        failures.append(f"{command.name} killed {how}: the project does not open: {shown.stderr!r}")


def points_of(folder):
    lines = read(folder + ".log").decode().splitlines()
    return int([line for line in lines if line.startswith("points")][-1].split()[1])


def run_command(command, root):
    folder = os.path.join(root, command.name)
    args, env = command.prepare(folder)
    start = time.monotonic()
    done = subprocess.run(args, capture_output=True, env=dict(env, LD_PRELOAD=shim, HYGO_FAULT_AT="0"), timeout=120)
    took = time.monotonic() - start
    if done.returncode != 0:
        failures.append(f"{command.name} fails without a kill: {done.stderr!r}")
        return
    new = read(os.path.join(folder, "site.hygo"))
    points = points_of(folder)

    # At every write, through the shim.
    for at in range(1, points + 1):
        args, env = command.prepare(folder)
        r = subprocess.run(args, capture_output=True, env=dict(env, LD_PRELOAD=shim, HYGO_FAULT_AT=str(at),
                                                               HYGO_FAULT_KIND="kill"), timeout=120)
        if r.returncode != -signal.SIGKILL:
            failures.append(f"{command.name}: not killed at point {at}")
            continue
        check(command, folder, new, f"at write point {at}")

    # From outside, after delays spread over a run (the program start included).
    for i in range(command.delays):
        args, env = command.prepare(folder)
        p = subprocess.Popen(args, stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL, env=env)
        delay = took * (i + 0.5) / command.delays
        time.sleep(delay)
        p.send_signal(signal.SIGKILL)
        p.wait()
        check(command, folder, new, f"after {delay:.3f} s")
    print(f"{command.name}: {points} write points and {command.delays} delays, one run {took:.2f} s", flush=True)


with tempfile.TemporaryDirectory() as root:
    start = time.monotonic()
    run_command(Command("sort", ["sort"], project_bytes(5000, 300, b"[Note]\r\nComment=site\r\n")), root)
    run_command(Command("read", ["read"], project_bytes(20, 5), meter_records=40, delays=20), root)
    print(f"kill points: {kill_points}, damaged files: {damaged}, {time.monotonic() - start:.1f} s")

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
