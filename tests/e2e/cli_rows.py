#!/usr/bin/env python3
"""hygo-cli sort, delete and copy on a generated project: the saved order, the clipboard text, failures."""
import os
import subprocess
import sys
import tempfile

from make_project import project_bytes

cli = sys.argv[1]
failures = []


def run(command, args):
    env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    return subprocess.run([cli, command] + args, capture_output=True, env=env)


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def column(path, n, table="w"):
    r = run("show", [path, "--table", table])
    return [line.split("\t")[n] for line in r.stdout.decode().splitlines()]


with tempfile.TemporaryDirectory() as tmp:
    path = os.path.join(tmp, "site.hygo")
    with open(path, "wb") as f:
        f.write(project_bytes(8, 3))
    moisture = column(path, 4)

    r = run("sort", [path, "--column", "4"])
    expect("sort exit", r.returncode, 0)
    expect("sort status", r.stdout.decode(), 'The table is sorted by the column "Humidity, %"\n')
    expect("saved ascending", column(path, 4), sorted(moisture, key=float))

    r = run("sort", [path, "--column", "4", "--descending", "--rows", "2-4", "--lang", "ru"])
    expect("block exit", r.returncode, 0)
    expect("block status", r.stdout.decode(), 'Блок отсортирован по столбцу "Влажность, %"\n')
    ascending = sorted(moisture, key=float)
    expect("saved block", column(path, 4),
           ascending[:1] + sorted(ascending[1:4], key=float, reverse=True) + ascending[4:])

    r = run("sort", [path])
    expect("key status", r.stdout.decode(), 'The block is sorted by the columns "Date-Time-Number"\n')

    numbers = column(path, 2)
    r = run("delete", [path, "--rows", "2-3"])
    expect("delete exit", r.returncode, 0)
    expect("delete status", r.stdout.decode(), "The selected results deleted\n")
    expect("deleted", column(path, 2), numbers[:1] + numbers[3:])

    r = run("copy", [path, "--rows", "1-2"])
    shown = run("show", [path]).stdout.decode().splitlines()
    expect("copy exit", r.returncode, 0)
    expect("copy text", r.stdout, ("\r\n".join(shown[:2]) + "\r\n").encode())
    r = run("copy", [path, "--table", "grad"])
    expect("copy all lines", r.stdout.decode().count("\r\n"), 3)

    empty = os.path.join(tmp, "empty.hygo")
    with open(empty, "wb") as f:
        f.write(project_bytes(0, 0))
    r = run("copy", [empty])
    expect("copy empty", (r.returncode, r.stdout, r.stderr.decode().strip()), (1, b"", "No data to copy"))

    # Rows past the table are refused before anything changes, in the language asked for.
    before = open(path, "rb").read()
    for command, lang, said in (
            ("delete", "en", "hygo-cli delete: --rows: rows 6-9 are not in the table, which has 6"),
            ("sort", "ru", "hygo-cli sort: --rows: строк 6-9 нет в таблице, в ней строк: 6"),
            ("copy", "en", "hygo-cli copy: --rows: rows 6-9 are not in the table, which has 6")):
        r = run(command, [path, "--rows", "6-9"] + (["--lang", lang] if command != "delete" else []))
        expect(f"{command} rows past the table",
               (r.returncode, r.stderr.decode().splitlines()[0], r.stdout, open(path, "rb").read() == before),
               (2, said, b"", True))
    # A column that the table does not have, or an option given twice, is refused, not guessed at.
    for args, said in (
            (["--column", "99", "--lang", "ru"], "hygo-cli sort: --column: в этой таблице столбцы от 0 до 8, столбца 99 нет"),
            (["--table", "grad", "--column", "5"], "hygo-cli sort: --column wants a column from 0 to 4 of this table, not 5"),
            (["--rows", "1-2", "--rows", "5-6", "--lang", "ru"], "hygo-cli sort: параметр --rows задан больше одного раза")):
        r = run("sort", [path] + args)
        expect(f"sort {args}", (r.returncode, r.stderr.decode().splitlines()[0], open(path, "rb").read() == before),
               (2, said, True))
    for command, args in (("delete", [path]), ("delete", [path, "--rows", "3-2"]),
                          ("sort", [path, "--column", "x"]), ("sort", [path, "--rows", "0-2"]),
                          ("copy", [path, "--table", "z"]), ("sort", [path, "--descending", "yes"])):
        expect(f"usage {command} {args[1:]}", run(command, args).returncode, 2)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
