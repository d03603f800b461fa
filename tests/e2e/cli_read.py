#!/usr/bin/env python3
"""hygo-cli read: the meter's archive into a project through the virtual meter."""
import os
import pty
import re
import signal
import struct
import subprocess
import sys
import tempfile
import threading

from make_project import meter_record, record_check

cli, meter_library = sys.argv[1], sys.argv[2]
failures = []


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def meter(folder, records, faults=""):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "archive.bin"), "wb") as f:
        f.write(b"".join(records))
    with open(os.path.join(folder, "meter.ini"), "w") as f:
        f.write("[Meter]\nTimeoutMs=100\n" + faults)
    return folder


def run(folder, args, lang_env="C"):
    env = dict(os.environ, LC_ALL=lang_env, QT_QPA_PLATFORM="offscreen", HYGO_VIRTUAL_METER=folder)
    env.pop("DISPLAY", None)
    return subprocess.run([cli, "read", "--usb-library", meter_library] + args, capture_output=True, env=env,
                          timeout=120)


def counts(project):
    """CountW and CountGrad of the project file's header."""
    with open(project, "rb") as f:
        return struct.unpack("<4sIII", f.read(16))[2:]


def stored_w(project):
    with open(project, "rb") as f:
        data = f.read()
    comment, count_w = struct.unpack("<II", data[4:12])
    start = 20 + comment
    return [data[start + 62 * i:start + 62 * i + 22] for i in range(count_w)]


def broken_check(record):
    return record[:20] + bytes([record[20] ^ 0x5A, record[21]])


with tempfile.TemporaryDirectory() as tmp:
    w = [meter_record(i, False) for i in range(12)]
    grad = [meter_record(i, True) for i in range(3)]
    # Empty slots with correct check words, so that only their numbers mark them.
    empty_slots = [struct.pack("<I", n) + w[0][4:20] for n in (0, 0xFFFFFFFF)]
    empty_slots = [s + struct.pack("<H", record_check(s)) for s in empty_slots]
    # Calibration group, but a material and readings that a moisture record could have.
    odd = bytearray(w[5][:20])
    odd[0:4] = struct.pack("<I", 900)
    odd[11] = 6
    odd = bytes(odd) + struct.pack("<H", record_check(bytes(odd)))
    # The last record is a second copy of w[3]: read, matched, not added.
    archive = w[:6] + [empty_slots[0], broken_check(w[6])] + w[6:] + grad + [empty_slots[1], odd, w[3]]
    folder = meter(os.path.join(tmp, "meter"), archive)
    project = os.path.join(tmp, "site.hygo")

    r = run(folder, [project])
    expect("first read exit", (r.returncode, r.stderr.decode()), (0, ""))
    expect("first summary", r.stdout.decode(), "Data from the device read (13 + 4 records, added 12 + 4)\n")
    expect("first counts", counts(project), (12, 4))
    expect("stored records in meter order", stored_w(project), w)
    shown = subprocess.run([cli, "show", project, "--table", "grad"], capture_output=True).stdout.decode()
    expect("calibration record by its group", [line.split("\t")[2] for line in shown.splitlines()],
           ["01", "02", "03", "900"])

    r = run(folder, [project, "--lang", "ru"], "ru_RU.UTF-8")
    expect("second read exit", r.returncode, 0)
    expect("second summary", r.stdout.decode(), "Данные из прибора считаны (13 + 4 записи, добавлено 0 + 0)\n")
    expect("second counts", counts(project), (12, 4))

    # A meter that stops answering at record 100 leaves the first 100 filed.
    many = [meter_record(i, False) for i in range(150)]
    folder = meter(os.path.join(tmp, "unplugged"), many, "[Faults]\nDisconnectAtRecord=100\n")
    project = os.path.join(tmp, "cut.hygo")
    r = run(folder, [project])
    expect("disconnect exit", r.returncode, 1)
    expect("disconnect message", r.stderr.decode().strip(), "Reading from the device did not complete")
    expect("disconnect counts", counts(project), (100, 0))
    expect("disconnect records", stored_w(project), many[:100])

    # Pulled out at record 100: its 151st transfer after the identify (3), header (3), names (42)
    # and stream header (2) exchanges. The first 100 are saved all the same.
    folder = meter(os.path.join(tmp, "pulled"), many, "[Faults]\nUnplugAtTransfer=151\n")
    project = os.path.join(tmp, "pulled.hygo")
    r = run(folder, [project])
    expect("pulled out exit", (r.returncode, r.stderr.decode().strip()),
           (1, "Reading from the device did not complete"))
    expect("pulled out records", (counts(project), stored_w(project)), ((100, 0), many[:100]))

    # An empty archive is a finished read with nothing in it.
    folder = meter(os.path.join(tmp, "empty"), [])
    r = run(folder, [os.path.join(tmp, "empty.hygo")])
    expect("empty archive", (r.returncode, r.stdout.decode()),
           (0, "Data from the device read (0 + 0 records, added 0 + 0)\n"))

    # No meter at all: why it was not found, in the language asked for, then the end of the wait.
    folder = meter(os.path.join(tmp, "absent"), w, "Connected=N\n")
    for lang, why, waited in (
            ("en", "The meter is not connected to USB or is switched off. Switch the meter on, connect it to USB "
                   "and restart the program.", "No meter found within 1 s"),
            ("ru", "Прибор не подключен к шине USB или выключен. Включите прибор, подключите его к шине USB и "
                   "перезапустите программу.", "Прибор не найден за 1 с")):
        r = run(folder, [os.path.join(tmp, "none.hygo"), "--wait", "1", "--lang", lang])
        expect(f"no meter exit {lang}", r.returncode, 1)
        expect(f"no meter message {lang}", r.stderr.decode().strip().splitlines()[-2:], [why, waited])
        # A first read that filed nothing leaves no empty project behind.
        expect(f"no meter, no project {lang}", os.path.exists(os.path.join(tmp, "none.hygo")), False)

    # A USB library that cannot be loaded is named with the loader's reason, at once, whatever the wait.
    library = os.path.join(tmp, "no-such-library.so")
    for lang, said in (("en", f"Can't load the USB library {library}: "),
                       ("ru", f"Не удалось загрузить библиотеку USB {library}: ")):
        r = subprocess.run([cli, "read", os.path.join(tmp, "nolib.hygo"), "--usb-library", library, "--lang", lang],
                           capture_output=True, timeout=30)
        lines = r.stderr.decode().strip().splitlines()
        expect(f"no library {lang}", (r.returncode, len(lines), lines[-1].startswith(said),
                                      "No such file or directory" in lines[-1], r.stdout),
               (1, 1, True, True, b""))
        expect(f"no library, no project {lang}", os.path.exists(os.path.join(tmp, "nolib.hygo")), False)

    # A meter without access rights: why it was not found, then the end of the wait.
    folder = meter(os.path.join(tmp, "denied"), w, "[Faults]\nOpenDenied=Y\n")
    r = run(folder, [os.path.join(tmp, "denied.hygo"), "--wait", "1"])
    lines = r.stderr.decode().strip().splitlines()
    expect("denied exit", r.returncode, 1)
    expect("denied says why", "no access rights" in lines[-2] and "udev" in lines[-2], True)
    expect("denied message", lines[-1], "No meter found within 1 s")

    # A refused archive: every text of the failed transaction, in order.
    folder = meter(os.path.join(tmp, "refused"), w, "HeaderCount=2501\n")
    r = run(folder, [os.path.join(tmp, "refused.hygo")])
    expect("refused", (r.returncode, r.stderr.decode().strip().splitlines()),
           (1, ["The number of entries exceeds the size of the archive",
                "Wrong version of the protocol, possibly an older version of programm"]))

    # A project that cannot be made says so, with its path.
    folder = meter(os.path.join(tmp, "meter"), w)
    missing = os.path.join(tmp, "no-such-folder", "site.hygo")
    r = run(folder, [missing])
    expect("missing folder exit", r.returncode, 1)
    expect("missing folder message", r.stderr.decode().startswith("Can not create file " + missing), True)

    for args in ([], ["--wait"], ["--wait", "x", project], [project, "--lang", "de"], [project, project],
                 ["--bogus"]):
        expect(f"usage {args}", run(folder, args).returncode, 2)



def interrupted_read(folder, project, tmpdir, sig, ready):
    """Starts a read with its standard error on a terminal (so that it draws its progress), sends `sig`
    once `ready` matches what it said, and returns its exit status and what it said."""
    env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen", HYGO_VIRTUAL_METER=folder, TMPDIR=tmpdir,
               XDG_RUNTIME_DIR=tmpdir)
    env.pop("DISPLAY", None)
    master, terminal = pty.openpty()
    # As a shell starts a command in the foreground: with the signals' default actions (a signal that
    # was ignored at the start stays ignored, as under nohup).
    p = subprocess.Popen([cli, "read", "--usb-library", meter_library, project], stdin=subprocess.DEVNULL,
                         stdout=subprocess.DEVNULL, stderr=terminal, env=env,
                         preexec_fn=lambda: [signal.signal(s, signal.SIG_DFL) for s in (signal.SIGINT, signal.SIGHUP)])
    os.close(terminal)
    said, seen = [], threading.Event()

    def listen():
        while True:
            try:
                chunk = os.read(master, 4096)
            except OSError:  # the program has ended
                break
            said.append(chunk)
            if re.search(ready, b"".join(said)):
                seen.set()
        seen.set()

    listener = threading.Thread(target=listen)
    listener.start()
    seen.wait()
    p.send_signal(sig)
    status = p.wait(timeout=120)
    listener.join()
    os.close(master)
    return status, b"".join(said).decode()


# A signal ends a read as Cancel does: what was filed is saved, the temporary folder goes, and the exit
# status says which signal it was.
with tempfile.TemporaryDirectory() as tmp:
    records = [meter_record(i, False) for i in range(400)]
    slow = meter(os.path.join(tmp, "slow"), records, "LatencyMs=20\n")
    for sig, status in ((signal.SIGTERM, 143), (signal.SIGINT, 130), (signal.SIGHUP, 129)):
        name = sig.name
        tmpdir = os.path.join(tmp, f"tmp-{sig}")
        os.makedirs(tmpdir, mode=0o700)
        project = os.path.join(tmp, f"site-{sig}.hygo")
        got, said = interrupted_read(slow, project, tmpdir, sig, rb"\] +([2-9][0-9])%")
        expect(f"{name}: exit status", got, status)
        expect(f"{name}: said", said.rstrip().splitlines()[-1].split("\x1b[K")[-1], f"Interrupted by {name}")
        # The per-user parent may stay; no working folder in it may.
        left = [os.path.relpath(os.path.join(top, d), tmpdir) for top, dirs, _ in os.walk(tmpdir) for d in dirs]
        expect(f"{name}: working folder left", [d for d in left if d != "hygo"], [])
        # The records filed before the signal, as the meter sent them.
        filed = counts(project)[0] if os.path.exists(project) else 0
        expect(f"{name}: records filed", (0 < filed < 400, stored_w(project) == records[:filed]), (True, True))

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
