#!/usr/bin/env python3
"""hygo-cli coef and names: the meter's material tables to and from their files, through the virtual meter."""
import os
import struct
import subprocess
import sys
import tempfile

cli, meter_library = sys.argv[1], sys.argv[2]
failures = []

HEADER = "Файл коэффициентов материалов HYGO-2. Materials coefficients file HYGO-2. ".encode("cp1251")
NAMES_HEADER = "Файл имен материалов HYGO-2. Materials names file HYGO-2.\r\n\r\n".encode("cp1251")
SENSORS = ["built-in", "planar", "volumetric", "sonde"]
FILE_NAMES = [b"Built-in", b"Planar", b"Volumetric", b"Sonde"]


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def meter(folder, ini=""):
    os.makedirs(folder, exist_ok=True)
    with open(os.path.join(folder, "meter.ini"), "w") as f:
        f.write("[Meter]\nTimeoutMs=100\n" + ini)
    return folder


def run(folder, args, lang_env="C"):
    env = dict(os.environ, LC_ALL=lang_env, QT_QPA_PLATFORM="offscreen", HYGO_VIRTUAL_METER=folder)
    env.pop("DISPLAY", None)
    return subprocess.run([cli] + args + ["--usb-library", meter_library], capture_output=True, env=env,
                          timeout=120)


def read(path):
    with open(path, "rb") as f:
        return f.read()


def write(path, data):
    with open(path, "wb") as f:
        f.write(data)


def f32(x):
    return struct.unpack("<f", struct.pack("<f", x))[0]


def name_field(text):
    data = text.encode("cp1251")[:19]
    return bytes([len(data)]) + data + bytes(19 - len(data))


with tempfile.TemporaryDirectory() as tmp:
    folder = meter(os.path.join(tmp, "meter"))

    # Coefficients: a table of each sensor type lands in the meter byte for byte and reads back equal.
    for t, sensor in enumerate(SENSORS):
        table = b"".join(struct.pack("<4f", t + i, -i / 1000.0, 1e-7 * i, 0.0) for i in range(85))
        source = os.path.join(tmp, f"in{t}.bin")
        write(source, HEADER + FILE_NAMES[t] + b"\0" + table)
        r = run(folder, ["coef", "write", "--sensor", sensor, source])
        expect(f"coef write {sensor}", (r.returncode, r.stderr.decode()), (0, ""))
        expect(f"coef in the meter {sensor}", read(os.path.join(folder, f"coef{t}.bin")), table)
        back = os.path.join(tmp, f"out{t}.bin")
        r = run(folder, ["coef", "read", "--sensor", sensor, back])
        expect(f"coef read {sensor}", r.returncode, 0)
        expect(f"coef read back {sensor}", read(back), read(source))

    # Defaults: the single-precision numbers nearest to the listed decimals, zeros for the new groups.
    default = os.path.join(tmp, "default.bin")
    r = run(folder, ["coef", "default", "--sensor", "built-in", default])
    data = read(default)
    expect("default exit", r.returncode, 0)
    expect("default size", len(data), 1443)
    table = data[83:]
    record = lambda r: struct.unpack_from("<4f", table, 16 * r)
    expect("default birch", record(0), tuple(f32(x) for x in (-0.0401, 0.00854, 0, 0)))
    expect("default porous concrete 400", record(15 + 6), tuple(f32(x) for x in (0.00419, 0.0135, -0.000238, 2e-6)))
    expect("default effective brick", record(28 + 2), tuple(f32(x) for x in (-0.0762, 0.00244, 0, 0)))
    expect("default new groups", table[720:], bytes(640))
    r = run(folder, ["coef", "default", "--sensor", "volumetric", default])
    record = lambda r: struct.unpack_from("<4f", read(default)[85:], 16 * r)
    expect("default volumetric pumice", record(31 + 8), tuple(f32(x) for x in (-0.112, 0.00601, -3.65e-5, 0)))

    # Refused files: nothing reaches the meter, the reason goes to standard error.
    before = read(os.path.join(folder, "coef1.bin"))
    r = run(folder, ["coef", "write", "--sensor", "planar", os.path.join(tmp, "in0.bin")])
    expect("other sensor", (r.returncode, r.stderr.decode().strip()),
           (1, "This file contains the data for other sensor types (Built-in)"))
    r = run(folder, ["coef", "write", "--sensor", "planar", os.path.join(tmp, "in0.bin"), "--lang", "ru"],
            "ru_RU.UTF-8")
    expect("other sensor in Russian", r.stderr.decode().strip(), "Файл содержит данные для другого типа датчика (Встроенный)")
    write(os.path.join(tmp, "short.bin"), read(os.path.join(tmp, "in1.bin"))[:1000])
    r = run(folder, ["coef", "write", "--sensor", "planar", os.path.join(tmp, "short.bin")])
    expect("short file", (r.returncode, r.stderr.decode().strip()), (1, "Error reading file"))
    expect("meter unchanged", read(os.path.join(folder, "coef1.bin")), before)

    # Names: a file with an empty cell and a comma inside a name goes in and comes back the same.
    lines = [f"{i + 1:02}: Материал {i}, Material {i}\r\n" for i in range(20)]
    lines[4] = "05: , \r\n"
    lines[7] = "08: Торф, сухой, Dry peat\r\n"
    aux = [f"{i + 1:02}: Доп. {i}, Aux {i}\r\n" for i in range(20)]
    names_text = NAMES_HEADER + "".join(lines).encode("cp1251") + b"\r\n" + "".join(aux).encode("cp1251") + b"\r\n"
    names_in = os.path.join(tmp, "names.txt")
    write(names_in, names_text)
    r = run(folder, ["names", "write", names_in])
    expect("names write", (r.returncode, r.stderr.decode()), (0, ""))
    stored = read(os.path.join(folder, "names.bin"))
    expect("names stored size", len(stored), 1600)
    expect("names entry 1", stored[0:40], name_field("Материал 0") + name_field("Material 0"))
    expect("names empty entry", stored[160:200], bytes(40))
    expect("names comma split", stored[280:320], name_field("Торф") + name_field("сухой, Dry peat"))
    expect("names aux 20", stored[1560:1600], name_field("Доп. 19") + name_field("Aux 19"))
    names_out = os.path.join(tmp, "back.txt")
    r = run(folder, ["names", "read", names_out])
    expect("names read", r.returncode, 0)
    expect("names read back", read(names_out), names_text)

    r = run(folder, ["names", "default", names_out])
    text = read(names_out).decode("cp1251")
    expect("names default", (r.returncode, text.splitlines()[2], text.splitlines()[-2]),
           (0, "01: Материал-01, Material-01", "20: Доп. материал-20, Aux. material-20"))

    bad = os.path.join(tmp, "bad.txt")
    write(bad, NAMES_HEADER + b"02: a, b\r\n")
    r = run(folder, ["names", "write", bad])
    expect("names invalid line", (r.returncode, r.stderr.decode()),
           (1, "The file contains invalid data. Line №3\n\n02: a, b\r\n\n"))
    expect("names unchanged", read(os.path.join(folder, "names.bin")), stored)

    # A file cut short would blank the names after it: refused, naming the file and its last line.
    short = os.path.join(tmp, "t.txt")
    write(short, b"".join(names_text.splitlines(keepends=True)[:12]))
    r = run(folder, ["names", "write", short])
    expect("names short file", (r.returncode, r.stderr.decode()),
           (1, f'The file "{short}" ends at line 12, before the names of all 40 materials.\n'))
    r = run(folder, ["names", "write", short, "--lang", "ru"], "ru_RU.UTF-8")
    expect("names short file in Russian", (r.returncode, r.stderr.decode()),
           (1, f'Файл "{short}" кончается на строке 12, а в нём должны быть названия всех 40 материалов.\n'))
    expect("names unchanged by a short file", read(os.path.join(folder, "names.bin")), stored)

    # A name longer than the meter keeps would be cut: refused, naming the line.
    long_name = os.path.join(tmp, "long.txt")
    lines = names_text.splitlines(keepends=True)
    lines[6] = "05: Глина, Clay with a very long name\r\n".encode("cp1251")
    write(long_name, b"".join(lines))
    r = run(folder, ["names", "write", long_name])
    expect("names too long", (r.returncode, r.stderr.decode()),
           (1, f'The file "{long_name}", line 7: a name is longer than the 19 characters that the device '
               "keeps.\n\n05: Глина, Clay with a very long name\n"))
    expect("names unchanged by a long name", read(os.path.join(folder, "names.bin")), stored)

    # No meter: the wait ends the search; a write that is not acknowledged fails.
    absent = meter(os.path.join(tmp, "absent"), "Connected=N\n")
    r = run(absent, ["names", "read", names_out, "--wait", "1"])
    expect("no meter", (r.returncode, r.stderr.decode().strip().splitlines()[-1]), (1, "No meter found within 1 s"))
    faulty = meter(os.path.join(tmp, "faulty"), "[Faults]\nWrongCoefAck=40\n")
    r = run(faulty, ["coef", "write", "--sensor", "sonde", os.path.join(tmp, "in3.bin")])
    expect("unacknowledged write", r.returncode, 1)
    expect("unacknowledged write says so", "40" in r.stderr.decode(), True)

    for args in (["coef"], ["coef", "read", default], ["coef", "read", "--sensor", "wood", default],
                 ["names", "copy", names_out], ["names", "read"], ["names", "read", "a", "b"],
                 ["names", "read", names_out, "--wait", "x"]):
        expect(f"usage {args}", run(folder, args).returncode, 2)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
