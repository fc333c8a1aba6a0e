#!/usr/bin/env python3
"""Times rtf_text on an RTF list with large pictures that the text pane never shows.

  pictures.py [--build DIR] [--pictures N] [--side PIXELS] [--runs R] [--rtf-text PATH]...

Writes a list of entries with N (20) PNG pictures of SIDE x SIDE (5600) pixels
between them, then runs each rtf_text given (by default the build's) R (5)
times, alternating, and prints the median wall time and the peak memory of
each. Decoding every picture costs seconds and about SIDE*SIDE*4 bytes each;
measuring them costs next to nothing.
"""
import argparse
import os
import resource
import statistics
import struct
import subprocess
import sys
import tempfile
import time
import zlib


def png_bytes(side):
    # One colour: a few hundred kilobytes of PNG however large the picture.
    row = b"\x00" + bytes((40, 120, 200)) * side
    raw = row * side

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data) & 0xFFFFFFFF)

    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", struct.pack(">IIBBBBB", side, side, 8, 2, 0, 0, 0))
            + chunk(b"IDAT", zlib.compress(raw, 9)) + chunk(b"IEND", b""))


def document(pictures, side):
    hexdata = png_bytes(side).hex()
    lines = [hexdata[i:i + 128] for i in range(0, len(hexdata), 128)]
    picture = "{\\pict\\pngblip\\picw%d\\pich%d\n%s}" % (side, side, "\n".join(lines))
    body = "".join("entry %d\\par\n%s\\par\n" % (i, picture) for i in range(pictures))
    return "{\\rtf1\\ansi{\\fonttbl{\\f0 Helvetica;}}\\f0\n" + body + "last entry\\par\n}"


def run(program, path):
    start = time.perf_counter()
    subprocess.run([program, path], stdout=subprocess.DEVNULL, check=True)
    return time.perf_counter() - start


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--build", default="build")
    parser.add_argument("--pictures", type=int, default=20)
    parser.add_argument("--side", type=int, default=5600)
    parser.add_argument("--runs", type=int, default=5)
    parser.add_argument("--rtf-text", action="append", dest="programs")
    args = parser.parse_args()
    programs = args.programs or [os.path.join(args.build, "bench", "rtf_text", "rtf_text")]

    with tempfile.TemporaryDirectory() as folder:
        path = os.path.join(folder, "pictures.rtf")
        with open(path, "w") as out:
            out.write(document(args.pictures, args.side))
        print("%s: %d pictures of %d x %d, %.1f MB of RTF" % (
            path, args.pictures, args.side, args.side, os.path.getsize(path) / 1e6))
        times = {program: [] for program in programs}
        peaks = {}
        for _ in range(args.runs):
            for program in programs:
                times[program].append(run(program, path))
        # Peak memory: one more run each, in a fresh process that reports its child's peak.
        for program in programs:
            report = subprocess.run(
                [sys.executable, "-c",
                 "import resource, subprocess, sys\n"
                 "subprocess.run(sys.argv[1:], stdout=subprocess.DEVNULL)\n"
                 "print(resource.getrusage(resource.RUSAGE_CHILDREN).ru_maxrss)",
                 program, path], capture_output=True, text=True, check=True)
            peaks[program] = int(report.stdout.strip()) / 1024
        for program in programs:
            print("%-50s median %.2f s over %d runs, peak %.0f MB" % (
                program, statistics.median(times[program]), args.runs, peaks[program]))


if __name__ == "__main__":
    main()
