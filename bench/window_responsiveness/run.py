#!/usr/bin/python3
"""How long the real window stops answering after each command on a big list.

Starts Xvfb, the openbox window manager and the real program (in a throw-away
home, so no user data is touched), drives it only through X11 (XTest keys and
clicks, the X11 clipboard owned by xclip, files through the open panel) and
measures, from the command's key or click until 30 s after the command has
returned:
  - "unanswering": the time the window does not answer _NET_WM_PING. A ping is
    sent to the window every 10 ms; Qt answers it from its event loop, so a
    ping waiting more than 50 ms marks the whole wait as unanswered.
  The table gives the sum, then in brackets the command's own stretch (from
  its key to its first answer), the longest stretch, and the longest busy
  period (stretches joined where the window answered for under 50 ms between
  them, as it does between the steps of a deferred layout).
  - whether the busy cursor shows for every busy period over 0.5 s: the
    cursor the X server displays over the window is read through XFixes each
    time it changes and named by comparing its picture with the wait cursor
    loaded the way Qt loads it (cursor theme, then the core cursor font).
  - for "keystroke", the time from a key press at the top (and at the end) of
    the pane to the window's next repaint (an XDamage report wider than the
    caret).
Each is set against the engine's sort of the same list (bench/sort_file, the
median of three runs timed right after the case, so that both meet the same
load on a shared machine).
A window that does not answer for --limit seconds is killed and reported as
"did not answer within N s"; the next case starts a fresh program.

  bench/window_responsiveness/run.py                  every command, 100,000 and 1,000,000
                                                      lines, three contents, two fonts
  bench/window_responsiveness/run.py --quick          100,000 lines, random, default font
  bench/window_responsiveness/run.py --lines 1000000 --contents sorted,random \\
      --commands paste,ascending --fonts default      a chosen part
  bench/window_responsiveness/run.py clipboard        ten pastes of 1,000,000 entries from an X11
                                                      clipboard that xclip owns, each until the
                                                      window answers, against the engine and
                                                      against `xclip -o` alone

Options: --build DIR (default build), --data DIR (generated lists, default
build/window_responsiveness_data), --after S (30), --limit S (60), --settle S
(quiet time after filling a pane, 6), --out FILE (a TSV copy of the table).
Needs Xvfb, openbox, xclip, xdotool and python3-xlib (scripts/install-deps.sh).

Contents: "random" is bench/sort_file/generate_list.py's list (mixed case,
accents, articles, numbers); "sorted" is exactly the program's own ascending
output of it (sort_file with the stored defaults), "reverse" its descending
output. Fonts: "default" is Qt's default desktop font (Sans Serif 9 pt);
"11" is an 11 pt desktop font set the way a desktop sets it, through Qt's
KDE platform theme reading the font from kdeglobals in the program's
XDG_CONFIG_HOME (QT_QPA_PLATFORMTHEME=kde, KDE_SESSION_VERSION=5).
"""
import argparse
import os
import shutil
import signal
import statistics
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import xsession  # noqa: E402
from xsession import now  # noqa: E402

HERE = os.path.dirname(os.path.abspath(__file__))
ROOT = os.path.abspath(os.path.join(HERE, "..", ".."))

COMMANDS = ["paste", "load", "ascending", "descending", "nosort", "paste-over", "load-over", "show-saved",
            "sort-again", "keystroke"]

# Where things are in the window's content, which the layout gives in pixels
# at the opening size for every font: (x, y) from the content's top-left.
UNSORTED_PANE = (258, 280)
UNSORTED_PANE_TOP = (120, 80)
SORTED_LIST_TAB = (155, 17)
FIRST_SAVED_LIST = (200, 100)
SORT_LIST_AGAIN = (201, 608)
CONTENT_HEIGHT = 651
# The toolbar items, in order; their place depends on the font, so it is read
# from the window's picture.
TOOLBAR = ["loadlist", "saveunsortedlist", "ascendingsort", "nosort", "descendingsort"]

# Core cursor font glyphs: Qt's fallback when no cursor theme has the shape.
XC_WATCH, XC_LEFT_PTR, XC_XTERM = 150, 68, 152


def log(*parts):
    print(*parts, file=sys.stderr, flush=True)


# Lists and the engine ----------------------------------------------------

class Lists:
    def __init__(self, data, build):
        self.data = data
        self.sort_file = os.path.join(build, "bench", "sort_file", "sort_file")
        if not os.access(self.sort_file, os.X_OK):
            sys.exit("sort_file is not built: cmake --build %s --target sort_file" % build)
        os.makedirs(data, exist_ok=True)

    def path(self, content, lines):
        name = os.path.join(self.data, "%s_%d.txt" % (content, lines))
        if os.path.exists(name):
            return name
        temporary = name + ".part"
        if content in ("random", "other"):
            seed = "20261214" if content == "random" else "7"
            subprocess.run([sys.executable, os.path.join(ROOT, "bench", "sort_file", "generate_list.py"),
                            str(lines), temporary, seed], check=True)
        else:
            mode = "ascending" if content == "sorted" else "descending"
            with open(temporary, "wb") as out:
                subprocess.run([self.sort_file, "--mode=" + mode, self.path("random", lines)], stdout=out,
                               stderr=subprocess.DEVNULL, check=True)
        os.replace(temporary, name)
        return name

    def engine(self, content, lines, runs=3):
        """Median wall time of the engine's ascending sort of that list, now."""
        times = []
        for _ in range(runs):
            start = now()
            subprocess.run([self.sort_file, self.path(content, lines)], stdout=subprocess.DEVNULL,
                           stderr=subprocess.DEVNULL, check=True)
            times.append(now() - start)
        return statistics.median(times)


# The clipboard -------------------------------------------------------------

class ClipboardOwner:
    """Another process (xclip) owning the X11 clipboard with a file's text."""

    def __init__(self, env, path):
        self.process = subprocess.Popen(["xclip", "-quiet", "-selection", "clipboard", "-i", path], env=env,
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        # xclip owns the selection once it has read the file.
        deadline = now() + 30
        while now() < deadline:
            probe = subprocess.run(["xclip", "-selection", "clipboard", "-o", "-t", "TARGETS"], env=env,
                                   stdout=subprocess.PIPE, stderr=subprocess.DEVNULL)
            if probe.returncode == 0 and b"UTF8_STRING" in probe.stdout:
                return
            time.sleep(0.05)
        raise RuntimeError("xclip did not take the clipboard")

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


# One run of the program -------------------------------------------------------

class Frozen(Exception):
    pass


class Session:
    """The program started for one case, with the probe attached to its window."""

    def __init__(self, desktop, probe, executable, font, limit, settle, saved=None, build=None):
        self.desktop = desktop
        self.probe = probe
        self.limit = limit
        self.settle_time = settle
        self.home = tempfile.mkdtemp(prefix="case-", dir=desktop.home)
        extra = {}
        if font != "default":
            # Qt's KDE theme reads the desktop font from kdeglobals in the XDG config folders.
            config = os.path.join(self.home, "config")
            os.makedirs(config, mode=0o700, exist_ok=True)
            with open(os.path.join(config, "kdeglobals"), "w") as f:
                f.write("[General]\nfont=Sans Serif,%s,-1,5,50,0,0,0,0,0\n" % font)
            extra = {"QT_QPA_PLATFORMTHEME": "kde", "KDE_SESSION_VERSION": "5"}
        if saved:
            folder = os.path.join(self.home, "data", "com.pellacor.orvanel")
            os.makedirs(folder, exist_ok=True)
            unsorted, sorted_ = saved
            subprocess.run([os.path.join(build, "bench", "window_responsiveness", "store_saved_list"), folder,
                            unsorted, sorted_, "Benchmark list"], check=True)
        self.program = xsession.Program(desktop, executable, self.home, extra)
        self.clipboard = None
        window = probe.wait_for_window(self.program.pid, lambda title, transient: "Orvanel" in title and
                                       not transient, 30)
        if window is None:
            self.close()
            raise RuntimeError("the program's window did not show")
        probe.attach(window)
        self.window = window
        self.quiet(1.0, 20)
        x, y, width, height = probe.geometry()
        self.origin = (x, y + height - CONTENT_HEIGHT)
        self.toolbar = self.find_toolbar(x, y, width, height - CONTENT_HEIGHT)

    def at(self, point):
        return self.origin[0] + point[0], self.origin[1] + point[1]

    def find_toolbar(self, x, y, width, bars):
        """Centres of the toolbar's pictures, left to right, read from the
        window: columns of dark pixels in the band just above the content
        holding the pictures (the labels are below them)."""
        image = self.window.get_image(0, 0, width, bars, xsession.X.ZPixmap, 0xFFFFFFFF)
        data = image.data
        stride = len(data) // bars

        def dark(px, py):
            i = py * stride + px * 4
            return data[i] + data[i + 1] + data[i + 2] < 300

        rows = [any(dark(px, py) for px in range(0, min(width, 700))) for py in range(bars)]
        # Bands of rows with ink: menu bar text, pictures, labels.
        bands = []
        start = None
        for py, ink in enumerate(rows + [False]):
            if ink and start is None:
                start = py
            elif not ink and start is not None:
                bands.append((start, py))
                start = None
        if len(bands) < 3:
            return {}
        top, bottom = bands[-2]
        columns = [any(dark(px, py) for py in range(top, bottom)) for px in range(width)]
        items = []
        start = None
        for px, ink in enumerate(columns + [False]):
            if ink and start is None:
                start = px
            elif not ink and start is not None:
                if items and start - items[-1][1] < 6:
                    items[-1] = (items[-1][0], px)
                else:
                    items.append((start, px))
                start = None
        centre_y = y + (top + bottom) // 2
        return {name: (x + (a + b) // 2, centre_y) for name, (a, b) in zip(TOOLBAR, items)}

    def quiet(self, quiet_for, limit):
        """Waits until the window has answered every ping promptly for
        quiet_for seconds; Frozen when a ping waits longer than limit."""
        probe = self.probe
        start = now()
        while True:
            probe.pump(0.05)
            t = now()
            if not self.program.alive():
                raise Frozen("the program ended")
            oldest = probe.oldest_unanswered()
            if oldest is not None and t - oldest > limit:
                raise Frozen("did not answer within %d s" % limit)
            last_bad = start
            for s, sent in probe.sent.items():
                if sent >= start and s in probe.answered and probe.answered[s] - sent > xsession.UNANSWERED_AFTER:
                    last_bad = max(last_bad, probe.answered[s])
            if oldest is not None and t - oldest > xsession.UNANSWERED_AFTER:
                last_bad = t
            if t - last_bad >= quiet_for:
                return
            if t - start > 3 * limit:
                raise Frozen("never quiet for %.0f s within %d s" % (quiet_for, 3 * limit))

    def settle(self):
        self.quiet(self.settle_time, self.limit)

    def offer(self, path):
        if self.clipboard:
            self.clipboard.close()
        self.clipboard = ClipboardOwner(self.desktop.env, path)

    def paste_into_unsorted(self, path, select_all=False):
        self.offer(path)
        self.probe.click(*self.at(UNSORTED_PANE))
        self.quiet(0.3, self.limit)
        if select_all:
            self.probe.key("ctrl+a")
            self.quiet(0.3, self.limit)
        return self.probe.key("ctrl+v")

    def load(self, path):
        probe = self.probe
        probe.key("ctrl+o")
        dialog = probe.wait_for_window(self.program.pid, lambda title, transient: transient, 20)
        if dialog is None:
            raise RuntimeError("the open panel did not show")
        self.quiet(0.5, self.limit)
        subprocess.run(["xdotool", "type", "--delay", "2", path], env=self.desktop.env, check=True)
        self.quiet(0.5, self.limit)
        sent = probe.key("Return")
        # A completion list can take the first Return; the panel then stays.
        probe.pump(0.3)
        if any(w.id == dialog.id for w, _, _ in probe.windows_of(self.program.pid)):
            sent = probe.key("Return")
        return sent

    def close(self):
        if self.clipboard:
            self.clipboard.close()
            self.clipboard = None
        self.program.kill()
        shutil.rmtree(self.home, ignore_errors=True)


# Measuring -----------------------------------------------------------------

def observe(session, t0, after, limit):
    """Pings from t0 until `after` seconds past the command's return; the
    unanswered stretches, when the command returned, and why it stopped early.
    The command has returned at the end of the stretch that starts with it
    (Qt answers pings that reach it together with the key before it hands the
    key on, so that stretch may start a few milliseconds after the key)."""
    probe = session.probe
    returned = None
    stopped = None
    while True:
        probe.pump(0.05)
        t = now()
        oldest = probe.oldest_unanswered()
        overdue = oldest is not None and t - oldest > xsession.UNANSWERED_AFTER
        if returned is None:
            spans = stretches(probe, t0, t)
            if spans and spans[0][0] <= t0 + 0.1:
                if len(spans) > 1 or not overdue:
                    returned = spans[0][1]
            elif t > t0 + 0.2:
                returned = t0  # nothing blocked with the key
        # A stretch still going on at the end is followed to its end (or the limit).
        if returned is not None and t >= returned + after and not overdue:
            break
        if t > t0 + after + 2 * limit:
            stopped = "still busy after %d s" % (t - t0)
            break
        if oldest is not None and t - oldest > limit:
            stopped = "did not answer within %d s" % limit
            break
        if not session.program.alive():
            stopped = "the program ended"
            break
    end = now()
    return stretches(probe, t0, end), returned, stopped, end


def stretches(probe, t0, end):
    """Merged times when a ping sent after t0 waited too long."""
    spans = []
    for s, sent in probe.sent.items():
        if sent < t0:
            continue
        answered = probe.answered.get(s, end)
        if answered - sent > xsession.UNANSWERED_AFTER:
            spans.append((sent, answered))
    spans.sort()
    merged = []
    for a, b in spans:
        if merged and a <= merged[-1][1]:
            merged[-1] = (merged[-1][0], max(merged[-1][1], b))
        else:
            merged.append((a, b))
    return merged


def busy_periods(spans, gap=0.05):
    """Stretches joined where the window answered for less than `gap` between
    them: a window that answers for a moment between long steps is still busy."""
    merged = []
    for a, b in spans:
        if merged and a - merged[-1][1] < gap:
            merged[-1] = (merged[-1][0], b)
        else:
            merged.append((a, b))
    return merged


def busy_cursor_gap(probe, spans, kind_at_start, t0):
    """Seconds, past the first half second of each busy period, when the busy
    cursor was not shown; None when no period lasted over half a second."""
    log_ = [(t0, kind_at_start)] + [entry for entry in probe.cursor_log if entry[0] >= t0]
    missing = 0.0
    checked = 0.0
    for a, b in busy_periods(spans):
        if b - a <= 0.5:
            continue
        checked += b - a - 0.5
        start = a + 0.5
        for i, (t, kind) in enumerate(log_):
            t_next = log_[i + 1][0] if i + 1 < len(log_) else b
            lo, hi = max(t, start), min(t_next, b)
            if hi > lo and kind != "busy":
                missing += hi - lo
    return (missing, checked) if checked else None


def current_cursor(probe):
    return probe.classify_cursor()


# Commands ------------------------------------------------------------------

def prepare_and_trigger(session, command, lists, content, lines):
    """Fills what the command needs and starts it; returns the time of its key or click."""
    s = session
    path = lists.path(content, lines)
    other = lists.path("other", lines)
    if command == "paste":
        s.offer(path)
        s.probe.click(*s.at(UNSORTED_PANE))
        s.quiet(0.5, s.limit)
        return s.probe.key("ctrl+v")
    if command == "load":
        return s.load(path)
    if command in ("ascending", "descending", "nosort"):
        s.paste_into_unsorted(path)
        s.settle()
        if command == "ascending":
            return s.probe.key("ctrl+shift+a")
        if command == "descending":
            return s.probe.key("ctrl+shift+d")
        if "nosort" not in s.toolbar:
            raise RuntimeError("the toolbar was not found in the window")
        return s.probe.click(*s.toolbar["nosort"])
    if command == "paste-over":
        s.paste_into_unsorted(other)
        s.settle()
        s.offer(path)
        s.probe.click(*s.at(UNSORTED_PANE))
        s.quiet(0.3, s.limit)
        s.probe.key("ctrl+a")
        s.quiet(0.3, s.limit)
        return s.probe.key("ctrl+v")
    if command == "load-over":
        s.paste_into_unsorted(other)
        s.settle()
        return s.load(path)
    if command == "show-saved":
        s.probe.click(*s.at(SORTED_LIST_TAB))
        s.quiet(1.0, s.limit)
        return s.probe.click(*s.at(FIRST_SAVED_LIST))
    if command == "sort-again":
        s.paste_into_unsorted(other)
        s.settle()
        s.probe.click(*s.at(SORTED_LIST_TAB))
        s.quiet(1.0, s.limit)
        s.probe.click(*s.at(FIRST_SAVED_LIST))
        s.settle()
        return s.probe.click(*s.at(SORT_LIST_AGAIN))
    raise ValueError(command)


def saved_list_for(command, lists, content, lines):
    """The saved list a case needs: (unsorted file, sorted file)."""
    if command == "show-saved":
        return lists.path("other", lines), lists.path(content, lines)
    if command == "sort-again":
        return lists.path(content, lines), lists.path("other", lines)
    return None


def keystrokes(session, where, count=10):
    """Milliseconds from each key press to the window's next repaint."""
    probe = session.probe
    probe.click(*session.at(UNSORTED_PANE_TOP))
    session.quiet(0.5, session.limit)
    moved = probe.key("ctrl+Home" if where == "top" else "ctrl+End")
    session.quiet(1.0, session.limit)
    move_time = None
    results = []
    for _ in range(count):
        session.quiet(0.3, session.limit)
        probe.damage_log.clear()
        sent = probe.key("x")
        deadline = sent + min(session.limit, 10)
        repaint = None
        while now() < deadline and repaint is None:
            probe.pump(0.002)
            for t, x, y, w, h in probe.damage_log:
                if t >= sent and w > 6:
                    repaint = t
                    break
        results.append(None if repaint is None else (repaint - sent) * 1000)
    del moved, move_time
    return results


# The matrix ----------------------------------------------------------------

def run_case(desktop, probe, args, lists, command, lines, content, font):
    row = {"command": command, "lines": lines, "content": content, "font": font}
    saved = saved_list_for(command, lists, content, lines)
    try:
        session = Session(desktop, probe, args.executable, font, args.limit, args.settle, saved, args.build)
    except Exception as failure:  # noqa: BLE001 - reported in the table
        row["note"] = "start failed: %s" % failure
        return row
    try:
        if command == "keystroke":
            session.paste_into_unsorted(lists.path(content, lines))
            session.settle()
            top = keystrokes(session, "top")
            end = keystrokes(session, "end")
            row["keys"] = (top, end)
            return row
        t0 = prepare_and_trigger(session, command, lists, content, lines)
        kind = current_cursor(probe)
        spans, returned, stopped, end = observe(session, t0, args.after, args.limit)
        row["unanswered"] = sum(b - a for a, b in spans)
        row["longest"] = max((b - a for a, b in spans), default=0.0)
        row["busy"] = max((b - a for a, b in busy_periods(spans)), default=0.0)
        row["command_time"] = (returned - t0) if returned else None
        row["cursor_gap"] = busy_cursor_gap(probe, spans, kind, t0)
        row["stopped"] = stopped
        row["spans"] = [(round(a - t0, 3), round(b - a, 3)) for a, b in spans]
        if args.pictures:
            picture(desktop, args.pictures, "%s-%d-%s-%s" % (command, lines, content, font))
    except Frozen as frozen:
        row["note"] = "filling the pane before the command: %s" % frozen
    except Exception as failure:  # noqa: BLE001 - reported in the table
        row["note"] = "failed: %s" % failure
    finally:
        session.close()
        # Timed right after the window, so that both meet the same load.
        row["engine"] = lists.engine(content, lines)
    return row


def picture(desktop, folder, name):
    """The screen as it stands, as a PNG (with ImageMagick) or an XWD file."""
    os.makedirs(folder, exist_ok=True)
    dump = os.path.join(folder, name + ".xwd")
    subprocess.run(["xwd", "-root", "-silent", "-out", dump], env=desktop.env, check=False)
    if shutil.which("convert") and subprocess.run(["convert", dump, dump[:-4] + ".png"]).returncode == 0:
        os.remove(dump)


def format_row(row):
    engine = row.get("engine")
    engine_text = "-" if engine is None else "%.2f" % engine
    cells = [row["command"], "{:,}".format(row["lines"]), row["content"], row["font"]]
    if "keys" in row:
        top, end = row["keys"]

        def summary(values):
            good = [v for v in values if v is not None]
            text = "median %.1f ms, worst %s" % (statistics.median(good), "%.1f ms" % max(good)) if good else "-"
            if len(good) < len(values):
                text += ", %d without a repaint in 10 s" % (len(values) - len(good))
            return text
        worst = max([v for v in top + end if v is not None], default=None)
        ok = worst is not None and all(v is not None for v in top + end) and worst <= 16
        return cells + ["top: %s; end: %s" % (summary(top), summary(end)), engine_text, "-",
                        "key target %s" % ("met" if ok else "missed")]
    if "note" in row:
        return cells + [row["note"], engine_text, "-", "-"]
    unanswered = row["unanswered"]
    command = row["command_time"]
    text = "%.2f (command %s, longest %.2f, busy %.2f)" % (
        unanswered, "-" if command is None else "%.2f" % command, row["longest"], row["busy"])
    if row["stopped"]:
        text = "%s: %s" % (row["stopped"], text)
    ratio = ("> " if row["stopped"] else "") + ("%.1f" % (unanswered / engine)) if engine else "-"
    gap = row["cursor_gap"]
    # A few milliseconds of slack: the cursor change is seen a moment late.
    cursor = "-" if gap is None else ("yes" if gap[0] <= 0.03 + 0.05 * gap[1] else
                                      "no (%.2f of %.2f s without)" % gap)
    return cells + [text, engine_text, ratio, cursor]


HEADER = ["command", "lines", "content", "font", "seconds unanswering", "engine s", "ratio", "busy cursor ok"]


def print_table(rows, out=None):
    table = [HEADER] + [format_row(r) for r in rows]
    widths = [max(len(str(line[i])) for line in table) for i in range(len(HEADER))]
    for line in table:
        print("  ".join(str(c).ljust(w) for c, w in zip(line, widths)).rstrip())
    if out:
        with open(out, "w") as f:
            for line in table:
                f.write("\t".join(str(c) for c in line) + "\n")


def learn_cursors(probe, env):
    """The pictures of the wait cursor, as Qt makes it, and of the usual others."""
    # Qt 6.4 asks the cursor theme for these names and falls back to the cursor font.
    probe.learn_theme_cursor("busy", ["wait", "watch"], frames=300)
    probe.learn_cursor("busy", 1400, 900, XC_WATCH)
    probe.learn_theme_cursor("arrow", ["left_ptr", "default"])
    probe.learn_cursor("arrow", 1400, 900, XC_LEFT_PTR)
    probe.learn_theme_cursor("text", ["ibeam", "text", "xterm"])
    probe.learn_cursor("text", 1400, 900, XC_XTERM)


def load_average():
    try:
        with open("/proc/loadavg") as f:
            return " ".join(f.read().split()[:3])
    except OSError:
        return "?"


def matrix(args):
    lists = Lists(args.data, args.build)
    cases = [(c, n, k, f) for f in args.fonts for n in args.lines for k in args.contents for c in args.commands]
    log("preparing lists")
    for _, n, k, _ in cases:
        lists.path(k, n)
        lists.path("other", n)
    if args.out and os.path.exists(args.out + ".partial"):
        os.remove(args.out + ".partial")
    desktop = xsession.Desktop()
    probe = xsession.Probe(desktop.display_name)
    rows = []
    try:
        learn_cursors(probe, desktop.env)
        for i, (command, lines, content, font) in enumerate(cases, 1):
            log("[%d/%d] %s %d %s %s (load %s)" % (i, len(cases), command, lines, content, font, load_average()))
            row = run_case(desktop, probe, args, lists, command, lines, content, font)
            log("   ", "  ".join(str(c) for c in format_row(row)[4:]))
            if args.verbose and row.get("spans"):
                log("    stretches (start after the command, length):", row["spans"])
            rows.append(row)
            if args.out:
                with open(args.out + ".partial", "a") as f:
                    f.write("\t".join(str(c) for c in format_row(row)) + "\n")
    finally:
        probe.close()
        desktop.close()
    print("load average at the end: %s; %d cores" % (load_average(), os.cpu_count()))
    print_table(rows, args.out)
    if args.out and os.path.exists(args.out + ".partial"):
        os.remove(args.out + ".partial")


def paste_blocking(session, t0, limit):
    """Seconds from Ctrl+V to the end of the stretch the paste keeps the
    window from answering. Qt answers pings that reach it with the key before
    it hands the key on, so the stretch is the first one that starts within
    0.1 s of the key; None when the window froze for good."""
    probe = session.probe
    while True:
        probe.pump(0.05)
        t = now()
        spans = stretches(probe, t0, t)
        oldest = probe.oldest_unanswered()
        if oldest is not None and t - oldest > limit:
            return None
        settled = oldest is None or t - oldest <= xsession.UNANSWERED_AFTER
        if spans and spans[0][0] <= t0 + 0.1:
            if len(spans) > 1 or settled:
                return spans[0][1] - t0
        elif t > t0 + 1.0:
            return 0.0  # nothing blocked with the key


def selection_transfer(probe, t0):
    """How many chunks the selection came in and when the program took the
    last one, from the property changes on the window it received them on
    (the property with the most new values since t0)."""
    groups = {}
    for t, window, atom, state in probe.property_log:
        if t >= t0:
            groups.setdefault((window, atom), []).append((t, state))
    if not groups:
        return 0, None
    events = max(groups.values(), key=lambda e: sum(1 for _, state in e if state == 0))
    chunks = sum(1 for _, state in events if state == 0)
    return chunks, events[-1][0] - t0


def clipboard(args):
    """Ctrl+V of a 1,000,000-entry list from a clipboard another process
    owns, until the window answers again; ten runs."""
    lines = args.lines[0] if args.lines_given else 1000000
    lists = Lists(args.data, args.build)
    path = lists.path("random", lines)
    engine = lists.engine("random", lines, runs=5)
    desktop = xsession.Desktop()
    probe = xsession.Probe(desktop.display_name)
    owner = None
    try:
        owner = ClipboardOwner(desktop.env, path)
        transfers = []
        for _ in range(5):
            start = now()
            subprocess.run(["xclip", "-selection", "clipboard", "-o"], env=desktop.env, stdout=subprocess.DEVNULL,
                           check=True)
            transfers.append(now() - start)
        owner.close()
        owner = None
        print("list: %s (%.1f MB, %d lines); engine sort (sort_file, median of 5): %.3f s" %
              (path, os.path.getsize(path) / 1e6, lines, engine))
        print("X transfer alone (xclip -o, five runs): %s s" % ", ".join("%.3f" % t for t in transfers))
        times = []
        for run in range(args.runs):
            session = Session(desktop, probe, args.executable, "default", args.limit, args.settle)
            try:
                session.offer(path)
                probe.click(*session.at(UNSORTED_PANE))
                session.quiet(0.5, args.limit)
                probe.watch_properties()
                t0 = probe.key("ctrl+v")
                took = paste_blocking(session, t0, args.limit)
                chunks, transfer = selection_transfer(probe, t0)
                if took is None:
                    print("run %d: did not answer within %d s" % (run + 1, args.limit))
                else:
                    print("run %d: %.3f s until the window answers (%.2f times the engine); the transfer into "
                          "the program ended after %s (%d chunks); load %s" %
                          (run + 1, took, took / engine, "-" if transfer is None else "%.3f s" % transfer, chunks,
                           load_average()))
                times.append(took)
            finally:
                session.close()
        good = [t for t in times if t is not None]
        if good:
            worst = max(good) / engine
            print("median %.3f s, worst %.3f s: worst ratio %.2f (target at most 1.5: %s)" %
                  (statistics.median(good), max(good), worst,
                   "met" if worst <= 1.5 and len(good) == len(times) else "missed"))
    finally:
        if owner:
            owner.close()
        probe.close()
        desktop.close()


def main():
    # Ended from outside, it still ends the program, the window manager and Xvfb it started.
    signal.signal(signal.SIGTERM, lambda number, frame: sys.exit(128 + number))
    signal.signal(signal.SIGINT, signal.default_int_handler)
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    parser.add_argument("mode", nargs="?", default="matrix", choices=["matrix", "clipboard"])
    parser.add_argument("--build", default=os.path.join(ROOT, "build"))
    parser.add_argument("--data", default=None)
    parser.add_argument("--lines", default=None)
    parser.add_argument("--contents", default="sorted,reverse,random")
    parser.add_argument("--fonts", default="default,11")
    parser.add_argument("--commands", default=",".join(COMMANDS))
    parser.add_argument("--after", type=float, default=30.0)
    parser.add_argument("--limit", type=float, default=60.0)
    parser.add_argument("--settle", type=float, default=6.0)
    parser.add_argument("--runs", type=int, default=10, help="clipboard runs")
    parser.add_argument("--quick", action="store_true", help="100,000 lines, random, default font")
    parser.add_argument("--out", default=None)
    parser.add_argument("--pictures", default=None, help="keep a picture of the screen after each case")
    parser.add_argument("--verbose", action="store_true", help="list every unanswered stretch")
    args = parser.parse_args()
    args.build = os.path.abspath(args.build)
    args.data = args.data or os.path.join(args.build, "window_responsiveness_data")
    args.executable = os.path.join(args.build, "Orvanel.app", "Contents", "MacOS", "orvanel")
    if not os.access(args.executable, os.X_OK):
        sys.exit("the program is not built: cmake --build %s --target orvanel" % args.build)
    for tool in ("Xvfb", "openbox", "xclip", "xdotool"):
        if not shutil.which(tool):
            sys.exit("%s is missing: run scripts/install-deps.sh" % tool)
    args.lines_given = args.lines is not None
    if args.quick:
        args.lines = args.lines or "100000"
        args.contents = "random"
        args.fonts = "default"
    args.lines = [int(x) for x in (args.lines or "100000,1000000").split(",")]
    args.contents = args.contents.split(",")
    args.fonts = args.fonts.split(",")
    args.commands = args.commands.split(",")
    for c in args.commands:
        if c not in COMMANDS:
            sys.exit("unknown command %s; one of %s" % (c, ", ".join(COMMANDS)))
    if args.mode == "clipboard":
        clipboard(args)
    else:
        matrix(args)


if __name__ == "__main__":
    main()
