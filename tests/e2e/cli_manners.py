#!/usr/bin/env python3
"""Command-line manners of hygo-cli and hygo: --help of the tool and of every command, --version, usage
errors that say what was wrong (exit 2), and the bash completion and man page that list the same
commands and options as --help."""
import os
import re
import subprocess
import sys
import tempfile

cli, hygo, packaging = sys.argv[1:4]
failures = []


def run(program, args, cwd=None):
    env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    return subprocess.run([program] + args, capture_output=True, env=env, cwd=cwd, text=True)


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def read(path):
    with open(path, encoding="utf-8") as f:
        return f.read()


completion = read(os.path.join(packaging, "bash-completion", "hygo-cli"))
man = read(os.path.join(packaging, "man", "hygo-cli.1")).replace("\\-", "-")
meter_options = re.search(r'local meter="([^"]*)"', completion).group(1)

r = run(cli, ["--help"])
expect("tool help", (r.returncode, r.stdout.startswith("Usage: hygo-cli")), (0, True))
commands = re.findall(r"^  ([a-z]+)  ", r.stdout.split("Commands:")[1], re.M)
expect("commands listed", len(commands), 13)

for command in commands:
    r = run(cli, [command, "--help"])
    expect(f"{command} --help", (r.returncode, r.stdout.startswith(f"Usage: hygo-cli {command} ")), (0, True))
    options = set(re.findall(r"--[a-z-]+", r.stdout.split("Options:")[1]))
    branch = re.search(rf"^\s+{command}\) options=\"([^\"]*)\"", completion, re.M)
    completed = set(branch.group(1).replace("$meter", meter_options).split()) if branch else set()
    expect(f"{command} completion", sorted(options - completed), [])
    expect(f"{command} in the man page", f"\\fB{command}\\fR" in man, True)
    expect(f"{command} options in the man page", sorted(o for o in options if o not in man), [])

# What bash offers at the end of a command line.
completion_cases = [
    ("hygo-cli s", "show sort stats screen"),
    ("hygo-cli --usb-library x.so ex", "export"),
    ("hygo-cli sort x.hygo --d", "--descending"),
    ("hygo-cli show x.hygo --table ", "w grad"),
    ("hygo-cli coef ", "read write default"),
    ("hygo-cli coef read --sensor v", "volumetric"),
    ("hygo-cli names write --v", "--virtual-meter"),
]
script = f"source /usr/share/bash-completion/bash_completion; source '{packaging}/bash-completion/hygo-cli'\n"
for line, _ in completion_cases:
    words = line + ' ""' if line.endswith(" ") else line  # an empty word being completed
    script += ("COMP_WORDS=(" + words + "); COMP_CWORD=$((${#COMP_WORDS[@]}-1)); "
               'COMP_LINE="${COMP_WORDS[*]}"; COMP_POINT=${#COMP_LINE}; COMPREPLY=(); _hygo_cli; '
               'echo "${COMPREPLY[*]}"\n')
r = subprocess.run(["bash", "-c", script], capture_output=True, text=True)
expect("completion answers", (r.stdout.count("\n"), r.stderr), (len(completion_cases), ""))
for (line, want), got in zip(completion_cases, r.stdout.split("\n")):
    expect(f"completion of '{line}'", got, want)

for program, name in ((cli, "hygo-cli"), (hygo, "hygo")):
    r = run(program, ["--version"])
    expect(f"{name} --version", (r.returncode, r.stdout.startswith(f"{name} Version ")), (0, True))

usage_errors = [
    ([], "no command given"),
    (["--bogus"], "Unknown option 'bogus'"),
    (["frobnicate"], "unknown command 'frobnicate'"),
    (["--usb-library"], "--usb-library needs the path"),
    (["show"], "no project file"),
    (["show", "a.hygo", "b.hygo"], "unexpected argument 'b.hygo'"),
    (["show", "a.hygo", "--table"], "Missing value after '--table'"),
    (["show", "a.hygo", "--table", "x"], "--table wants w or grad, not 'x'"),
    (["show", "a.hygo", "--lang", "de"], "--lang wants ru or en, not 'de'"),
    (["sort", "a.hygo", "--rows", "5-2"], "--rows wants FIRST-LAST"),
    (["sort", "a.hygo", "--column", "first"], "--column wants a column number"),
    (["sort", "a.hygo", "--column", "99"], "--column wants a column from 0 to 8 of this table, not 99"),
    (["sort", "a.hygo", "--table", "grad", "--column", "5"], "--column wants a column from 0 to 4 of this table, not 5"),
    (["sort", "a.hygo", "--rows", "1-2", "--rows", "5-6"], "--rows is given more than once"),
    (["export", "a.hygo", "--out", "a.csv", "--out", "b.csv"], "--out is given more than once"),
    (["sort", "a.hygo", "--descending", "--descending"], "--descending is given more than once"),
    (["show", ""], "the file name is empty"),
    (["read", ""], "the file name is empty"),
    (["eeprom", ""], "the file name is empty"),
    (["delete", "a.hygo"], "no rows to delete"),
    (["export", "a.hygo"], "no output file"),
    (["export", "a.hygo", "--out", "a.csv", "--separator", "|"], "--separator wants , or ;"),
    (["report", "a.hygo", "--out", "a.doc"], "unknown report format"),
    (["read", "a.hygo", "--wait", "-1"], "--wait wants a number of seconds"),
    (["coef", "fetch", "f.bin"], "read, write or default expected, not 'fetch'"),
    (["coef", "read", "f.bin"], "--sensor expected"),
    (["names", "read"], "no file"),
    (["screen", "out.bmp", "--ink", "red"], "RRGGBB"),
    # Under --lang ru the problem is said in Russian, wherever --lang stands.
    (["show", "--lang", "ru"], "не задан файл проекта"),
    (["show", "a.hygo", "b.hygo", "--lang", "ru"], "лишний аргумент «b.hygo»"),
    (["show", "a.hygo", "--lang", "ru", "--table", "x"], "--table: допустимо w или grad, а не «x»"),
    (["sort", "a.hygo", "--rows", "5-2", "--lang", "ru"], "--rows: нужно ПЕРВАЯ-ПОСЛЕДНЯЯ"),
    (["sort", "a.hygo", "--column", "first", "--lang", "ru"], "--column: нужен номер столбца"),
    (["read", "a.hygo", "--wait", "-1", "--lang", "ru"], "--wait: нужно число секунд от 0 до 86400"),
    (["export", "a.hygo", "--lang", "ru"], "не задан выходной файл (--out)"),
    (["report", "a.hygo", "--out", "a.doc", "--lang", "ru"], "неизвестный формат отчета «a.doc»"),
    (["coef", "fetch", "f.bin", "--lang", "ru"], "ожидается read, write или default, а не «fetch»"),
    (["coef", "read", "f.bin", "--lang", "ru"], "не задан --sensor"),
    (["names", "read", "--lang", "ru"], "не задан файл"),
    (["screen", "out.bmp", "--ink", "red", "--lang", "ru"], "нужен цвет RRGGBB"),
]
with tempfile.TemporaryDirectory() as tmp:
    for args, said in usage_errors:
        r = run(cli, args, cwd=tmp)
        expect(f"usage {args}", (r.returncode, said in r.stderr, "Usage: hygo-cli" in r.stderr, r.stdout),
               (2, True, True, ""))
    expect("usage errors write nothing", os.listdir(tmp), [])

    # A name that is not UTF-8 decodes to another file's name ("site\uFFFD.hygo" here): refused, whatever
    # argument holds it, and neither file touched.
    bad = b"site\xe9.hygo"
    lookalike = os.path.join(tmp, "site\ufffd.hygo")
    with open(lookalike, "wb") as f:
        f.write(b"not touched")
    with open(os.path.join(tmp.encode(), bad), "wb") as f:
        f.write(b"not touched either")
    named = [
        ["show", bad], ["delete", bad, "--rows", "1-2"], ["read", bad, "--virtual-meter"],
        ["export", "site\ufffd.hygo", "--out", b"out\xe9.csv"], ["report", "site\ufffd.hygo", "--out", b"r\xe9.pdf"],
        ["coef", "read", "--sensor", "sonde", b"c\xe9.bin"], ["names", "write", bad], ["screen", b"s\xe9.bmp"],
        ["eeprom", b"e\xe9.bin"],
    ]
    for args in named:
        shown = [a for a in args if isinstance(a, bytes)][0].decode("ascii", "backslashreplace").replace("\\xe9", "\\xE9")
        r = run(cli, args, cwd=tmp)
        expect(f"not UTF-8 {args}", (r.returncode, f"the file name '{shown}' is not UTF-8" in r.stderr),
               (2, True))
    r = run(cli, ["show", bad, "--lang", "ru"], cwd=tmp)
    expect("not UTF-8 in Russian", (r.returncode, "имя файла «site\\xE9.hygo» не в кодировке UTF-8" in r.stderr),
           (2, True))
    r = run(cli, ["--usb-library", b"lib\xe9.so", "names", "read", "n.txt"], cwd=tmp)
    expect("not UTF-8 library", (r.returncode, "--usb-library: the file name 'lib\\xE9.so' is not UTF-8" in r.stderr),
           (2, True))
    expect("not UTF-8: nothing written", sorted(os.listdir(tmp.encode())), sorted([bad, os.fsencode(lookalike)[len(tmp) + 1:]]))
    with open(lookalike, "rb") as f:
        expect("not UTF-8: the lookalike untouched", f.read(), b"not touched")

    r = run(hygo, ["--help"])
    expect("hygo --help", (r.returncode, "--virtual-meter" in r.stdout), (0, True))
    for args, said in ((["--bogus"], "Unknown option 'bogus'"), (["a.hygo", "b.hygo"], "one project file")):
        r = run(hygo, args, cwd=tmp)
        expect(f"hygo usage {args}", (r.returncode, said in r.stderr), (2, True))

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
