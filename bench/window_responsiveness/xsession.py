"""The desktop the responsiveness benchmark drives: Xvfb, a window manager, the
real program in a throw-away home, and one X connection that sends the input,
pings the program's window and watches its cursor and its repaints.

Everything goes through the X server, as a user's desktop would: the program
is never asked anything in-process, so the measurement holds for any pane."""
import os
import select
import shutil
import signal
import subprocess
import tempfile
import time

from Xlib import X, Xatom, XK, display, error
from Xlib.ext import damage, xfixes, xtest
from Xlib.protocol import event as xevent

# Size of the screen; the window opens at 1070 x 651 plus its bars.
SCREEN = "1600x1000x24"

# A ping whose answer takes longer than this counts as "not answering" for the
# whole time it waited. Qt answers from its event loop within a millisecond
# when idle; anything under a tenth of a second is not felt.
UNANSWERED_AFTER = 0.05


def now():
    return time.monotonic()


class Desktop:
    """Xvfb and a window manager in a temporary home; ended by close()."""

    def __init__(self, window_manager="openbox"):
        self.home = tempfile.mkdtemp(prefix="orvanel-xbench-")
        for sub in ("config", "data", "cache", "runtime"):
            os.makedirs(os.path.join(self.home, sub), mode=0o700)
        read_fd, write_fd = os.pipe()
        self.xvfb = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_fd), "-screen", "0", SCREEN, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_fd,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_fd)
        number = b""
        deadline = now() + 20
        while not number.endswith(b"\n") and now() < deadline:
            ready, _, _ = select.select([read_fd], [], [], 1)
            if ready:
                chunk = os.read(read_fd, 16)
                if not chunk:
                    break
                number += chunk
        os.close(read_fd)
        if not number.strip():
            self.close()
            raise RuntimeError("Xvfb did not start")
        self.display_name = ":" + number.decode().strip()
        self.env = self.environment()
        self.wm = None
        if window_manager:
            self.wm = subprocess.Popen([window_manager], env=self.env, stdout=subprocess.DEVNULL,
                                       stderr=subprocess.DEVNULL)
            self.wait_for_window_manager()

    def environment(self, extra=None):
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "XDG_SESSION_TYPE", "XDG_CURRENT_DESKTOP", "KDE_SESSION_VERSION",
                     "KDE_FULL_SESSION", "GNOME_DESKTOP_SESSION_ID", "QT_QPA_PLATFORMTHEME", "QT_FONT_DPI",
                     "QT_SCALE_FACTOR", "DBUS_SESSION_BUS_ADDRESS", "SESSION_MANAGER"):
            env.pop(name, None)
        env.update({
            "DISPLAY": self.display_name,
            "HOME": self.home,
            "XDG_CONFIG_HOME": os.path.join(self.home, "config"),
            "XDG_DATA_HOME": os.path.join(self.home, "data"),
            "XDG_CACHE_HOME": os.path.join(self.home, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.home, "runtime"),
            "QT_QPA_PLATFORM": "xcb",
            "LANG": env.get("LANG", "C.UTF-8") or "C.UTF-8",
        })
        env.update(extra or {})
        return env

    def wait_for_window_manager(self):
        d = display.Display(self.display_name)
        check = d.intern_atom("_NET_SUPPORTING_WM_CHECK")
        deadline = now() + 15
        try:
            while now() < deadline:
                if d.screen().root.get_full_property(check, Xatom.WINDOW):
                    return
                time.sleep(0.05)
        finally:
            d.close()
        raise RuntimeError("the window manager did not start")

    def close(self):
        for process in (getattr(self, "wm", None), getattr(self, "xvfb", None)):
            if process and process.poll() is None:
                process.terminate()
                try:
                    process.wait(5)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
        shutil.rmtree(self.home, ignore_errors=True)


class Program:
    """The real program started on the desktop with its own data folders."""

    def __init__(self, desktop, executable, home, extra_env=None, log=None):
        self.desktop = desktop
        self.home = home
        folders = {}
        for sub, variable in (("config", "XDG_CONFIG_HOME"), ("data", "XDG_DATA_HOME"),
                              ("cache", "XDG_CACHE_HOME"), ("runtime", "XDG_RUNTIME_DIR")):
            folders[variable] = os.path.join(home, sub)
            os.makedirs(folders[variable], mode=0o700, exist_ok=True)
        folders["HOME"] = home
        folders.update(extra_env or {})
        self.env = desktop.environment(folders)
        self.process = subprocess.Popen([executable], env=self.env, stdout=log or subprocess.DEVNULL,
                                        stderr=log or subprocess.DEVNULL, start_new_session=True)

    @property
    def pid(self):
        return self.process.pid

    def alive(self):
        return self.process.poll() is None

    def kill(self):
        if self.alive():
            try:
                os.killpg(self.process.pid, signal.SIGKILL)
            except ProcessLookupError:
                pass
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            pass


class Probe:
    """One X connection: input through XTest, _NET_WM_PING to the program's
    window with the replies timed, the displayed cursor through XFixes and the
    window's repaints through Damage."""

    def __init__(self, display_name):
        self.d = display.Display(display_name)
        # Windows of a program that was just ended may still be named in a
        # request or two; their errors say nothing about the measurement.
        self.d.set_error_handler(lambda err, request: None)
        self.root = self.d.screen().root
        for name in ("XTEST", "XFIXES", "DAMAGE"):
            if not self.d.has_extension(name):
                raise RuntimeError("the X server lacks " + name)
        self.d.xfixes_query_version()
        self.d.damage_query_version()
        self.atom = lambda name: self.d.intern_atom(name)
        self.WM_PROTOCOLS = self.atom("WM_PROTOCOLS")
        self.NET_WM_PING = self.atom("_NET_WM_PING")
        # Qt sends its ping answers to the root with StructureNotify.
        self.root.change_attributes(event_mask=X.StructureNotifyMask | X.SubstructureNotifyMask)
        self.d.xfixes_select_cursor_input(self.root, xfixes.XFixesDisplayCursorNotifyMask)
        self.window = None
        self.damage = None
        self.serial = 1000
        self.sent = {}       # serial -> time sent
        self.answered = {}   # serial -> time answered
        self.cursor_log = [] # (time, kind)
        self.damage_log = [] # (time, x, y, width, height)
        self.cursor_kinds = {}
        self.known_cursors = {}
        self.last_ping = 0.0
        self.watch_new_windows = False
        self.property_log = []  # (time, window id, atom, state)
        self.ping_interval = 0.01

    # Windows ---------------------------------------------------------------

    def windows_of(self, pid):
        """Viewable client windows of that process: (window, title, transient)."""
        pid_atom = self.atom("_NET_WM_PID")
        name_atom = self.atom("_NET_WM_NAME")
        utf8 = self.atom("UTF8_STRING")
        found = []
        stack = [self.root]
        while stack:
            w = stack.pop()
            try:
                children = w.query_tree().children
            except error.BadWindow:
                continue
            for child in children:
                stack.append(child)
                try:
                    prop = child.get_full_property(pid_atom, Xatom.CARDINAL)
                    if not prop or prop.value[0] != pid:
                        continue
                    if child.get_attributes().map_state != X.IsViewable:
                        continue
                    title = child.get_full_property(name_atom, utf8)
                    title = title.value.decode("utf-8", "replace") if title else (child.get_wm_name() or "")
                    transient = child.get_full_property(Xatom.WM_TRANSIENT_FOR, Xatom.WINDOW)
                    found.append((child, title, bool(transient)))
                except (error.BadWindow, error.BadDrawable):
                    continue
        return found

    def wait_for_window(self, pid, predicate, timeout):
        deadline = now() + timeout
        while now() < deadline:
            for w, title, transient in self.windows_of(pid):
                if predicate(title, transient):
                    return w
            self.pump(0.05, ping=False)
        return None

    def attach(self, window):
        """Pings, cursor and repaints from now on concern this window."""
        self.window = window
        self.sent.clear()
        self.answered.clear()
        self.cursor_log.clear()
        self.damage_log.clear()
        # The last window's damage went with its program.
        self.damage = window.damage_create(damage.DamageReportRawRectangles)
        self.d.sync()

    def geometry(self, window=None):
        """Top-left on the root and size of a window."""
        w = window or self.window
        g = w.get_geometry()
        t = w.translate_coords(self.root, 0, 0)
        return -t.x, -t.y, g.width, g.height

    # Input -----------------------------------------------------------------

    def keycode(self, name):
        keysym = XK.string_to_keysym(name)
        if keysym == 0 and len(name) == 1:
            keysym = ord(name)
        code = self.d.keysym_to_keycode(keysym)
        if not code:
            raise RuntimeError("no key for " + name)
        return code

    def key(self, combo):
        """Presses a key with modifiers, "ctrl+shift+a"; returns when it was sent."""
        names = combo.split("+")
        mods = [{"ctrl": "Control_L", "shift": "Shift_L", "alt": "Alt_L"}[m.lower()] for m in names[:-1]]
        main = names[-1]
        for m in mods:
            xtest.fake_input(self.d, X.KeyPress, self.keycode(m))
        sent = now()
        xtest.fake_input(self.d, X.KeyPress, self.keycode(main))
        xtest.fake_input(self.d, X.KeyRelease, self.keycode(main))
        for m in reversed(mods):
            xtest.fake_input(self.d, X.KeyRelease, self.keycode(m))
        self.d.flush()
        return sent

    def move(self, x, y):
        xtest.fake_input(self.d, X.MotionNotify, x=x, y=y)
        self.d.flush()

    def click(self, x, y, button=1):
        self.move(x, y)
        self.d.sync()
        sent = now()
        xtest.fake_input(self.d, X.ButtonPress, button)
        xtest.fake_input(self.d, X.ButtonRelease, button)
        self.d.flush()
        return sent

    # Pings and events ------------------------------------------------------

    def ping(self):
        self.serial += 1
        message = xevent.ClientMessage(window=self.window, client_type=self.WM_PROTOCOLS,
                                       data=(32, [self.NET_WM_PING, self.serial, self.window.id, 0, 0]))
        self.window.send_event(message, event_mask=0)
        self.d.flush()
        t = now()
        self.sent[self.serial] = t
        self.last_ping = t

    def oldest_unanswered(self):
        waiting = [t for s, t in self.sent.items() if s not in self.answered]
        return min(waiting) if waiting else None

    def pump(self, duration, ping=True):
        """Reads events for `duration` seconds, pinging every ping_interval."""
        end = now() + duration
        while True:
            t = now()
            if ping and self.window is not None and t - self.last_ping >= self.ping_interval:
                self.ping()
            while self.d.pending_events():
                self.handle(self.d.next_event())
            t = now()
            if t >= end:
                return
            wait = end - t
            if ping and self.window is not None:
                wait = min(wait, max(0.0, self.last_ping + self.ping_interval - t))
            select.select([self.d.fileno()], [], [], wait)
            # Reading the socket moves waiting events into the queue.
            self.d.pending_events()

    def handle(self, ev):
        t = now()
        if ev.type == X.ClientMessage:
            fmt, data = ev.data
            if fmt == 32 and data[0] == self.NET_WM_PING and self.window is not None and data[2] == self.window.id:
                if data[1] in self.sent and data[1] not in self.answered:
                    self.answered[data[1]] = t
        elif ev.type == X.CreateNotify and self.watch_new_windows:
            # A selection transfer goes through a property on a window the
            # program makes for it; its changes show the transfer's pace.
            try:
                ev.window.change_attributes(event_mask=X.PropertyChangeMask)
            except error.XError:
                pass
        elif ev.type == X.PropertyNotify and self.watch_new_windows:
            self.property_log.append((t, ev.window.id, ev.atom, ev.state))
        elif ev.__class__.__name__ == "DisplayCursorNotify":
            self.cursor_log.append((t, self.classify_cursor()))
        elif ev.__class__.__name__ == "DamageNotify":
            a = ev.area
            self.damage_log.append((t, a.x, a.y, a.width, a.height))

    def watch_properties(self):
        """Logs property changes on every top-level window from now on, and on
        those made later (a selection transfer's requestor window)."""
        self.watch_new_windows = True
        self.property_log.clear()
        for child in self.root.query_tree().children:
            try:
                child.change_attributes(event_mask=X.PropertyChangeMask)
            except error.XError:
                pass
        self.d.sync()

    # Cursor ----------------------------------------------------------------

    def cursor_image(self):
        reply = self.d.xfixes_get_cursor_image(self.root)
        return (reply.width, reply.height, reply.xhot, reply.yhot, tuple(reply.cursor_image))

    def learn_cursor(self, kind, x, y, shape):
        """Shows a cursor of the core cursor font on a window of our own and
        remembers its picture, so the program's cursor can be named."""
        screen = self.d.screen()
        font = self.d.open_font("cursor")
        cursor = font.create_glyph_cursor(font, shape, shape + 1, (0, 0, 0), (65535, 65535, 65535))
        w = self.root.create_window(x, y, 40, 40, 0, screen.root_depth, X.InputOutput, X.CopyFromParent,
                                    override_redirect=True, cursor=cursor, background_pixel=screen.white_pixel)
        w.map()
        self.move(x + 20, y + 20)
        self.d.sync()
        time.sleep(0.1)
        image = self.cursor_image()
        w.destroy()
        self.d.sync()
        self.known_cursors.setdefault(image, kind)

    def learn_theme_cursor(self, kind, library_names, frames=10):
        """The same for a cursor loaded from the cursor theme by name, as Qt
        does (every frame, for an animated one)."""
        try:
            import ctypes
            x11 = ctypes.CDLL("libX11.so.6")
            xcursor = ctypes.CDLL("libXcursor.so.1")
        except OSError:
            return
        x11.XOpenDisplay.restype = ctypes.c_void_p
        x11.XOpenDisplay.argtypes = [ctypes.c_char_p]
        x11.XDefineCursor.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_ulong]
        x11.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        x11.XCloseDisplay.argtypes = [ctypes.c_void_p]
        xcursor.XcursorLibraryLoadCursor.restype = ctypes.c_ulong
        xcursor.XcursorLibraryLoadCursor.argtypes = [ctypes.c_void_p, ctypes.c_char_p]
        dpy = x11.XOpenDisplay(self.d.get_display_name().encode())
        if not dpy:
            return
        screen = self.d.screen()
        try:
            for name in library_names:
                cursor = xcursor.XcursorLibraryLoadCursor(dpy, name.encode())
                if not cursor:
                    continue
                # A window of our own, out of the window manager's hands.
                w = self.root.create_window(0, 0, 40, 40, 0, screen.root_depth, X.InputOutput,
                                            X.CopyFromParent, override_redirect=True,
                                            background_pixel=screen.white_pixel)
                w.map()
                self.d.sync()
                x11.XDefineCursor(dpy, w.id, cursor)
                x11.XSync(dpy, 0)
                self.move(20, 20)
                self.d.sync()
                for _ in range(frames):
                    time.sleep(0.01)
                    self.known_cursors.setdefault(self.cursor_image(), kind)
                w.destroy()
                self.d.sync()
        finally:
            x11.XCloseDisplay(dpy)

    def classify_cursor(self):
        image = self.cursor_image()
        kind = self.known_cursors.get(image)
        if kind is None:
            kind = self.cursor_kinds.get(image)
        if kind is None:
            kind = "other%d" % len(self.cursor_kinds)
            self.cursor_kinds[image] = kind
        return kind

    def close(self):
        try:
            self.d.close()
        except Exception:
            pass
