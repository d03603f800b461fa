#!/usr/bin/env python3
"""hygo-cli export and stats on a project read from the virtual meter."""
import csv
import io
import json
import os
import re
import statistics
import struct
import subprocess
import sys
import tempfile
from datetime import date, time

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


def record_fields(record):
    """What a record says: its number, day, time of day, value, extra readings and processing flag."""
    (number_, second, minute, hour, day, month, year, _sensor, _group, material, _average, value, aux2,
     aux1) = struct.unpack("<IBBBBBBBBBBhHH", record[:20])
    return {"number": number_, "date": date(2000 + year, month, day), "time": time(hour, minute, second),
            "value": value, "aux1": None if aux1 == 0xFFFF else aux1, "aux2": None if aux2 == 0xFFFF else aux2,
            "processed": material != 0}


def number(field, mark):
    """A CSV field as the number a spreadsheet of that decimal mark reads; None when empty, a string when no number."""
    if field == "":
        return None
    if not re.fullmatch(r"-?[0-9]+(" + re.escape(mark) + r"[0-9]+)?", field):
        return f"not a number with {mark!r}: {field!r}"
    return float(field.replace(mark, "."))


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

    def shown_in(locale, args=()):
        """The table's cells as `show` prints them, the decimal separator being the locale's."""
        return [line.split("\t") for line in run(["show", project, *args], locale).stdout.decode().splitlines()]

    moisture = {f["number"]: f for f in map(record_fields, records[:40])}
    calibration = {f["number"]: f for f in map(record_fields, records[40:])}
    out = os.path.join(tmp, "w.csv")
    grad_out = os.path.join(tmp, "g.csv")
    # The separator and decimal mark follow --lang or the separator given, never the locale.
    for extra, locale, separator, mark in (([], "C", ",", "."), ([], "ru_RU.UTF-8", ",", "."),
                                           (["--lang", "ru"], "C", ";", ","),
                                           (["--lang", "ru"], "en_US.UTF-8", ";", ","),
                                           (["--separator", ";"], "C", ";", ","),
                                           (["--separator", ",", "--lang", "ru"], "ru_RU.UTF-8", ",", ".")):
        case = f"{' '.join(extra) or 'default'} under {locale}"
        russian = "ru" in extra
        r = run(["export", project, "--out", out] + extra, locale)
        expect(f"export {case}", (r.returncode, r.stderr.decode()), (0, ""))
        rows = read_csv(out, separator)
        expect(f"heading {case}", rows[0][:3] + rows[0][7:],
               ["Дата", "Время", "Номер", "Доп. показание 1", "Доп. показание 2", "Комментарий"] if russian else
               ["Date", "Time", "Number", "Extra reading 1", "Extra reading 2", "Comment"])
        expect(f"rows {case}", sorted(int(row[2]) for row in rows[1:]), sorted(moisture))
        for row in rows[1:]:
            f = moisture.get(int(row[2]), {})
            expect(f"record {row[2]} {case}",
                   (date.fromisoformat(row[0]), time.fromisoformat(row[1]), number(row[4], mark),
                    number(row[7], mark), number(row[8], mark)),
                   (f["date"], f["time"], f["value"] / 10, f["aux1"], f["aux2"]))
        expect(f"comments {case}", [row[9] for row in rows[1:5]], ["", tricky, "", "сыро"])

        r = run(["export", project, "--out", grad_out, "--table", "grad"] + extra, locale)
        rows = read_csv(grad_out, separator)
        processing = "с обработкой" if russian else "with processing"
        expect(f"calibration heading {case}", rows[0][4], "Обработка" if russian else "Processing")
        expect(f"calibration rows {case}", sorted(int(row[2]) for row in rows[1:]), sorted(calibration))
        for row in rows[1:]:
            f = calibration.get(int(row[2]), {})
            expect(f"calibration record {row[2]} {case}",
                   (date.fromisoformat(row[0]), time.fromisoformat(row[1]), number(row[3], mark), row[4]),
                   (f["date"], f["time"], f["value"] / 100, processing if f["processed"] else ""))

    # The table's own dates and times when asked for.
    for lang in ("en", "ru"):
        r = run(["export", project, "--out", out, "--dates", "shown", "--lang", lang])
        expect(f"--dates shown --lang {lang}", [row[:2] for row in read_csv(out, ";" if lang == "ru" else ",")[1:]],
               [row[:2] for row in shown_in("C", ["--lang", lang])])

    shown = shown_in("C")
    expect("shown rows", len(shown), 40)
    r = run(["export", project, "--out", out, "--rows", "2-4", "--lang", "ru", "--table", "w"])
    rows = read_csv(out, ";")
    expect("selected rows", ([row[2] for row in rows[1:]], rows[0][0], rows[1][9]), (["2", "3", "4"], "Дата", tricky))

    # A failed export leaves the file that was there.
    with open(out, "rb") as f:
        before = f.read()
    for args, code in ((["--rows", "30-41"], 2), (["--rows", "5-2"], 2), (["--rows", "x"], 2), (["--separator", "|"], 2),
                       (["--dates", "local"], 2), (["--table", "x"], 2), (["--lang", "de"], 2)):
        r = run(["export", project, "--out", out] + args)
        expect(f"refused {args}", r.returncode, code)
    with open(out, "rb") as f:
        expect("file kept", f.read(), before)
    expect("no --out", run(["export", project]).returncode, 2)
    # Why the file could not be written is Qt's text, in the language asked for.
    missing_folder = os.path.join(tmp, "no", "w.csv")
    for lang, why in (("en", "No such file or directory"), ("ru", "Файл или каталог не существует")):
        r = run(["export", project, "--out", missing_folder, "--lang", lang])
        expect(f"unwritable {lang}", (r.returncode, r.stderr.decode()),
               (1, f"hygo-cli export: {missing_folder}: {why}\n"))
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
    # The statistics read the records as the CSV does: the same values and days per group.
    run(["export", project, "--out", out])
    exported = {}
    for row in read_csv(out, ",")[1:]:
        exported.setdefault((row[3], row[5]), []).append((number(row[4], "."), date.fromisoformat(row[0])))
    expect("stats and CSV groups", sorted(got), sorted(exported))
    for key, found in exported.items():
        s = got.get(key, {})
        values, days = [v for v, _ in found], [d for _, d in found]
        expect(f"stats and CSV {key}", (s.get("min"), s.get("max"), s.get("firstDate"), s.get("lastDate")),
               (min(values), max(values), min(days).isoformat(), max(days).isoformat()))
    r = run(["stats", project, "--lang", "ru"])
    lines = r.stdout.decode().splitlines()
    expect("stats table", (r.returncode, lines[0].split("\t")[0], len(lines)), (0, "Материал", len(groups) + 1))
    expect("stats usage", run(["stats", project, "--lang", "xx"]).returncode, 2)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
