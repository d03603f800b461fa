#!/usr/bin/env python3
"""hygo-cli export and stats on a project read from the virtual meter."""
import csv
import io
import json
import os
import statistics
import struct
import subprocess
import sys
import tempfile

from make_project import meter_record

cli, meter_library = sys.argv[1], sys.argv[2]
failures = []


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def run(args, lang_env="C"):
    env = dict(os.environ, LC_ALL=lang_env, QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    return subprocess.run([cli] + args, capture_output=True, env=env, timeout=120)


def record_key(record):
    number, second, minute, hour, day, month, year = struct.unpack("<IBBBBBB", record[:10])
    return "N%02d%02d%02d%02d%02d%02d%06d" % (year, month, day, hour, minute, second, number)


def add_comments(project, comments):
    """Puts record comments into the project's comment block, as the window stores them."""
    with open(project, "rb") as f:
        data = f.read()
    size = struct.unpack("<I", data[4:8])[0]
    block = data[20:20 + size] + b"[CommentW]\r\n"
    for key, text in comments.items():
        block += key.encode() + b"=" + text.encode("cp1251").replace(b"\n", b"\x01") + b"\r\n"
    with open(project, "wb") as f:
        f.write(data[:4] + struct.pack("<I", len(block)) + data[8:20] + block + data[20 + size:])


def read_csv(path, separator):
    with open(path, "rb") as f:
        raw = f.read()
    expect(f"BOM of {path}", raw[:3], b"\xef\xbb\xbf")
    return list(csv.reader(io.StringIO(raw[3:].decode("utf-8"), newline=""), delimiter=separator))


with tempfile.TemporaryDirectory() as tmp:
    records = [meter_record(i, False) for i in range(40)] + [meter_record(i, True) for i in range(5)]
    folder = os.path.join(tmp, "meter")
    os.makedirs(folder)
    with open(os.path.join(folder, "archive.bin"), "wb") as f:
        f.write(b"".join(records))
    with open(os.path.join(folder, "meter.ini"), "w") as f:
        f.write("[Meter]\nTimeoutMs=100\n")
    project = os.path.join(tmp, "site.hygo")
    env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen", HYGO_VIRTUAL_METER=folder)
    r = subprocess.run([cli, "read", project, "--usb-library", meter_library], capture_output=True, env=env,
                       timeout=120)
    expect("read", r.returncode, 0)
    tricky = 'wet "corner", 2;3\nsecond line'
    add_comments(project, {record_key(records[1]): tricky, record_key(records[3]): "сыро"})

    def shown_in(locale):
        """The table's cells as `show` prints them, the decimal separator being the locale's."""
        return [line.split("\t") for line in run(["show", project], locale).stdout.decode().splitlines()]

    shown = shown_in("C")
    expect("shown rows", len(shown), 40)
    out = os.path.join(tmp, "w.csv")
    for separator, extra, locale in ((",", [], "C"), (";", [], "ru_RU.UTF-8"), (";", ["--separator", ";"], "C")):
        r = run(["export", project, "--out", out] + extra, locale)
        expect(f"export {separator} {locale}", (r.returncode, r.stderr.decode()), (0, ""))
        rows = read_csv(out, separator)
        expect(f"heading {separator}", rows[0][:3] + rows[0][-1:], ["Date", "Time", "Number", "Comment"])
        expect(f"cells {separator} {locale}", [row[:9] for row in rows[1:]], shown_in(locale))
        expect(f"comments {separator}", [row[9] for row in rows[1:5]], ["", tricky, "", "сыро"])

    r = run(["export", project, "--out", out, "--rows", "2-4", "--lang", "ru", "--table", "w"])
    rows = read_csv(out, ",")
    expect("selected rows", ([row[2] for row in rows[1:]], rows[0][0], rows[1][9]), (["2", "3", "4"], "Дата", tricky))
    r = run(["export", project, "--out", out, "--table", "grad"])
    expect("calibration rows", len(read_csv(out, ",")), 6)

    # A failed export leaves the file that was there.
    with open(out, "rb") as f:
        before = f.read()
    for args, code in ((["--rows", "30-41"], 1), (["--rows", "5-2"], 2), (["--rows", "x"], 2), (["--separator", "|"], 2),
                       (["--table", "x"], 2), (["--lang", "de"], 2)):
        r = run(["export", project, "--out", out] + args)
        expect(f"refused {args}", r.returncode, code)
    with open(out, "rb") as f:
        expect("file kept", f.read(), before)
    expect("no --out", run(["export", project]).returncode, 2)
    expect("unwritable", run(["export", project, "--out", os.path.join(tmp, "no", "w.csv")]).returncode, 1)
    expect("no project", run(["export", os.path.join(tmp, "none.hygo"), "--out", out]).returncode, 1)

    # The figures agree with the cells the table shows.
    groups = {}
    for row in shown:
        groups.setdefault((row[3], row[5]), []).append(float(row[4]))
    r = run(["stats", project, "--json"])
    expect("stats exit", (r.returncode, r.stderr.decode()), (0, ""))
    got = {(s["material"], s["sensorType"]): s for s in json.loads(r.stdout)}
    expect("stats groups", sorted(got), sorted(groups))
    for key, values in groups.items():
        s = got.get(key, {})
        expect(f"stats {key}", (s.get("count"), s.get("min"), s.get("max"), round(s.get("mean", 0), 6)),
               (len(values), min(values), max(values), round(statistics.mean(values), 6)))
        if len(values) > 1:
            expect(f"stddev {key}", round(s["stddev"], 6), round(statistics.stdev(values), 6))
    r = run(["stats", project, "--lang", "ru"])
    lines = r.stdout.decode().splitlines()
    expect("stats table", (r.returncode, lines[0].split("\t")[0], len(lines)), (0, "Материал", len(groups) + 1))
    expect("stats usage", run(["stats", project, "--lang", "xx"]).returncode, 2)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
