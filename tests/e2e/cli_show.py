#!/usr/bin/env python3
"""hygo-cli show: tables of a generated project in both languages, and its failures."""
import os
import subprocess
import sys
import tempfile

from make_project import project_bytes

cli = sys.argv[1]
failures = []


def run(args, lang_env="C", timeout=None):
    env = dict(os.environ, LC_ALL=lang_env, QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    return subprocess.run([cli, "show"] + args, capture_output=True, env=env, timeout=timeout)


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


with tempfile.TemporaryDirectory() as tmp:
    path = os.path.join(tmp, "site.hygo")
    with open(path, "wb") as f:
        f.write(project_bytes(4, 2, damaged=2))

    r = run([path])
    expect("default exit", r.returncode, 0)
    lines = r.stdout.decode().split("\n")
    expect("default rows", len(lines), 4)  # three valid records and the final line end
    expect("first row", lines[0], "2020.01.01\t08:00:00\t1\tPine\t-2.0\tBuilt-in\t\t25.0\t40.0")
    expect("damaged record skipped", [l.split("\t")[2] for l in lines[:3]], ["1", "2", "4"])

    r = run([path, "--lang", "ru", "--table", "grad"], "ru_RU.UTF-8")
    expect("ru grad exit", r.returncode, 0)
    expect("ru grad", r.stdout.decode().split("\n")[:2],
           ["01.01.2020\t08:00:00\t01\t-0,50\tВстроенный",
            "02.02.2021\t09:07:01\t02\t-0,13 (с обработкой)\tПланарный"])

    empty = os.path.join(tmp, "empty.hygo")
    with open(empty, "wb") as f:
        f.write(project_bytes(0, 0))
    r = run([empty])
    expect("empty table", (r.returncode, r.stdout), (0, b""))

    damaged = os.path.join(tmp, "damaged.hygo")
    with open(damaged, "wb") as f:
        f.write(project_bytes(4, 2)[:-30])
    r = run([damaged])
    expect("damaged exit", r.returncode, 1)
    expect("damaged message", r.stderr.decode().strip().split("\n")[0], "Project file is damaged.")

    # A FIFO named as the project is refused at once, not read until a writer comes.
    fifo = os.path.join(tmp, "fifo.hygo")
    os.mkfifo(fifo)
    try:
        r = run([fifo], timeout=20)
        expect("fifo", (r.returncode, r.stderr.decode().strip()),
               (1, f'"{fifo}" is not a regular file and cannot be a project'))
    except subprocess.TimeoutExpired:
        failures.append("fifo: hygo-cli show waits on a FIFO")
    r = run([os.path.join(tmp, "missing.hygo")])
    expect("missing exit", r.returncode, 1)
    expect("missing message", r.stderr.decode().startswith("Can't open project file."), True)

    for args in ([], ["--table"], ["--table", "x", path], [path, "--lang", "de"], [path, path], ["--bogus"]):
        expect(f"usage {args}", run(args).returncode, 2)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
