#!/usr/bin/env python3
"""One journey of the Windows build under wine and a private Xvfb, driven with xdotool.

The configurator (VarnelConfigurator.exe) starts from a copy of the Windows build's program folder
whose name holds a space, with the Windows stand-in engine as Varnel.exe. The journey loads a job
with relative folders, names it, saves it (CR LF lines, folders joined with "\\" under the program
folder), runs it (the engine in a console, with its argument and working folder), waits for the job
buttons to come back once the lock file is gone, and opens View Log. Before the run, View Output
(no Default.htm yet) must say in a message box why it could not open the page, and Ctrl+H must
open the guide in the HTML Help viewer, a window titled "Varnel Help". Last, the configurator given
a command-line option with no standard output (as when it is typed at a Windows prompt) must point
to VarnelCmd.exe in a message box and end with status 2.

Usage: wine_journey.py --program-folder BUILD-WIN/bin --prefix WINEPREFIX --screenshots DIR [--keep]
"""

import argparse
import os
import re
import shutil
import signal
import subprocess
import sys
import tempfile
import time

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from varnel_app import TITLE_LOAD, TITLE_LOG, Varnel  # noqa: E402
from wine_layout import LAYOUT_FOLDER_VARIABLE, DumpedLayout  # noqa: E402
from xsession import X, E2EFailure, XServer, stop_process, wait_until  # noqa: E402

LAUNCHER = """#!/bin/sh
# Starts the Windows configurator of this folder under wine, as a user's double click would.
cd "$(dirname "$0")" && exec wine ./VarnelConfigurator.exe "$@"
"""

BASE_JOB = b"[ProjectName] = Base\r\n[OutputFolder] = reports\r\n[InputFolder] = site\r\n"


def check(condition, message):
    if not condition:
        raise E2EFailure(message)


class WineProgramFolder:
    """A copy of the Windows program folder under a name with a space, plus a launcher for wine."""

    def __init__(self, built):
        self.root = os.path.realpath(tempfile.mkdtemp(prefix="varnel-wine-", dir="/tmp"))
        self.path = os.path.join(self.root, "Varnel Program")
        shutil.copytree(built, self.path)
        with open(self.file("varnel"), "w") as f:
            f.write(LAUNCHER)
        os.chmod(self.file("varnel"), 0o755)

    def file(self, *parts):
        return os.path.join(self.path, *parts)

    def windows(self, *parts):
        """The path as the Windows program sees it, through wine's Z: drive."""
        return "Z:" + self.file(*parts).replace("/", "\\")

    def read(self, *parts):
        with open(self.file(*parts), "rb") as f:
            return f.read()

    def write(self, name, data):
        os.makedirs(os.path.dirname(self.file(name)), exist_ok=True)
        with open(self.file(name), "wb") as f:
            f.write(data)


def status_width(app, x, viewer):
    """How wide the log viewer's status line is drawn, in pixels."""
    x.raise_window(viewer)
    area = app.layout.dialog_rect(app, viewer, "frmViewLog", "lblLogFileStatus")
    return x.pixels(viewer).right_edge(area, lambda rgb: max(rgb) < 64)


def view_log(app, x):
    """Opens the log viewer, measures its status line and closes it; returns (viewer, width)."""
    viewer = x.wait_window(TITLE_LOG)
    width = status_width(app, x, viewer)
    app.click_in(viewer, "frmViewLog", "btnClose")
    x.wait_window_gone(viewer)
    return viewer, width


def clipboard(x):
    """The text on the clipboard, which wine hands to X."""
    return x.run("xclip", "-o", "-selection", "clipboard", check=False)


def view_output_failure(app, x, folder, shot):
    """View Output before any run: a message box names the page and the system's reason."""
    app.key("ctrl+o")
    box = app.wait_question()
    shot(box, "view-output-failed")
    x.key(box, "ctrl+c")  # a Qt message box copies its text
    page = folder.windows("reports", "Default.htm")
    text = wait_until(lambda: page in clipboard(x) and clipboard(x), 10, "the message's text on the clipboard")
    check(f"Could not open {page}" in text and "File not found." in text, f"the message says:\n{text}")
    x.key(box, "Return")
    x.wait_window_gone(box)
    x.focus(app.main)


def guide_opens(app, x, shot):
    """Ctrl+H: the guide in the HTML Help viewer, titled by the .chm (its pages stay blank under wine,
    which has no HTML engine here)."""
    started = time.monotonic()
    app.key("ctrl+h")
    viewer = x.wait_window("^Varnel Help$", exclude=(app.main,), timeout=30)
    print(f"    Varnel Help after {time.monotonic() - started:.1f} s", flush=True)
    shot(viewer, "help-viewer")
    x.key(viewer, "alt+F4")
    x.wait_window_gone(viewer)
    x.focus(app.main)


def window_program_points_to_varnelcmd(x, folder, shot):
    """The window program started as a prompt starts it, with no standard output: instead of output
    that nobody would see, a message box names VarnelCmd.exe."""
    start = subprocess.Popen(["wine", folder.file("detachedstart.exe"), "VarnelConfigurator.exe", "--version"],
                             cwd=folder.path, env=x.env, stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, text=True)
    try:
        box = x.wait_window("^Varnel$", timeout=30)
        shot(box, "use-varnelcmd")
        x.key(box, "Return")
        said, _ = start.communicate(timeout=30)
    finally:
        stop_process(start)
    check("exit status 2" in said, f"the configurator without standard output: {said!r}")


def journey(x, folder, shots):
    def shot(window, name):
        x.raise_window(window)
        x.screenshot(window, os.path.join(shots, f"wine-{name}.png"))

    folder.write("Base.ini", BASE_JOB)
    folder.write("site/Default.aspx.vb", b"Partial Class _Default\r\nEnd Class\r\n")
    started = time.monotonic()
    # The program writes where it placed its controls; the journey clicks there.
    os.makedirs(folder.file("layout"))
    environment = {"VARNEL_STANDIN_DELAY_MS": "3000", LAYOUT_FOLDER_VARIABLE: folder.windows("layout")}
    app = Varnel(x, folder, environment, lambda app: DumpedLayout(app, folder.file("layout")))
    print(f"    main window after {time.monotonic() - started:.1f} s", flush=True)
    time.sleep(1)  # the first paint follows the window's mapping
    shot(app.main, "start")

    # A job with relative folders: the reader puts them under the program folder.
    app.key("ctrl+l")
    dialog = x.wait_window(TITLE_LOAD)
    app.click_in(dialog, "FormLoadProject", "ListProjects")
    x.type(dialog, "base")
    app.click_in(dialog, "FormLoadProject", "CommandOK")
    x.wait_window_gone(dialog)
    x.focus(app.main)

    # Wine takes keys a moment after a focus change: settle before typing.
    app.click("TextProjectName")
    time.sleep(0.5)
    app.key("End", "shift+Home", "BackSpace")
    time.sleep(0.3)
    app.type("Wine Job")
    time.sleep(0.3)
    app.key("Tab")
    time.sleep(0.3)
    app.key("ctrl+s")
    wait_until(lambda: os.path.exists(folder.file("WineJob.ini")), 20, "WineJob.ini to be written")
    shot(app.main, "saved")
    data = folder.read("WineJob.ini")
    check(data.endswith(b"\r\n") and b"\n" not in data.replace(b"\r\n", b""), "WineJob.ini lines do not end in CR LF")
    lines = data.decode("latin-1").split("\r\n")
    for line in ("[ProjectName] = WineJob", f"[OutputFolder] = {folder.windows('reports')}",
                 f"[InputFolder] = {folder.windows('site')}"):
        check(line in lines, f"WineJob.ini lacks {line!r}:\n" + "\n".join(lines))

    view_output_failure(app, x, folder, shot)
    guide_opens(app, x, shot)

    # Before the run there is no log: the viewer's status says only that.
    app.key("ctrl+i")
    _, no_log_width = view_log(app, x)
    check(no_log_width > 0, "the log viewer shows no status without a log")

    before = set(x.visible_windows("."))
    app.key("F5")
    question = app.wait_question()
    shot(question, "run-question")
    x.key(question, "Return")
    wait_until(lambda: os.path.exists(folder.file("Varnel.lok")), 30, "the engine's lock file")
    # The console: a window of its own that shows the engine's output, titled by wine.
    consoles = wait_until(lambda: set(x.visible_windows(".")) - before - {question}, 20, "the console window")
    print("    console: " + ", ".join(repr(x.window_name(w)) for w in consoles), flush=True)
    check(not any(app.buttons_state().values()), "the job buttons stay enabled during the run")
    shot(app.main, "buttons-during-run")
    x.screenshot("root", os.path.join(shots, "wine-console.png"))

    wait_until(lambda: not os.path.exists(folder.file("Varnel.lok")), 60, "the lock file to go")
    wait_until(lambda: all(app.buttons_state().values()), 30, "the job buttons to come back")
    for console in consoles:  # released with the run's end
        x.wait_window_gone(console, timeout=10)
    log = folder.read("reports", "WineJob.log")
    # The engine found WineJob.ini in its working folder, the configurator's, and read its folders.
    check(re.search(rb"Documentation of project WineJob \d\d:\d\d:\d\d\.", log), f"log:\n{log!r}")
    check(b"Default.aspx.vb" in folder.read("reports", "Default.htm"), "Default.htm lists no input file")

    # Once the console is gone wine leaves no window active: a click, as a user would.
    app.click("CommandViewLog")
    shot(x.wait_window(TITLE_LOG), "log-viewer")
    _, summary_width = view_log(app, x)
    # "Time Taken: 00:00:03   Documentation Completed?: Yes" is about 270 px at 7.5 pt; the message
    # without a log names the log's whole path.
    check(200 < summary_width < 350 and summary_width != no_log_width,
          f"the log viewer's status line is {summary_width} px wide, {no_log_width} px without a log")
    app.stop()
    window_program_points_to_varnelcmd(x, folder, shot)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--program-folder", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--keep", action="store_true")
    options = parser.parse_args()
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(124))
    os.makedirs(options.screenshots, exist_ok=True)
    os.environ.setdefault("WINEPREFIX", options.prefix)
    os.environ.update(WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    folder = WineProgramFolder(options.program_folder)
    server = XServer()
    passed = False
    began = time.monotonic()
    try:
        server.start()
        journey(X(server), folder, options.screenshots)
        passed = True
        print(f"PASS  wine journey ({time.monotonic() - began:.1f} s)", flush=True)
    except Exception as error:  # reported with a picture of the whole screen
        print(f"FAIL  wine journey ({time.monotonic() - began:.1f} s): {error}", flush=True)
        try:
            X(server).screenshot("root", os.path.join(options.screenshots, "wine-FAILED.png"))
        except Exception:
            pass
    finally:
        server.stop()
        if passed and not options.keep:
            shutil.rmtree(folder.root, ignore_errors=True)
        else:
            print(f"    program folder kept: {folder.path}")
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
