#!/usr/bin/env python3
"""The man page and the bash completion of hygo-cli against what the program says it takes: the same
commands, each command with the same options, and the same value lists (--table w|grad, --lang ru|en,
--sensor ...). The program's side comes from its --help, made from the one description of its commands.

cli_documented.py HYGO-CLI PACKAGING-FOLDER"""
import os
import re
import subprocess
import sys

cli, packaging = sys.argv[1:3]
failures = []


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def run(args):
    env = dict(os.environ, LC_ALL="C")
    r = subprocess.run([cli] + args, capture_output=True, env=env, text=True)
    expect(f"hygo-cli {' '.join(args)} exit", r.returncode, 0)
    return r.stdout


def section(text, start, end=None):
    """The part of text after the line `start`, up to the line `end` or a blank line."""
    rest = text.split(start + "\n", 1)[1] if start + "\n" in text else ""
    return rest.split(end + "\n", 1)[0] if end else rest.split("\n\n", 1)[0]


def synopsis_options(line):
    """{--option: its value name or ''} of a usage line, such as '[--table w|grad] [--json]'."""
    return {name: value for name, value in re.findall(r"(--[a-z][a-z-]*)(?: ([^-\s\[\]][^\s\[\]]*))?", line)}


def help_options(help_text):
    """{--option: value name or ''} of the Options section of a --help, the first column only."""
    found = re.findall(r"^  (?:-h, )?(--[a-z][a-z-]*)(?: <([^>]*)>| ([A-Z]\S*))?", section(help_text, "Options:"),
                       re.M)
    return {name: qt or plain for name, qt, plain in found}


# The program: the tool's options, and each command's usage line, options and word arguments.
tool_help = run(["--help"])
tool_options = help_options(tool_help)
commands = re.findall(r"^  ([a-z]+)  ", section(tool_help, "Commands:"), re.M)
options = {}
words = {}
for command in commands:
    text = run([command, "--help"])
    options[command] = help_options(text)
    usage = text.split("\n", 1)[0]
    expect(f"{command}: the usage line names the options of --help",
           synopsis_options(usage), {o: v for o, v in options[command].items() if o != "--help"})
    for argument in re.findall(r"^  (\S+)", section(text, "Arguments:"), re.M):
        if "|" in argument and "." not in argument:
            words[command] = argument.split("|")
expect("commands found", len(commands) > 0 and all(options.values()), True)

every = dict(tool_options)
for command in commands:
    for option, value in options[command].items():
        if option in every and every[option] != value and "|" in every[option] + value:
            failures.append(f"{option} takes {every[option]!r} in one command and {value!r} in {command}")
        every.setdefault(option, value)

# The man page: a COMMANDS entry per command with its usage, and an OPTIONS entry per shared option.
with open(os.path.join(packaging, "man", "hygo-cli.1"), encoding="utf-8") as f:
    man = re.sub(r"\\f[BIRP]", "", f.read().replace("\\-", "-"))
entries = dict(re.findall(r"^\.TP\n([a-z]+) (.*)$", section(man, ".SH COMMANDS", ".SH OPTIONS"), re.M))
expect("man page commands", sorted(entries), sorted(commands))
for command in commands:
    expect(f"man page: options of {command}", synopsis_options(entries.get(command, "")),
           {o: v for o, v in options[command].items() if o != "--help"})
described = {}
for header in re.findall(r"^\.TP\n(.*)$", section(man, ".SH OPTIONS", ".SH EXIT STATUS"), re.M):
    for option, value in re.findall(r'(--[a-z][a-z-]*)(?:\s+"\s*([^"]+)")?', header):
        described[option] = value
for option, value in described.items():
    expect(f"man page: {option} in OPTIONS", value, every.get(option, "(no such option)"))
expect("man page: the tool's options in OPTIONS", sorted(set(tool_options) - set(described)), [])
expect("man page: options that do not exist", sorted(set(re.findall(r"--[a-z][a-z-]*", man)) - set(every)), [])

# The completion: the command words, each command's options, and what it offers after an option.
with open(os.path.join(packaging, "bash-completion", "hygo-cli"), encoding="utf-8") as f:
    completion = f.read()
offered = re.search(r'local commands="([^"]*)"', completion)
expect("completion: commands", sorted(offered.group(1).split()) if offered else None, sorted(commands))
meter = re.search(r'local meter="([^"]*)"', completion)
for command, branch in [("", '""')] + [(c, c) for c in commands]:
    listed = re.search(rf'^\s+{branch}\) options="([^"]*)"', completion, re.M)
    got = listed.group(1).replace("$meter", meter.group(1) if meter else "").split() if listed else []
    want = options[command] if command else tool_options
    expect(f"completion: options of {command or 'hygo-cli'}", sorted(got), sorted(want))

value_arms = {}
prev_case = completion.split('case "$prev" in', 1)[1].split("esac", 1)[0]
for names, body in re.findall(r"^\s+(--[a-z][a-z| -]*)\) (.*)$", prev_case, re.M):
    listed = re.search(r'compgen -W "([^"]*)"', body)
    for option in names.replace("|", " ").split():
        value_arms[option] = listed.group(1).split() if listed else None
expect("completion: options that take a value", sorted(value_arms), sorted(o for o, v in every.items() if v))
for option, value in every.items():
    if option in value_arms and "|" in value:
        expect(f"completion: values of {option}", value_arms[option], value.split("|"))
    elif option in value_arms:
        expect(f"completion: {option} {value} offered as a list", value_arms[option], None)

command_case = completion.rsplit('case "$command" in', 1)[1]
for command, want in words.items():
    arm = re.search(rf"^\s+(?:[a-z]+ \| )*{command}(?: \| [a-z]+)*\)\n(.*?)(?:;;)", command_case, re.M | re.S)
    listed = re.search(r'compgen -W "([^"]*)"', arm.group(1)) if arm else None
    expect(f"completion: the words of {command}", listed.group(1).split() if listed else None, want)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
