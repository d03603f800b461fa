#!/usr/bin/env python3
"""hygo-cli screen and eeprom through the virtual meter: the saved picture's pixels, the dump's bytes."""
import os
import struct
import subprocess
import sys
import tempfile

cli, meter_library = sys.argv[1], sys.argv[2]
failures = []


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def meter(folder, files, ini=""):
    os.makedirs(folder, exist_ok=True)
    for name, data in files.items():
        with open(os.path.join(folder, name), "wb") as f:
            f.write(data)
    with open(os.path.join(folder, "meter.ini"), "w") as f:
        f.write("[Meter]\nTimeoutMs=100\n" + ini)
    return folder


def run(folder, command, args):
    env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen", HYGO_VIRTUAL_METER=folder)
    env.pop("DISPLAY", None)
    return subprocess.run([cli, command, "--usb-library", meter_library] + args, capture_output=True, env=env,
                          timeout=120)


def read_bmp(path):
    """(width, height, pixel(x, y) -> (r, g, b)) of an uncompressed 24- or 32-bit bitmap."""
    with open(path, "rb") as f:
        data = f.read()
    assert data[:2] == b"BM", "not a bitmap"
    offset, = struct.unpack_from("<I", data, 10)
    width, height, _, bits, compression = struct.unpack_from("<iiHHI", data, 18)
    assert bits in (24, 32) and compression in (0, 3), (bits, compression)
    stride = (width * bits // 8 + 3) & ~3
    bottom_up = height > 0
    height = abs(height)

    def pixel(x, y):
        row = height - 1 - y if bottom_up else y
        at = offset + row * stride + x * bits // 8
        b, g, r = data[at:at + 3]
        return r, g, b
    return width, height, pixel


def colour_word(r5, g5, b5):
    return struct.pack("<H", r5 << 10 | g5 << 5 | b5)


with tempfile.TemporaryDirectory() as tmp:
    # Monochrome: the first column's top pixel and the last column's bottom pixel are ink.
    mono = bytearray(1024)
    mono[0] = 0x01
    mono[1023] = 0x80
    folder = meter(os.path.join(tmp, "mono"), {"screen.bin": bytes(mono)})
    out = os.path.join(tmp, "mono.bmp")
    r = run(folder, "screen", [out, "--ink", "FF0000", "--background", "00FF00"])
    expect("mono exit", (r.returncode, r.stderr.decode()), (0, ""))
    width, height, pixel = read_bmp(out)
    expect("mono size", (width, height), (132, 68))
    ink, paper = (255, 0, 0), (0, 255, 0)
    expect("mono pixels", [pixel(x, y) for x, y in ((2, 2), (129, 65), (3, 2), (1, 1), (0, 0), (131, 67))],
           [ink, ink, paper, paper, ink, ink])

    r = run(folder, "screen", [out, "--double"])
    width, height, pixel = read_bmp(out)
    expect("mono double", (r.returncode, width, height, pixel(5, 5), pixel(6, 6)),
           (0, 264, 136, (31, 44, 37), (225, 234, 234)))

    png = os.path.join(tmp, "mono.png")
    r = run(folder, "screen", [png])
    with open(png, "rb") as f:
        expect("png by extension", (r.returncode, f.read(8)), (0, b"\x89PNG\r\n\x1a\n"))

    # Colour: the first pixel red, the second 0x0421, the last blue, the rest white.
    image = bytearray(colour_word(31, 31, 31) * (240 * 320))
    image[0:2] = colour_word(31, 0, 0)
    image[2:4] = colour_word(1, 1, 1)
    image[-2:] = colour_word(0, 0, 31)
    folder = meter(os.path.join(tmp, "colour"), {"screen.bin": bytes(image)})
    out = os.path.join(tmp, "colour.bmp")
    r = run(folder, "screen", [out])
    expect("colour exit", (r.returncode, r.stderr.decode()), (0, ""))
    width, height, pixel = read_bmp(out)
    expect("colour size", (width, height), (244, 324))
    expect("colour pixels", [pixel(x, y) for x, y in ((2, 2), (3, 2), (4, 2), (241, 321), (0, 0), (1, 1))],
           [(255, 0, 0), (8, 8, 8), (255, 255, 255), (0, 0, 255), (0, 0, 0), (255, 255, 255)])
    r = run(folder, "screen", [out, "--double"])
    width, height, pixel = read_bmp(out)
    expect("colour double", (r.returncode, width, height, pixel(4, 4), pixel(5, 5), pixel(6, 4)),
           (0, 488, 648, (255, 0, 0), (255, 0, 0), (8, 8, 8)))

    # A picture that cannot be written says so.
    r = run(folder, "screen", [os.path.join(tmp, "missing", "s.bmp")])
    expect("unwritable screen", (r.returncode, r.stderr.decode().strip()),
           (1, "Can't save file " + os.path.join(tmp, "missing", "s.bmp")))

    # A meter that announces an empty screen gives no picture.
    folder = meter(os.path.join(tmp, "blank"), {"screen.bin": b""}, "[Faults]\nScreenLength=0\n")
    r = run(folder, "screen", [os.path.join(tmp, "blank.bmp")])
    expect("empty screen", (r.returncode, r.stderr.decode().strip(), os.path.exists(os.path.join(tmp, "blank.bmp"))),
           (1, "The meter sent no screen image", False))

    # EEPROM: 16 blocks of 256 bytes, the file equal to the meter's memory.
    memory = bytes((i * 7 + i // 256) & 0xFF for i in range(4096))
    folder = meter(os.path.join(tmp, "eeprom"), {"eeprom.bin": memory}, "EepromBlockSize=256\n")
    dump = os.path.join(tmp, "EEPROM.bin")
    r = run(folder, "eeprom", [dump])
    expect("eeprom exit", (r.returncode, r.stdout.decode(), r.stderr.decode()),
           (0, "Reading the contents of EEPROM is complete\n", ""))
    with open(dump, "rb") as f:
        expect("eeprom bytes", f.read(), memory)

    # Cut off after 5 blocks: the earlier complete dump stays, the 5 blocks are kept beside it.
    folder = meter(os.path.join(tmp, "cut"), {"eeprom.bin": bytes(reversed(memory))},
                   "EepromBlockSize=256\n[Faults]\nDisconnectAtEepromBlock=5\n")
    r = run(folder, "eeprom", [dump])
    expect("cut exit", r.returncode, 1)
    expect("cut says so", r.stderr.decode().strip().splitlines()[-1],
           "Reading the EEPROM broke off: 5 of 16 blocks received; they are kept in "
           + os.path.join(tmp, "EEPROM.partial.bin"))
    with open(dump, "rb") as f:
        expect("earlier dump kept", f.read(), memory)
    with open(os.path.join(tmp, "EEPROM.partial.bin"), "rb") as f:
        expect("partial dump", f.read(), bytes(reversed(memory))[:5 * 256])
    expect("no temporary file left", sorted(n for n in os.listdir(tmp) if n.startswith("EEPROM")),
           ["EEPROM.bin", "EEPROM.partial.bin"])

    # A dump that cannot be stored names the file and the reason, and fails.
    unwritable = os.path.join(tmp, "missing", "EEPROM.bin")
    r = run(meter(os.path.join(tmp, "eeprom"), {"eeprom.bin": memory}, "EepromBlockSize=256\n"), "eeprom",
            [unwritable])
    expect("unwritable eeprom", (r.returncode, r.stdout, r.stderr.decode().strip().splitlines()[-1]),
           (1, b"", f"Can't save file {unwritable}: No such file or directory"))

    # No meter: the wait ends the search.
    folder = meter(os.path.join(tmp, "absent"), {}, "Connected=N\n")
    for command, target in (("screen", "none.bmp"), ("eeprom", "none.bin")):
        r = run(folder, command, [os.path.join(tmp, target), "--wait", "1"])
        expect(f"{command} no meter", (r.returncode, r.stderr.decode().strip().splitlines()[-1]),
               (1, "No meter found within 1 s"))

    for command, args in (("screen", []), ("screen", ["a.bmp", "--ink", "red"]), ("screen", ["a.bmp", "b.bmp"]),
                          ("screen", ["a.bmp", "--background", "12345"]), ("eeprom", []),
                          ("eeprom", ["a.bin", "--double"]), ("eeprom", ["a.bin", "--wait", "x"])):
        expect(f"usage {command} {args}", run(folder, command, args).returncode, 2)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
