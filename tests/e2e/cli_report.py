#!/usr/bin/env python3
"""hygo-cli report: a Russian PDF of 1,000 rows with embedded fonts, GIF pages that giflib reads
back, the plain text and saved report files, and the refusals."""
import ctypes
import ctypes.util
import glob
import os
import re
import subprocess
import sys
import tempfile

from make_project import project_bytes

cli = sys.argv[1]
failures = []


def run(args):
    env = dict(os.environ, LC_ALL="C", QT_QPA_PLATFORM="offscreen")
    env.pop("DISPLAY", None)
    return subprocess.run([cli, "report"] + args, capture_output=True, env=env)


def expect(name, got, want):
    if got != want:
        failures.append(f"{name}: got {got!r}, want {want!r}")


def tool(args):
    return subprocess.run(args, capture_output=True, check=True).stdout.decode()


class GifFile(ctypes.Structure):
    _fields_ = [("SWidth", ctypes.c_int), ("SHeight", ctypes.c_int), ("SColorResolution", ctypes.c_int),
                ("SBackGroundColor", ctypes.c_int), ("AspectByte", ctypes.c_ubyte),
                ("SColorMap", ctypes.c_void_p), ("ImageCount", ctypes.c_int)]


giflib = ctypes.CDLL(ctypes.util.find_library("gif") or "libgif.so.7")
giflib.DGifOpenFileName.restype = ctypes.POINTER(GifFile)
giflib.DGifOpenFileName.argtypes = [ctypes.c_char_p, ctypes.POINTER(ctypes.c_int)]
giflib.DGifSlurp.argtypes = [ctypes.POINTER(GifFile)]
giflib.DGifCloseFile.argtypes = [ctypes.POINTER(GifFile), ctypes.POINTER(ctypes.c_int)]


def gif_size(path):
    """Width, height and image count as giflib reads the whole file."""
    error = ctypes.c_int(0)
    gif = giflib.DGifOpenFileName(path.encode(), ctypes.byref(error))
    if not gif:
        return None
    ok = giflib.DGifSlurp(gif) == 1
    result = (gif.contents.SWidth, gif.contents.SHeight, gif.contents.ImageCount) if ok else None
    giflib.DGifCloseFile(gif, ctypes.byref(error))
    return result


with tempfile.TemporaryDirectory() as tmp:
    project = os.path.join(tmp, "Склад.hygo")
    with open(project, "wb") as f:
        f.write(project_bytes(1000, 12, b"[Note]\r\nComment=\xd1\xea\xeb\xe0\xe4 4\r\n"))

    pdf = os.path.join(tmp, "report.pdf")
    r = run([project, "--out", pdf, "--lang", "ru", "--project-comment"])
    expect("pdf exit", r.returncode, 0)
    expect("pdf status", r.stdout.decode().strip(), 'Сформирован отчет по проекту "Склад". Вкладка "Измерения влажности"')
    text = tool(["pdftotext", "-layout", pdf, "-"])
    pages = int([l for l in tool(["pdfinfo", pdf]).splitlines() if l.startswith("Pages:")][0].split()[1])
    expect("pdf title", "HYGO-2. Измеренные значения влажностей." in text, True)
    expect("pdf project description", "Склад 4" in text, True)
    expect("pdf heading", text.count("Дата") >= pages, True)
    expect("pdf material names", all(n in text for n in ("Сосна", "Береза", "Дуб", "Бетон")), True)
    expect("pdf first and last record", ("1" in text.split(), "1000" in text.split()), (True, True))
    expect("pdf footer", f"{pages} / {pages}" in text and f"1 / {pages}" in text, True)
    fonts = tool(["pdffonts", pdf]).splitlines()[2:]
    expect("pdf has fonts", len(fonts) > 0, True)
    expect("pdf fonts embedded", [f.split()[-5] for f in fonts], ["yes"] * len(fonts))

    gif = os.path.join(tmp, "page.gif")
    r = run([project, "--out", gif, "--rows", "1-20"])
    expect("one-page gif exit", r.returncode, 0)
    expect("one-page gif", gif_size(gif), (794, 1123, 1))
    r = run([project, "--out", gif, "--table", "grad", "--comments"])
    expect("grad gif exit", r.returncode, 0)
    expect("grad status", r.stdout.decode().strip(), 'Report made of project "Склад". Tab "Graduation mode"')

    multi = os.path.join(tmp, "pages.gif")
    r = run([project, "--out", multi, "--rows", "1-100"])
    expect("gif pages exit", r.returncode, 0)
    files = sorted(glob.glob(os.path.join(tmp, "pages_*.gif")))
    expect("gif pages", len(files) >= 3 and not os.path.exists(multi), True)
    expect("gif page sizes", {gif_size(f) for f in files}, {(794, 1123, 1)})

    txt = os.path.join(tmp, "report.txt")
    r = run([project, "--out", txt, "--lang", "ru", "--rows", "998-1000"])
    expect("text exit", r.returncode, 0)
    with open(txt, "rb") as f:
        lines = f.read().decode("utf-8").split("\n")
    expect("text title", lines[0].startswith("HYGO-2. Измеренные значения влажностей."), True)
    expect("text heading", lines[1].split("\t")[:3], ["Дата", "Время", "Номер"])
    expect("text rows", [l.split("\t")[2] for l in lines[2:5]], ["998", "999", "1000"])
    expect("text footer", lines[5], "1 / 1")

    # A description of 200 lines runs over several pages: the PDF holds every word the text has.
    long_project = os.path.join(tmp, "long.hygo")
    description = b"\x01".join(b"line %d of the description [B]" % i for i in range(1, 201))
    with open(long_project, "wb") as f:
        f.write(project_bytes(30, 0, b"[Note]\r\nComment=" + description + b"\r\n"))
    long_txt, long_pdf = os.path.join(tmp, "long.txt"), os.path.join(tmp, "long.pdf")
    expect("long text exit", run([long_project, "--out", long_txt, "--project-comment"]).returncode, 0)
    expect("long pdf exit", run([long_project, "--out", long_pdf, "--project-comment"]).returncode, 0)
    # pdftotext reads the footer "3 / 6" as "3/6". The title's date and time are those of each run,
    # which a minute's turn between the two runs would set apart.
    def words(text):
        return sorted(w for w in text.split() if not re.fullmatch(r"\d{4}\.\d\d\.\d\d,|\d{1,2}:\d\d", w))
    with open(long_txt, encoding="utf-8") as f:
        text_words = words(f.read().replace(" / ", "/"))
    pdf_text = tool(["pdftotext", long_pdf, "-"])
    pdf_words = words(pdf_text)
    expect("long description lines", [f"line {i} of the description [B]" in pdf_text for i in (1, 100, 200)],
           [True] * 3)
    expect("long pdf words", pdf_words, text_words)

    saved = os.path.join(tmp, "report.hygorep")
    r = run([project, "--out", saved, "--rows", "1-5"])
    expect("saved exit", r.returncode, 0)
    with open(saved, "rb") as f:
        expect("saved magic", f.read(8), b"HYGOREP\0")

    empty = os.path.join(tmp, "empty.hygo")
    with open(empty, "wb") as f:
        f.write(project_bytes(0, 0))
    r = run([empty, "--out", pdf])
    expect("empty project", (r.returncode, r.stderr.decode().strip().split("\n")[-1]), (1, "hygo-cli report: No data to report"))
    r = run([project, "--out", os.path.join(tmp, "no-folder", "r.pdf")])
    expect("unwritable", r.returncode, 1)
    # Rows past the table are refused as export and delete refuse them, not cut to the table.
    if os.path.exists(pdf):
        os.remove(pdf)
    for rows, lang, said in (("2000-2001", "en", "hygo-cli report: --rows: rows 2000-2001 are not in the table, which has 1000"),
                             ("990-1001", "ru", "hygo-cli report: --rows: строк 990-1001 нет в таблице, в ней строк: 1000")):
        r = run([project, "--out", pdf, "--rows", rows, "--lang", lang])
        said_first = [line for line in r.stderr.decode().splitlines() if line.startswith("hygo-cli report:")][:1]
        expect(f"rows {rows} past the table", (r.returncode, said_first, os.path.exists(pdf)), (2, [said], False))

    for args in ([project], [project, "--out", os.path.join(tmp, "r.png")], [project, "--out", pdf, "--rows", "5-3"],
                 [project, "--out", pdf, "--rows", "0-3"], [project, "--out", pdf, "--table", "x"],
                 [project, "--out", pdf, "--lang", "de"], [project, "--out"], ["--out", pdf]):
        expect(f"usage {args[1:]}", run(args).returncode, 2)

for f in failures:
    print(f)
sys.exit(1 if failures else 0)
