"""Drives the real game under a private X server: start it, read its output, press keys, move the
mouse, look at the window's pixels and close it the way a window manager does.

Only Python's standard library is used. Pixels are read straight from the X server with XGetImage
(what `import -window root` does), the window manager's close is sent as a WM_DELETE_WINDOW client
message, and keys and the mouse go through xdotool.
"""

import ctypes
import ctypes.util
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import threading
import time
import zlib
import struct

SCREEN = "1024x768x24"
STEP = 0.2  # pause between two actions, as a player leaves them


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wait_until(predicate, timeout, what, poll=0.05):
    """Polls predicate until it returns a true value; fails with `what` after `timeout` seconds."""
    deadline = time.monotonic() + timeout
    while True:
        value = predicate()
        if value:
            return value
        if time.monotonic() > deadline:
            raise Failure("timed out after %.1f s waiting for %s" % (timeout, what))
        time.sleep(poll)


# ---------------------------------------------------------------------------------------------
# X server and the client side of Xlib
# ---------------------------------------------------------------------------------------------

class XServer:
    """A private Xvfb; -displayfd lets the server pick a free display, so parallel runs never race."""

    def __init__(self, screen=SCREEN):
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", screen, "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(write_end)
        number = b""
        deadline = time.monotonic() + 20
        while not number.endswith(b"\n") and time.monotonic() < deadline:
            chunk = os.read(read_end, 16)
            if not chunk:
                break
            number += chunk
        os.close(read_end)
        if not number.strip():
            self.process.kill()
            raise Failure("Xvfb did not start")
        self.display = ":" + number.decode().strip()

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(5)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()


class _XImage(ctypes.Structure):
    _fields_ = [("width", ctypes.c_int), ("height", ctypes.c_int), ("xoffset", ctypes.c_int),
                ("format", ctypes.c_int), ("data", ctypes.c_void_p), ("byte_order", ctypes.c_int),
                ("bitmap_unit", ctypes.c_int), ("bitmap_bit_order", ctypes.c_int),
                ("bitmap_pad", ctypes.c_int), ("depth", ctypes.c_int),
                ("bytes_per_line", ctypes.c_int), ("bits_per_pixel", ctypes.c_int)]


class _XClientMessageEvent(ctypes.Structure):
    _fields_ = [("type", ctypes.c_int), ("serial", ctypes.c_ulong), ("send_event", ctypes.c_int),
                ("display", ctypes.c_void_p), ("window", ctypes.c_ulong),
                ("message_type", ctypes.c_ulong), ("format", ctypes.c_int),
                ("l", ctypes.c_long * 5)]


class _XEvent(ctypes.Union):
    _fields_ = [("xclient", _XClientMessageEvent), ("pad", ctypes.c_long * 24)]


_CLIENT_MESSAGE = 33
_Z_PIXMAP = 2
_ALL_PLANES = ctypes.c_ulong(0xFFFFFFFF)


class XClient:
    """The few Xlib calls the tests need, through ctypes."""

    def __init__(self, display):
        self.lib = ctypes.CDLL(ctypes.util.find_library("X11") or "libX11.so.6")
        lib = self.lib
        lib.XOpenDisplay.restype = ctypes.c_void_p
        lib.XOpenDisplay.argtypes = [ctypes.c_char_p]
        lib.XDefaultRootWindow.restype = ctypes.c_ulong
        lib.XDefaultRootWindow.argtypes = [ctypes.c_void_p]
        lib.XGetImage.restype = ctypes.POINTER(_XImage)
        lib.XGetImage.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_int,
                                  ctypes.c_uint, ctypes.c_uint, ctypes.c_ulong, ctypes.c_int]
        lib.XFree.argtypes = [ctypes.c_void_p]
        lib.XInternAtom.restype = ctypes.c_ulong
        lib.XInternAtom.argtypes = [ctypes.c_void_p, ctypes.c_char_p, ctypes.c_int]
        lib.XSendEvent.argtypes = [ctypes.c_void_p, ctypes.c_ulong, ctypes.c_int, ctypes.c_long,
                                   ctypes.POINTER(_XEvent)]
        lib.XFlush.argtypes = [ctypes.c_void_p]
        lib.XSync.argtypes = [ctypes.c_void_p, ctypes.c_int]
        lib.XCloseDisplay.argtypes = [ctypes.c_void_p]
        self.dpy = lib.XOpenDisplay(display.encode())
        check(self.dpy, "cannot open X display %s" % display)
        self.root = lib.XDefaultRootWindow(self.dpy)
        self.xtst = None  # libXtst, loaded by the first key_event

    def key_event(self, keysym, down):
        """A key pressed (down) or let go through XTest, delivered as a keyboard's would be; returns
        once the server has it."""
        if self.xtst is None:
            self.xtst = ctypes.CDLL(ctypes.util.find_library("Xtst") or "libXtst.so.6")
            self.xtst.XTestFakeKeyEvent.argtypes = [ctypes.c_void_p, ctypes.c_uint, ctypes.c_int, ctypes.c_ulong]
            self.lib.XStringToKeysym.restype = ctypes.c_ulong
            self.lib.XStringToKeysym.argtypes = [ctypes.c_char_p]
            self.lib.XKeysymToKeycode.restype = ctypes.c_ubyte
            self.lib.XKeysymToKeycode.argtypes = [ctypes.c_void_p, ctypes.c_ulong]
        code = self.lib.XKeysymToKeycode(self.dpy, self.lib.XStringToKeysym(keysym.encode()))
        check(code != 0, "no key code for %s" % keysym)
        self.xtst.XTestFakeKeyEvent(self.dpy, code, 1 if down else 0, 0)
        self.lib.XSync(self.dpy, 0)

    def grab(self, x, y, width, height):
        """The screen's pixels in the rectangle as an Image (what is on screen, like `import`)."""
        image = self.lib.XGetImage(self.dpy, self.root, x, y, width, height, _ALL_PLANES, _Z_PIXMAP)
        check(bool(image), "XGetImage failed")
        try:
            img = image.contents
            check(img.bits_per_pixel == 32, "unexpected %d bits per pixel" % img.bits_per_pixel)
            raw = ctypes.string_at(img.data, img.bytes_per_line * img.height)
            return Image(img.width, img.height, raw, img.bytes_per_line)
        finally:
            self.lib.XFree(image.contents.data)
            self.lib.XFree(image)

    def send_close(self, window):
        """What a window manager sends when the user closes a window: WM_DELETE_WINDOW."""
        event = _XEvent()
        event.xclient.type = _CLIENT_MESSAGE
        event.xclient.window = window
        event.xclient.message_type = self.lib.XInternAtom(self.dpy, b"WM_PROTOCOLS", 0)
        event.xclient.format = 32
        event.xclient.l[0] = self.lib.XInternAtom(self.dpy, b"WM_DELETE_WINDOW", 0)
        event.xclient.l[1] = 0  # CurrentTime
        check(self.lib.XSendEvent(self.dpy, window, 0, 0, ctypes.byref(event)) != 0, "XSendEvent failed")
        self.lib.XSync(self.dpy, 0)

    def close(self):
        if self.dpy:
            self.lib.XCloseDisplay(self.dpy)
            self.dpy = None


# ---------------------------------------------------------------------------------------------
# Pixels
# ---------------------------------------------------------------------------------------------

class Image:
    """A BGRX picture as the X server keeps it at depth 24."""

    def __init__(self, width, height, raw, stride):
        self.width, self.height, self.raw, self.stride = width, height, raw, stride

    def pixel(self, x, y):
        i = y * self.stride + x * 4
        b, g, r = self.raw[i], self.raw[i + 1], self.raw[i + 2]
        return r, g, b

    def count(self, rect, predicate, step=1):
        """Pixels in rect (x, y, w, h) for which predicate(r, g, b) holds."""
        x0, y0, w, h = rect
        n = 0
        for y in range(max(0, y0), min(self.height, y0 + h), step):
            row = y * self.stride
            for x in range(max(0, x0), min(self.width, x0 + w), step):
                i = row + x * 4
                if predicate(self.raw[i + 2], self.raw[i + 1], self.raw[i]):
                    n += 1
        return n

    def crop_bytes(self, rect):
        x0, y0, w, h = rect
        return b"".join(self.raw[y * self.stride + x0 * 4:y * self.stride + (x0 + w) * 4]
                        for y in range(y0, y0 + h))

    def difference(self, other, rect=None, threshold=24, step=2):
        """Share of sampled pixels in rect whose colour differs by more than threshold in a channel."""
        x0, y0, w, h = rect or (0, 0, self.width, self.height)
        changed = total = 0
        for y in range(y0, y0 + h, step):
            row_a = y * self.stride
            row_b = y * other.stride
            for x in range(x0, x0 + w, step):
                i, j = row_a + x * 4, row_b + x * 4
                total += 1
                if (abs(self.raw[i] - other.raw[j]) > threshold or
                        abs(self.raw[i + 1] - other.raw[j + 1]) > threshold or
                        abs(self.raw[i + 2] - other.raw[j + 2]) > threshold):
                    changed += 1
        return changed / max(1, total)

    def save_png(self, path):
        rows = []
        for y in range(self.height):
            row = bytearray(b"\0")
            base = y * self.stride
            for x in range(self.width):
                i = base + x * 4
                row += bytes((self.raw[i + 2], self.raw[i + 1], self.raw[i]))
            rows.append(bytes(row))

        def chunk(kind, data):
            body = kind + data
            return struct.pack(">I", len(data)) + body + struct.pack(">I", zlib.crc32(body) & 0xFFFFFFFF)

        with open(path, "wb") as f:
            f.write(b"\x89PNG\r\n\x1a\n")
            f.write(chunk(b"IHDR", struct.pack(">IIBBBBB", self.width, self.height, 8, 2, 0, 0, 0)))
            f.write(chunk(b"IDAT", zlib.compress(b"".join(rows), 6)))
            f.write(chunk(b"IEND", b""))


def is_red(r, g, b):
    return r > 180 and g < 70 and b < 70


def is_green(r, g, b):
    return g > 180 and r < 70 and b < 70


def is_orange(r, g, b):
    return r > 200 and 100 < g < 190 and b < 60


# ---------------------------------------------------------------------------------------------
# The game
# ---------------------------------------------------------------------------------------------

class OutputStream:
    """Collects a pipe's lines on a thread so the game never blocks on a full pipe."""

    def __init__(self, pipe):
        self.lines = []
        self.lock = threading.Lock()
        self.thread = threading.Thread(target=self._read, args=(pipe,), daemon=True)
        self.thread.start()

    def _read(self, pipe):
        for raw in iter(pipe.readline, b""):
            with self.lock:
                self.lines.append((time.monotonic(), raw.decode("utf-8", "replace").rstrip("\r\n")))
        pipe.close()

    def snapshot(self):
        with self.lock:
            return list(self.lines)

    def texts(self):
        return [text for _, text in self.snapshot()]


class Game:
    """One run of the game binary with its own home folder (and so its own settings file)."""

    def __init__(self, desk, binary, data_dir, home=None, extra_env=None, cwd=None, args=()):
        self.desk = desk
        self.home = home or desk.make_dir("home")
        self.config_home = os.path.join(self.home, ".config")
        env = dict(os.environ)
        for name in ("WAYLAND_DISPLAY", "SDL_VIDEODRIVER"):
            env.pop(name, None)
        env.update({
            "DISPLAY": desk.server.display,
            "HOME": self.home,
            "XDG_CONFIG_HOME": self.config_home,
            "SDL_AUDIODRIVER": "dummy",
        })
        # Libraries to preload into the game alone (not into the harness or the X tools): the ASan
        # run keeps the GL driver mapped to the end, so the leak checker can name its frames.
        if os.environ.get("DORIM_GAME_PRELOAD"):
            env["LD_PRELOAD"] = os.environ["DORIM_GAME_PRELOAD"]
        env.update(extra_env or {})
        self.started = time.monotonic()
        binary = os.path.abspath(binary)  # the game runs in its data folder
        self.process = subprocess.Popen([binary, *args], cwd=cwd or data_dir, env=env, stdin=subprocess.DEVNULL,
                                        stdout=subprocess.PIPE, stderr=subprocess.PIPE)
        self.out = OutputStream(self.process.stdout)
        self.err = OutputStream(self.process.stderr)
        self.window = None
        self.origin = (0, 0)
        self.size = (0, 0)

    # -- window --------------------------------------------------------------------------------

    def find_window(self, timeout=20):
        def search():
            if self.process.poll() is not None:
                raise Failure("the game ended (status %s) before its window appeared; stderr:\n%s"
                              % (self.process.returncode, "\n".join(self.err.texts())))
            result = self.desk.xdotool("search", "--name", "^Dorim$", check_status=False)
            ids = result.split()
            return ids[0] if ids else None

        self.window = int(wait_until(search, timeout, "a window titled Dorim"))
        self.update_geometry()
        return self.window

    def update_geometry(self):
        text = self.desk.xdotool("getwindowgeometry", "--shell", str(self.window))
        values = dict(line.split("=", 1) for line in text.split() if "=" in line)
        self.origin = (int(values["X"]), int(values["Y"]))
        self.size = (int(values["WIDTH"]), int(values["HEIGHT"]))

    def title(self):
        return self.desk.xdotool("getwindowname", str(self.window)).strip()

    def focus(self):
        self.desk.xdotool("search", "--sync", "--name", "^Dorim$", "windowfocus", "--sync")
        time.sleep(STEP)

    def shot(self):
        """The window's client area as it is on screen now."""
        return self.desk.x.grab(self.origin[0], self.origin[1], self.size[0], self.size[1])

    def save_shot(self, name):
        path = os.path.join(self.desk.artifacts, name + ".png")
        self.shot().save_png(path)
        return path

    # -- output --------------------------------------------------------------------------------

    def wait_line(self, pattern, start=0, timeout=10):
        """The first stdout line from index `start` on that matches pattern: (index, match)."""
        regex = re.compile(pattern)

        def find():
            lines = self.out.texts()
            for i in range(start, len(lines)):
                m = regex.fullmatch(lines[i])
                if m:
                    return i, m
            if self.process.poll() is not None:
                raise Failure("the game ended (status %s) while waiting for %r" % (self.process.returncode, pattern))
            return None

        return wait_until(find, timeout, "a line matching %r" % pattern)

    def line_count(self):
        return len(self.out.snapshot())

    # -- input ---------------------------------------------------------------------------------

    def key(self, name, hold=0.08):
        """Presses and releases a key, held long enough for several frames to see it."""
        self.desk.xdotool("keydown", name)
        time.sleep(hold)
        self.desk.xdotool("keyup", name)
        time.sleep(STEP)

    def key_down(self, name):
        self.desk.xdotool("keydown", name)

    def key_up(self, name):
        self.desk.xdotool("keyup", name)

    def move(self, dx, dy, pause=STEP):
        self.desk.xdotool("mousemove_relative", "--", str(dx), str(dy))
        if pause:
            time.sleep(pause)

    def button_down(self, button):
        self.desk.xdotool("mousedown", str(button))

    def button_up(self, button):
        self.desk.xdotool("mouseup", str(button))

    def click(self, button, hold=0.08):
        self.button_down(button)
        time.sleep(hold)
        self.button_up(button)
        time.sleep(STEP)

    # -- end -----------------------------------------------------------------------------------

    def wait_exit(self, timeout=10):
        try:
            return self.process.wait(timeout)
        except subprocess.TimeoutExpired:
            raise Failure("the game did not end within %.0f s" % timeout)

    def kill(self):
        if self.process.poll() is None:
            self.process.send_signal(signal.SIGKILL)
            self.process.wait()
        self.out.thread.join(2)
        self.err.thread.join(2)

    def settings(self):
        """The stored values of the game's settings file, as {name: int}, or None if it is absent."""
        path = os.path.join(self.config_home, "Dorim", "registry.reg")
        if not os.path.exists(path):
            return None
        with open(path, encoding="utf-8", errors="replace") as f:
            text = f.read()
        values = {}
        for name, value in re.findall(r'^"([^"]+)"=dword:([0-9a-fA-F]{8})\s*$', text, re.M):
            values[name] = int(value, 16)
        return {"text": text, "values": values}


class Desk:
    """One scenario: a private X server, a scratch folder and the games started in it."""

    def __init__(self, name, screen=SCREEN):
        self.name = name
        self.scratch = tempfile.mkdtemp(prefix="dorim-e2e-%s-" % name)
        self.artifacts = os.environ.get("DORIM_E2E_ARTIFACTS") or self.scratch
        os.makedirs(self.artifacts, exist_ok=True)
        self.server = XServer(screen)
        self.x = XClient(self.server.display)
        self.games = []
        self.env = dict(os.environ, DISPLAY=self.server.display)

    def make_dir(self, name):
        path = os.path.join(self.scratch, name)
        os.makedirs(path, exist_ok=True)
        return path

    def copy_data(self, data_dir):
        target = os.path.join(self.scratch, "data")
        shutil.copytree(data_dir, target)
        return target

    def xdotool(self, *args, check_status=True):
        result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True, timeout=30)
        if check_status and result.returncode != 0:
            raise Failure("xdotool %s failed: %s" % (" ".join(args), result.stderr.strip()))
        return result.stdout

    def start(self, binary, data_dir, **kwargs):
        game = Game(self, binary, data_dir, **kwargs)
        self.games.append(game)
        return game

    def close(self, keep):
        for game in self.games:
            game.kill()
        self.x.close()
        self.server.close()
        if not keep:
            shutil.rmtree(self.scratch, ignore_errors=True)


def run(scenarios, screens=None, desk_class=Desk):
    """Command line: SCENARIO ARGUMENTS... Exit status 0 when the scenario passes. screens names the
    X screen of the scenarios that need another than SCREEN; desk_class makes the scenario's desk (a
    Desk whose start() runs the game another way)."""
    if len(sys.argv) < 2 or sys.argv[1] not in scenarios:
        print("usage: %s {%s} ARGUMENTS..." % (sys.argv[0], "|".join(sorted(scenarios))))
        return 2
    name, arguments = sys.argv[1], sys.argv[2:]
    desk = desk_class(name, (screens or {}).get(name, SCREEN))
    started = time.monotonic()
    ok = False
    try:
        scenarios[name](desk, *arguments)
        ok = True
    except Failure as failure:
        print("FAIL %s: %s" % (name, failure))
        for game in desk.games:
            try:
                if game.window and game.process.poll() is None:
                    print("screenshot: %s" % game.save_shot("failure"))
            except Exception as error:  # a failed screenshot must not hide the failure itself
                print("no screenshot: %s" % error)
            print("stdout (last 40 lines):\n  " + "\n  ".join(game.out.texts()[-40:]))
            print("stderr:\n  " + "\n  ".join(game.err.texts()[-40:]))
    finally:
        desk.close(keep=not ok)
    print("%s %s in %.1f s" % ("PASS" if ok else "FAIL", name, time.monotonic() - started))
    if not ok:
        print("scratch folder kept: %s" % desk.scratch)
    return 0 if ok else 1
