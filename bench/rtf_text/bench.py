#!/usr/bin/env python3
"""Generates RTF inputs and times rtf_text on them.

  bench.py [--build DIR] [--out DIR] [--size MB] [--runs N]

1. A document of about --size MB (10 by default): font, colour and style
   tables, paragraphs with \\'xx and \\uN escapes, nested groups and a PNG
   picture. rtf_text's wall time is compared with `unrtf --text` on the same
   file (target: at most a quarter of unrtf's time).
2. Scaling: the document and each hostile input at 1x and 4x; the time ratio
   4x/1x should stay at or below 4.4.
3. Limits: 64 styles that name each other used 250,000 times (1 MB) in under
   2 s; 4 MB of "{" with a peak resident memory under 300 MB; a style of
   1,000 \\tab words used through 160,000 \\s1 words (484 KB) in under 2 s,
   under 300 MB, and with no more bytes of text than of file.
Times are the best of --runs runs, output sent to /dev/null. unrtf runs in a
temporary folder, where it leaves the pictures it writes out.
"""
import argparse
import os
import random
import shutil
import struct
import subprocess
import sys
import tempfile
import time
import zlib


def png_bytes(width=16, height=16):
    raw = b"".join(b"\x00" + b"".join(bytes((x * 16 % 256, y * 16 % 256, 128)) for x in range(width))
                   for y in range(height))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", width, height, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw)) + chunk(b"IEND", b""))


WORDS = ("apple banana cherry delta echo foxtrot golf hotel india juliet kilo lima mike november "
         "oscar papa quebec romeo sierra tango uniform victor whiskey xray yankee zulu").split()


def document(target_bytes, seed=1):
    rnd = random.Random(seed)
    head = [r"{\rtf1\ansi\ansicpg1252\deff0",
            r"{\fonttbl{\f0\fswiss\fcharset0 Helvetica;}{\f1\froman\fcharset0 Times New Roman;}"
            r"{\f2\fnil\fcharset204 Cyrillic;}{\f3\fnil\fcharset128 MS Gothic;}}",
            r"{\colortbl;\red255\green0\blue0;\red0\green128\blue0;\red0\green0\blue255;}",
            r"{\stylesheet{\ql Normal;}{\s1\qc\b\fs32 Heading 1;}{\*\cs10 Default Paragraph Font;}}",
            r"{\info{\title Bench}{\author Orvanel}}",
            r"\paperw12240\paperh15840\margl1440\margr1440\uc1" "\n"]
    pic = png_bytes().hex()
    head.append(r"{\pict\pngblip\picw16\pich16 " + "\n".join(pic[i:i + 64] for i in range(0, len(pic), 64)) + "}\n")
    out = ["".join(head)]
    size = len(out[0])
    n = 0
    while size < target_bytes:
        n += 1
        words = [rnd.choice(WORDS) for _ in range(rnd.randint(6, 14))]
        kind = n % 8
        if kind == 0:
            para = r"\pard\s1\qc " + " ".join(words) + r"\par" + "\n"
        elif kind == 1:
            para = r"\pard\plain\f1\fs24 " + words[0] + r" {\b " + words[1] + r" {\i\cf1 " + words[2] + r"}} " + \
                   " ".join(words[3:]) + r" Caf\'e9 na\'efve\par" + "\n"
        elif kind == 2:
            para = r"\pard\ql\f0 " + " ".join(words) + r" \u8364?\u-10179?\u-8704? \u1046?\par" + "\n"
        elif kind == 3:
            para = r"{\pard\qr\f2 \'cf\'f0\'e8\'e2\'e5\'f2 " + " ".join(words) + r"\par}" + "\n"
        elif kind == 4:
            para = r"\pard{\f3 \'82\'a0\'82\'a2} " + " ".join(words) + r"{\*\bkmkstart b" + str(n) + r"}\par" + "\n"
        elif kind == 5:
            para = r"\pard\trowd\cellx2000\cellx4000 " + words[0] + r"\cell " + words[1] + r"\cell\row" + "\n"
        elif kind == 6:
            para = r"\pard " + " ".join(words) + r"\line " + words[0] + r"\tab\bullet\emdash\par" + "\n"
        else:
            para = r"\pard{\ul\cf3 " + " ".join(words) + r"}\~\_\-\{\}\\\par" + "\n"
        out.append(para)
        size += len(para)
    out.append("}\n")
    return "".join(out)


def nested_groups(count):
    return r"{\rtf1 " + "{" * count + "deep" + "}" * count + "}"


def unclosed_fields(count):
    return r"{\rtf1 a" + r"{\*\fldinst" * count + " b}"


def closed_fields(count):
    return r"{\rtf1 a" + r"{\*\fldinst x}" * count + "b}"


def text_run(count):
    return r"{\rtf1 " + ("abcdefghij" * (count // 10 + 1))[:count] + "}"


def stray_braces(count):
    return r"{\rtf1 " + "x}" * count + "}"


def info_groups(count):
    return r"{\rtf1 a" + r"{\info x}a" * count + "}"


def unicode_escapes(count):
    return r"{\rtf1\uc1 " + r"\u8364\'80" * count + "}"


def style_refs(count):
    return r"{\rtf1{\stylesheet{\s1\s2\b A;}{\s2\s1\i B;}}" + r"\s1 x" * count + "}"


def style_chain(uses=250_000, styles=64):
    # Each style names two others, so one use ran a tree of 1,024 words.
    sheet = "".join(r"{\s%d\s%d\s%d\b%d\i\fs%d Style %d;}" % (i, (i + 1) % styles, (i + 2) % styles, i % 2, 20 + i, i)
                    for i in range(styles))
    return r"{\rtf1{\stylesheet" + sheet + "}" + r"\s0 " * uses + "x}"


def style_text(uses=160_000, words=1_000):
    # A stylesheet entry full of words that make text, applied over and over:
    # were the text of a style put in at each use, 484 KB would load as 160
    # million tabs.
    return r"{\rtf1{\stylesheet{\s1" + r"\tab" * words + " Tabs;}}" + r"\s1" * uses + " x}"


def output_size(cmd):
    """Bytes a run writes to its standard output, counted as they come."""
    total = 0
    with subprocess.Popen(cmd, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL) as child:
        for block in iter(lambda: child.stdout.read(1 << 20), b""):
            total += len(block)
    return total


def open_braces(count):
    return "{" * count


def run_once(cmd, cwd=None):
    """Wall time and peak resident memory (MB) of one run.

    The peak comes from GNU time: a child forked from this script would carry
    the script's own peak (it holds the generated inputs) into its figure."""
    with tempfile.NamedTemporaryFile("r") as report:
        wrapped = ["/usr/bin/time", "-f", "%M", "-o", report.name] + cmd if os.path.exists("/usr/bin/time") else cmd
        start = time.perf_counter()
        with open(os.devnull, "wb") as sink:
            subprocess.run(wrapped, stdout=sink, stderr=subprocess.DEVNULL, cwd=cwd, check=False)
        elapsed = time.perf_counter() - start
        lines = report.read().split()
    return elapsed, (int(lines[-1]) / 1024 if lines and lines[-1].isdigit() else float("nan"))


def best_time(cmd, runs, cwd=None):
    return min(run_once(cmd, cwd)[0] for _ in range(runs))


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default=os.path.join(here, "..", "..", "build"))
    parser.add_argument("--out", default="/tmp/orvanel-rtf-bench")
    parser.add_argument("--size", type=float, default=10.0)
    parser.add_argument("--runs", type=int, default=3)
    args = parser.parse_args()
    tool = os.path.join(args.build, "bench", "rtf_text", "rtf_text")
    if not os.path.exists(tool):
        sys.exit(f"build rtf_text first: {tool} is missing")
    os.makedirs(args.out, exist_ok=True)

    def write(name, text):
        path = os.path.join(args.out, name)
        with open(path, "w", encoding="utf-8", newline="") as f:
            f.write(text)
        return path

    size = int(args.size * 1024 * 1024)
    doc = write("document.rtf", document(size))
    doc4 = write("document4.rtf", document(4 * size, seed=2))

    print(f"document: {os.path.getsize(doc) / 1e6:.1f} MB")
    ours = best_time([tool, doc], args.runs)
    if shutil.which("unrtf"):
        with tempfile.TemporaryDirectory() as scratch:
            theirs = best_time(["unrtf", "--text", doc], args.runs, cwd=scratch)
        print(f"  rtf_text {ours:.3f} s, unrtf --text {theirs:.3f} s, ratio {ours / theirs:.3f} "
              f"(target <= 0.25) {'OK' if ours / theirs <= 0.25 else 'MISSED'}")
    else:
        print(f"  rtf_text {ours:.3f} s (unrtf not installed)")

    print("scaling 4x/1x (target <= 4.4):")
    cases = [("document", doc, doc4)]
    hostile = [("nested groups", nested_groups, 100_000), ("unclosed fldinst groups", unclosed_fields, 100_000),
               ("closed fldinst groups", closed_fields, 100_000), ("text run", text_run, 12_500_000),
               ("stray braces", stray_braces, 1_000_000), ("info groups", info_groups, 100_000),
               ("unicode escapes", unicode_escapes, 500_000), ("style references", style_refs, 100_000)]
    for name, make, count in hostile:
        slug = name.replace(" ", "_")
        cases.append((name, write(slug + ".rtf", make(count)), write(slug + "4.rtf", make(4 * count))))
    worst = 0.0
    for name, one, four in cases:
        t1 = best_time([tool, one], args.runs)
        t4 = best_time([tool, four], args.runs)
        ratio = t4 / t1 if t1 > 0 else float("inf")
        worst = max(worst, ratio)
        print(f"  {name:26s} {os.path.getsize(one) / 1e6:7.2f} MB {t1:7.3f} s   "
              f"{os.path.getsize(four) / 1e6:7.2f} MB {t4:7.3f} s   x{ratio:.2f}")
    print(f"worst scaling x{worst:.2f} {'OK' if worst <= 4.4 else 'MISSED'}")

    print("limits:")
    chain = write("style_chain.rtf", style_chain())
    seconds = min(run_once([tool, chain])[0] for _ in range(args.runs))
    print(f"  style chain {os.path.getsize(chain) / 1e6:.2f} MB: {seconds:.3f} s (target < 2 s) "
          f"{'OK' if seconds < 2 else 'MISSED'}")
    braces = write("open_braces.rtf", open_braces(4 * 1024 * 1024))
    runs = [run_once([tool, braces]) for _ in range(args.runs)]
    peak = max(mb for _, mb in runs)
    seconds = min(t for t, _ in runs)
    print(f"  4 MB of '{{': {seconds:.3f} s, peak {peak:.0f} MB (target < 300 MB) {'OK' if peak < 300 else 'MISSED'}")
    styled = write("style_text.rtf", style_text())
    runs = [run_once([tool, styled]) for _ in range(args.runs)]
    peak = max(mb for _, mb in runs)
    seconds = min(t for t, _ in runs)
    size = os.path.getsize(styled)
    per_byte = output_size([tool, styled]) / size
    ok = seconds < 2 and peak < 300 and per_byte <= 1
    print(f"  style of 1,000 \\tab used 160,000 times {size / 1e3:.0f} KB: {seconds:.3f} s, peak {peak:.0f} MB, "
          f"{per_byte:.2f} bytes of text per byte (targets < 2 s, < 300 MB, <= 1) {'OK' if ok else 'MISSED'}")


if __name__ == "__main__":
    main()
