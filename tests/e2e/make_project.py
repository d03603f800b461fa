#!/usr/bin/env python3
"""Writes a HYGO-2 project file of generated records, for end-to-end tests and hand checks.

make_project.py OUT.hygo [--moisture N] [--calibration M] [--comment TEXT] [--damaged I]
Record i (from 0) is number i + 1; --damaged breaks the check word of moisture record I.
"""
import argparse
import struct

NAMES = [(b"\xd1\xee\xf1\xed\xe0", b"Pine"), (b"\xc1\xe5\xf0\xe5\xe7\xe0", b"Birch"),
         (b"\xc4\xf3\xe1", b"Oak"), (b"\xc1\xe5\xf2\xee\xed", b"Concrete")]


def shift_byte(s, byte):
    for bit in range(8):
        f = ((byte >> bit) ^ (s >> 15) ^ (s >> 11) ^ (s >> 8) ^ (s >> 6)) & 1
        s = ((s << 1) | f) & 0xFFFF
    return s


def record_check(first20):
    s = 0xAA55
    for b in first20:
        s = shift_byte(s, b)
    return s


def meter_record(i, calibration):
    body = struct.pack("<IBBBBBBBBBBhHH", i + 1, i % 60, (i * 7) % 60, 8 + i % 10, 1 + i % 28,
                       1 + i % 12, 20 + i % 5, i % 4, 6 if calibration else i % 4,
                       (i % 2) if calibration else i % 10, 1 + i % 4,
                       (i * 37) % 3000 - 50 if calibration else (i * 13) % 900 - 20,
                       40 if i % 3 == 0 else 0xFFFF, 0xFFFF if i % 2 else 25)
    return body + struct.pack("<H", record_check(body))


def project_bytes(moisture, calibration, comment=b"", damaged=-1):
    w = b""
    for i in range(moisture):
        r = meter_record(i, False)
        if i == damaged:
            r = r[:20] + bytes([r[20] ^ 0x55, r[21]])
        ru, en = NAMES[i % len(NAMES)]
        w += r + ru.ljust(20, b"\0") + en.ljust(20, b"\0")
    grad = b"".join(meter_record(i, True) for i in range(calibration))
    header = b"1.00" + struct.pack("<IIIB3x", len(comment), moisture, calibration, 0)
    return header + comment + w + grad


def main():
    p = argparse.ArgumentParser()
    p.add_argument("out")
    p.add_argument("--moisture", type=int, default=300)
    p.add_argument("--calibration", type=int, default=40)
    p.add_argument("--comment", default="")
    p.add_argument("--damaged", type=int, default=-1)
    a = p.parse_args()
    comment = b""
    if a.comment:
        comment = b"[Note]\r\nComment=" + a.comment.encode("cp1251").replace(b"\n", b"\x01") + b"\r\n"
    with open(a.out, "wb") as f:
        f.write(project_bytes(a.moisture, a.calibration, comment, a.damaged))


if __name__ == "__main__":
    main()
