"""The configurator under test: its program folder, its process and where its controls are.

Each journey gets a fresh program folder under /tmp holding the configurator and the stand-in
engine as Varnel.exe; the configurator runs with that folder as its working folder, as a user who
starts it from its own folder does. Where its controls lie comes from a layout object: by default
the configurator's own accessibility tree (accessibility.py); the wine journey brings its own.
"""

import os
import shutil
import signal
import subprocess
import tempfile
import time

from accessibility import AccessibleLayout
from xsession import E2EFailure, end_with_parent, wait_until

JOB_BUTTONS = ["CommandNewJob", "CommandLoadJob", "CommandSaveJob", "CommandRunJob",
               "CommandViewLog", "CommandViewOutput", "CommandQuit"]

# Window titles (xdotool regular expressions).
TITLE_MAIN = "^Varnel$"
TITLE_QUESTION = "^Varnel$"  # message boxes carry the program's title too
TITLE_CONSOLE = "^Varnel engine"
TITLE_PICKER = "^Select (Input|Output|Component) Folder$"
TITLE_DATABASE = "^Add Database$"
TITLE_LOAD = "^Select A Project$"
TITLE_LOG = "^View Log File$"
TITLE_ABOUT = "^About Varnel$"


class ProgramFolder:
    """A temporary program folder with the configurator and the stand-in engine as Varnel.exe."""

    def __init__(self, varnel, engine, label):
        self.path = os.path.realpath(tempfile.mkdtemp(prefix=f"varnel-e2e-{label}-", dir="/tmp"))
        shutil.copy2(varnel, os.path.join(self.path, "varnel"))
        shutil.copy2(engine, os.path.join(self.path, "Varnel.exe"))

    def file(self, *parts):
        return os.path.join(self.path, *parts)

    def read(self, *parts):
        with open(self.file(*parts), "rb") as f:
            return f.read()

    def write(self, name, data):
        with open(self.file(name), "wb") as f:
            f.write(data)

    def engines(self):
        """Pids of stand-in engines started from this folder that are still alive."""
        engine = self.file("Varnel.exe")
        pids = []
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                if os.readlink(f"/proc/{entry}/exe") == engine:
                    pids.append(int(entry))
            except OSError:
                pass
        return pids

    def remove(self):
        shutil.rmtree(self.path, ignore_errors=True)


def engine_invocation(pid):
    """(arguments, working folder) of a running process."""
    with open(f"/proc/{pid}/cmdline", "rb") as f:
        args = [a.decode() for a in f.read().split(b"\0") if a]
    return args, os.readlink(f"/proc/{pid}/cwd")


class Varnel:
    """One run of the configurator in a program folder, on the private X server."""

    def __init__(self, x, folder, engine_env=None, layout=None, start=None):
        """layout(app) gives the layout to find controls with; by default the accessibility tree.
        start(env, output) starts the configurator and gives its process (a Popen or the like); by
        default the folder's own launcher "varnel" in the folder."""
        self.x = x
        self.folder = folder
        env = dict(x.env)
        env["QT_QPA_PLATFORM"] = "xcb"
        env.pop("QT_SCALE_FACTOR", None)
        env["QT_ENABLE_HIGHDPI_SCALING"] = "0"
        env.pop("VARNEL_QUIT_WHEN_SHOWN", None)
        env.update(engine_env or {})
        self.log_path = folder.file("configurator-output.txt")
        self.log = open(self.log_path, "wb")
        if start:
            self.process = start(env, self.log)
        else:
            self.process = subprocess.Popen([folder.file("varnel")], cwd=folder.path, env=env,
                                            stdout=self.log, stderr=subprocess.STDOUT,
                                            preexec_fn=end_with_parent)
        def main_window():
            if not self.running():
                raise E2EFailure(f"the configurator ended at start-up:\n{self.output()}")
            ids = x.visible_windows(TITLE_MAIN)
            return ids[0] if ids else None
        # A program started through wine for the first time from a folder loads its DLLs anew, and
        # one on the accessibility bus registers there first: on a busy machine either has taken
        # over 30 s.
        try:
            self.main = wait_until(main_window, 90, "the main window")
        except E2EFailure as failure:
            shown = [x.window_name(w) for w in x.visible_windows(".")]
            raise E2EFailure(f"{failure}; windows shown: {shown}; the program wrote:\n{self.output()}") from None
        self.layout = layout(self) if layout else AccessibleLayout(self.process.pid)

    # --- the main window -----------------------------------------------------------------------

    def control_rect(self, name):
        """(x, y, width, height) of a main-window control, relative to the window's client area."""
        return self.layout.main_rect(self, name)

    def click(self, name):
        x, y, w, h = self.control_rect(name)
        self.x.click(self.main, x + w // 2, y + h // 2)

    def key(self, *keys):
        self.x.key(self.main, *keys)

    def type(self, text):
        self.x.type(self.main, text)

    def button_enabled(self, image, name):
        """True when the button's caption is drawn in black; a disabled caption is grey."""
        x, y, w, h = self.control_rect(name)
        return image.count((x + 3, y + 3, w - 6, h - 6), _black) > 0

    def buttons_state(self, names=JOB_BUTTONS):
        self.x.raise_window(self.main)
        image = self.x.pixels(self.main)
        return {name: self.button_enabled(image, name) for name in names}

    def screenshot(self, path, window=None):
        window = window or self.main
        self.x.raise_window(window)
        return self.x.screenshot(window, path)

    # --- other windows ---------------------------------------------------------------------------

    def wait_question(self, timeout=30):
        """The next message box: a window titled like the main window that is not the main window."""
        return self.x.wait_window(TITLE_QUESTION, exclude=(self.main,), timeout=timeout)

    def click_in(self, window, dialog, control):
        x, y, w, h = self.dialog_rect(window, dialog, control)
        self.x.click(window, x + w // 2, y + h // 2)

    def dialog_rect(self, window, dialog, control):
        return self.layout.dialog_rect(self, window, dialog, control)

    # --- the process -----------------------------------------------------------------------------

    def running(self):
        return self.process.poll() is None

    def wait_exit(self, timeout=30):
        wait_until(lambda: not self.running(), timeout, "the configurator to end")
        return self.process.returncode

    def stop(self):
        if self.running():
            self.process.send_signal(signal.SIGTERM)
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        self.log.close()

    def output(self):
        with open(self.log_path, "rb") as f:
            return f.read().decode(errors="replace")


def _black(rgb):
    return max(rgb) < 64


def stop_engines(folder, timeout=10):
    """Ends the stand-in engines this journey started (found by their program's path)."""
    for pid in folder.engines():
        try:
            os.kill(pid, signal.SIGTERM)
        except ProcessLookupError:
            pass
    deadline = time.monotonic() + timeout
    while folder.engines() and time.monotonic() < deadline:
        time.sleep(0.05)
