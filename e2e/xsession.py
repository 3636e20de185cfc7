"""A private X server and the xdotool/ImageMagick calls the journeys drive it with.

Everything a journey does to the program goes through the X server as a user's keys and clicks
would: xdotool moves the pointer, clicks and types; window titles are read back with xdotool;
screenshots come from ImageMagick's import. There is no window manager (except in the journeys that
start openbox), so a journey gives a window the keyboard focus itself before it types into it.
"""

import ctypes
import os
import re
import select
import shutil
import signal
import subprocess
import time

DEFAULT_TIMEOUT = 30.0
POLL_INTERVAL = 0.05
PR_SET_PDEATHSIG = 1


def end_with_parent():
    """For a child process: be sent SIGTERM should the suite itself be killed outright."""
    libc = ctypes.CDLL(None, use_errno=True)
    libc.prctl(PR_SET_PDEATHSIG, signal.SIGTERM)



def stop_process(process):
    """Ends a process started by the harness: politely first, then for good."""
    if process and process.poll() is None:
        process.terminate()
        try:
            process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            process.kill()
            process.wait()

class E2EFailure(AssertionError):
    """A journey's outcome differs from what it expects."""


def wait_until(condition, timeout=DEFAULT_TIMEOUT, what="a condition"):
    """Polls condition() until it returns something truthy; returns that value or fails."""
    deadline = time.monotonic() + timeout
    while True:
        value = condition()
        if value:
            return value
        if time.monotonic() > deadline:
            raise E2EFailure(f"timed out after {timeout:.0f} s waiting for {what}")
        time.sleep(POLL_INTERVAL)


def require_tools(*names):
    missing = [n for n in names if shutil.which(n) is None]
    if missing:
        raise E2EFailure("missing tools: " + ", ".join(missing) + " (scripts/install-deps.sh installs them)")


class XServer:
    """An Xvfb on a display number it picks itself (-displayfd), stopped by stop()."""

    def __init__(self, width=1280, height=1024):
        self.width, self.height = width, height
        self.process = None
        self.display = None

    def start(self, timeout=20.0):
        require_tools("Xvfb", "xdotool", "xwininfo", "import")
        read_end, write_end = os.pipe()
        self.process = subprocess.Popen(
            ["Xvfb", "-displayfd", str(write_end), "-screen", "0", f"{self.width}x{self.height}x24",
             "-nolisten", "tcp", "-noreset"],
            pass_fds=(write_end,), stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
            preexec_fn=end_with_parent)
        os.close(write_end)
        try:
            number = b""
            deadline = time.monotonic() + timeout
            while not number.endswith(b"\n"):
                left = deadline - time.monotonic()
                ready, _, _ = select.select([read_end], [], [], max(left, 0))
                if not ready:
                    raise E2EFailure("Xvfb did not report its display number")
                chunk = os.read(read_end, 16)
                if not chunk:
                    raise E2EFailure("Xvfb ended before reporting its display number")
                number += chunk
        finally:
            os.close(read_end)
        self.display = ":" + number.decode().strip()
        return self

    def stop(self):
        stop_process(self.process)

    def env(self):
        env = dict(os.environ)
        env["DISPLAY"] = self.display
        return env


class WindowManager:
    """openbox on the private X server, for journeys where a real window manager matters."""

    def __init__(self, server):
        self.server = server
        self.process = None

    def start(self, timeout=20.0):
        require_tools("openbox", "xprop")
        self.process = subprocess.Popen(["openbox", "--sm-disable"], env=self.server.env(),
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                        preexec_fn=end_with_parent)
        def managing():
            if self.process.poll() is not None:
                raise E2EFailure(f"openbox ended at start-up with status {self.process.returncode}")
            out = subprocess.run(["xprop", "-root", "_NET_SUPPORTING_WM_CHECK"], env=self.server.env(),
                                 capture_output=True, text=True, timeout=60).stdout
            return "window id" in out
        wait_until(managing, timeout, "openbox to manage the screen")
        return self

    def stop(self):
        stop_process(self.process)


class X:
    """xdotool and friends against one display."""

    def __init__(self, server):
        self.server = server
        self.env = server.env()

    def run(self, *args, check=True):
        done = subprocess.run(list(args), env=self.env, capture_output=True, text=True, timeout=60)
        if check and done.returncode != 0:
            raise E2EFailure(f"{' '.join(args)} failed: {done.stderr.strip()}")
        return done.stdout

    def raw(self, *args):
        return subprocess.run(list(args), env=self.env, capture_output=True, timeout=60).stdout

    # --- windows -------------------------------------------------------------------------------

    def visible_windows(self, name_regex):
        """Ids of mapped windows whose title matches name_regex (xdotool's regex)."""
        out = self.run("xdotool", "search", "--onlyvisible", "--name", name_regex, check=False)
        return [int(w) for w in out.split()]

    def window_name(self, window):
        return self.run("xdotool", "getwindowname", str(window), check=False).rstrip("\n")

    def wait_window(self, name_regex, exclude=(), timeout=DEFAULT_TIMEOUT):
        """Waits for a visible window titled name_regex that is not one of exclude."""
        def found():
            ids = [w for w in self.visible_windows(name_regex) if w not in exclude]
            return ids[0] if ids else None
        return wait_until(found, timeout, f"a window titled /{name_regex}/")

    def wait_window_gone(self, window, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: not self.is_viewable(window), timeout, f"window {window} to close")

    def is_viewable(self, window):
        out = self.run("xwininfo", "-id", str(window), check=False)
        return "Map State: IsViewable" in out

    def geometry(self, window):
        """(x, y, width, height) of a window on the screen."""
        out = self.run("xwininfo", "-id", str(window))
        def field(label):
            return int(re.search(label + r":\s+(-?\d+)", out).group(1))
        return (field("Absolute upper-left X"), field("Absolute upper-left Y"), field("Width"), field("Height"))

    def wait_title(self, window, expected, timeout=DEFAULT_TIMEOUT):
        wait_until(lambda: self.window_name(window) == expected, timeout,
                   f"the title {expected!r} (now {self.window_name(window)!r})")

    # --- input -----------------------------------------------------------------------------------

    def focus(self, window):
        """Gives the window the keyboard focus, as a window manager would on a click."""
        self.run("xdotool", "windowfocus", "--sync", str(window))

    def raise_window(self, window):
        self.run("xdotool", "windowraise", str(window))

    def key(self, window, *keys):
        self.focus(window)
        self.run("xdotool", "key", "--delay", "40", *keys)

    def type(self, window, text):
        self.focus(window)
        self.run("xdotool", "type", "--delay", "25", text)

    def click(self, window, x, y, button=1):
        """Clicks at (x, y) inside the window."""
        self.run("xdotool", "mousemove", "--window", str(window), str(x), str(y), "click", str(button))

    # --- screens ---------------------------------------------------------------------------------

    def screenshot(self, window, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        self.run("import", "-window", str(window), path)
        return path

    def pixels(self, window):
        """The window's pixels as an Image (read through a PPM from import)."""
        return Image.from_ppm(self.raw("import", "-window", str(window), "-depth", "8", "ppm:-"))


class Image:
    """Just enough of an RGB image to look at a few pixels."""

    def __init__(self, width, height, data):
        self.width, self.height, self.data = width, height, data

    @staticmethod
    def from_ppm(blob):
        fields = []
        pos = 0
        while len(fields) < 4:
            while blob[pos:pos + 1].isspace():
                pos += 1
            if blob[pos:pos + 1] == b"#":
                pos = blob.index(b"\n", pos) + 1
                continue
            end = pos
            while not blob[end:end + 1].isspace():
                end += 1
            fields.append(blob[pos:end])
            pos = end
        pos += 1
        if fields[0] != b"P6" or int(fields[3]) != 255:
            raise E2EFailure("unexpected screenshot format")
        width, height = int(fields[1]), int(fields[2])
        return Image(width, height, blob[pos:pos + width * height * 3])

    def pixel(self, x, y):
        i = (y * self.width + x) * 3
        return tuple(self.data[i:i + 3])

    def count(self, rect, predicate):
        x0, y0, w, h = rect
        return sum(1 for y in range(y0, y0 + h) for x in range(x0, x0 + w) if predicate(self.pixel(x, y)))

    def right_edge(self, rect, predicate):
        """How far from the rectangle's left the last column holding a matching pixel lies (0: none)."""
        x0, y0, w, h = rect
        for x in range(x0 + w - 1, x0 - 1, -1):
            if any(predicate(self.pixel(x, y)) for y in range(y0, y0 + h)):
                return x - x0 + 1
        return 0


def is_text_black(rgb):
    return max(rgb) < 64
