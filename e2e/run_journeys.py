#!/usr/bin/env python3
"""End-to-end journeys: the real configurator under a private Xvfb, driven with xdotool.

Controls are found by role and accessible name on a private accessibility bus (accessibility.py)
and clicked at the centre of where that bus says they are drawn.

Each journey starts the configurator afresh in its own program folder (with the stand-in engine as
Varnel.exe), works it with keys and clicks as a user would, and checks what came of it: job files
on disk, the engine's arguments and lock file, the log, which windows opened and closed, and the
job buttons' captions read from screenshots. Screenshots are kept for a reader.

Usage: run_journeys.py --varnel PATH --engine PATH --help-pages DIR --screenshots DIR [--only NAME ...] [--keep]
"""

import argparse
import glob
import os
import re
import shutil
import signal
import sys
import time
import traceback

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from accessibility import AccessibilityBus  # noqa: E402
from picker import add_database, choose_folder  # noqa: E402
from varnel_app import (TITLE_ABOUT, TITLE_CONSOLE, TITLE_LOAD, TITLE_LOG, TITLE_QUESTION,  # noqa: E402
                        ProgramFolder, Varnel, engine_invocation, stop_engines)
from xsession import X, E2EFailure, WindowManager, XServer, wait_until  # noqa: E402

COMPLETION_PHRASE = b"Documentation of project"
DEFAULT_MUST_NOT_HAVE = "_ScriptLibrary|_vti|postinfo|DataEnvironment.asa"


def check(condition, message):
    if not condition:
        raise E2EFailure(message)


def job_lines(folder, name):
    """The lines of a job file; every line must end in CR LF."""
    data = folder.read(name)
    check(data.endswith(b"\r\n"), f"{name} does not end with CR LF")
    check(b"\n" not in data.replace(b"\r\n", b""), f"{name} has a line end other than CR LF")
    return data[:-2].decode("latin-1").split("\r\n")


def setting_lines(folder, name):
    lines = job_lines(folder, name)
    check(lines[0] == "#Varnel 10.2" and lines[1].startswith("#"), f"{name} header lines: {lines[:2]}")
    return lines[2:]


# The job files of the tests: a job written by hand (intranet-portal.ini), and the golden files that
# say what Save writes, which `make golden` keeps whole (tests/support/golden.h).
JOB_FILES = os.path.join(os.path.dirname(os.path.abspath(__file__)), os.pardir, "tests", "data", "jobfiles")


def job_file(name):
    with open(os.path.join(JOB_FILES, name), "rb") as f:
        return f.read()


def golden_lines(name, program_folder="", changes=None):
    """The setting lines of a golden job file, its program folder filled in and each of `changes`
    ({key: value}) made to the one line of that key."""
    lines = job_file(name).decode("latin-1").replace("@PROGRAM_FOLDER@", program_folder)[:-2].split("\r\n")[2:]
    for key, value in (changes or {}).items():
        at = [i for i, line in enumerate(lines) if line.startswith(f"[{key}] = ")]
        check(len(at) == 1, f"{name} has {len(at)} lines of {key}")
        lines[at[0]] = f"[{key}] = {value}"
    return lines


def check_lines(actual, expected, what):
    if actual != expected:
        diff = [f"  line {i + 1}: expected {e!r}, got {a!r}"
                for i, (e, a) in enumerate(zip(expected, actual)) if e != a]
        if len(actual) != len(expected):
            diff.append(f"  {len(expected)} lines expected, {len(actual)} written")
        raise E2EFailure(f"{what} differs:\n" + "\n".join(diff))


def wait_file(folder, name, timeout=20):
    wait_until(lambda: os.path.exists(folder.file(name)), timeout, f"{name} to be written")


def log_status_width(app):
    """Opens the log viewer with Ctrl+I, measures how wide its status line's text is, closes it."""
    app.key("ctrl+i")
    viewer = app.x.wait_window(TITLE_LOG)
    app.x.raise_window(viewer)
    image = app.x.pixels(viewer)
    width = image.right_edge(app.dialog_rect(viewer, "frmViewLog", "lblLogFileStatus"), lambda rgb: max(rgb) < 64)
    return viewer, width


def close_log_viewer(app, viewer):
    app.click_in(viewer, "frmViewLog", "btnClose")
    app.x.wait_window_gone(viewer)


# --- journeys ---------------------------------------------------------------------------------------

def journey_save_and_overwrite(ctx):
    """A name with spaces, Tab, Ctrl+S; again Ctrl+S: the overwrite question, Cancel keeps the file."""
    folder, app = ctx.start("save")
    app.type("My First Job")  # the name box has the focus when the window opens
    app.key("Tab", "ctrl+s")
    wait_file(folder, "MyFirstJob.ini")
    check([n for n in os.listdir(folder.path) if n.endswith(".ini")] == ["MyFirstJob.ini"],
          f"job files written: {sorted(os.listdir(folder.path))}")
    check(setting_lines(folder, "MyFirstJob.ini")[0] == "[ProjectName] = MyFirstJob",
          "the ProjectName line keeps spaces")
    saved = folder.read("MyFirstJob.ini")

    # A change the file does not hold yet, so that an overwrite would show.
    app.type("Portal")  # the Tab put the focus in the root folder box
    app.key("ctrl+s")
    question = app.wait_question()
    ctx.screenshot(app, "overwrite-question", question)
    app.x.key(question, "Escape")
    app.x.wait_window_gone(question)
    check(folder.read("MyFirstJob.ini") == saved, "Cancel at the overwrite question changed the file")

    app.key("ctrl+s")
    question = app.wait_question()
    app.x.key(question, "Return")
    app.x.wait_window_gone(question)
    wait_until(lambda: "[ProjectRootFolderName] = Portal" in setting_lines(folder, "MyFirstJob.ini"),
               10, "OK at the overwrite question to replace the file")
    ctx.screenshot(app)


def journey_run(ctx):
    """Folders through the picker, a database through its dialog, F5, OK: the engine runs and ends."""
    folder, app = ctx.start("run", engine_env={"VARNEL_STANDIN_DELAY_MS": "3000"})
    os.makedirs(folder.file("site", "App_Code"))
    folder.write("site/Default.aspx.vb", b"Partial Class _Default\r\nEnd Class\r\n")
    folder.write("site/App_Code/Orders.cs", b"public class Orders {}\r\n")
    os.makedirs(folder.file("docs-out"))

    app.type("Docs Run")
    app.key("Tab")
    choose_folder(app, "CommandAddInputFolder", folder.file("site"), "Select Input Folder")
    choose_folder(app, "CommandOutputFolder", folder.file("docs-out"), "Select Output Folder")
    add_database(app, "Northwind", "Server=.;Database=Northwind")
    ctx.screenshot(app, "filled")
    # Before any run there is no log: the status line only says it cannot open it.
    viewer, no_log_width = log_status_width(app)
    ctx.screenshot(app, "log-viewer-before-run", viewer)
    close_log_viewer(app, viewer)
    check(no_log_width > 0, "the log viewer shows no status without a log")

    app.key("F5")
    question = app.wait_question()
    ctx.screenshot(app, "run-question", question)
    app.x.key(question, "Return")

    lines = setting_lines(folder, "DocsRun.ini")
    for line in (f"[ProjectName] = DocsRun", f"[OutputFolder] = {folder.file('docs-out')}",
                 f"[InputFolder] = {folder.file('site')}", "[Database] = Northwind",
                 "[DatabaseTypes] = SQL Server", "[DSN] = Server=.;Database=Northwind"):
        check(line in lines, f"DocsRun.ini lacks {line!r}:\n" + "\n".join(lines))

    wait_until(lambda: os.path.exists(folder.file("Varnel.lok")), 20, "the engine's lock file")
    engines = wait_until(folder.engines, 10, "the engine process")
    args, cwd = engine_invocation(engines[0])
    check(args == [folder.file("Varnel.exe"), "--c=DocsRun.ini"], f"engine started as {args}")
    check(cwd == folder.path, f"engine's working folder {cwd}")
    console = app.x.wait_window(TITLE_CONSOLE)
    ctx.screenshot(app, "console", console)
    disabled = app.buttons_state()
    check(not any(disabled.values()), f"job buttons during the run: {disabled}")
    ctx.screenshot(app, "buttons-during-run")

    wait_until(lambda: not os.path.exists(folder.file("Varnel.lok")), 60, "the lock file to go")
    # The watch's first look comes 12 s after the start; then the console is released.
    app.x.wait_window_gone(console, timeout=40)
    wait_until(lambda: all(app.buttons_state().values()), 10, "the job buttons to come back")

    # The Save button works again: the file exists, so it asks before overwriting.
    app.click("CommandSaveJob")
    question = app.wait_question()
    app.x.key(question, "Escape")
    app.x.wait_window_gone(question)

    log = folder.read("docs-out", "DocsRun.log")
    check(re.search(rb"Documentation of project DocsRun \d\d:\d\d:\d\d\.", log),
          f"log without the completion line and its time taken:\n{log!r}")
    check(os.path.exists(folder.file("docs-out", "Default.htm")), "no Default.htm written")
    check(b"Default.aspx.vb" in folder.read("docs-out", "Default.htm"), "Default.htm lists no input file")

    # The summary (time taken and completion) is over twice as wide as the missing-log message.
    viewer, summary_width = log_status_width(app)
    ctx.screenshot(app, "log-viewer", viewer)
    close_log_viewer(app, viewer)
    check(summary_width > 2 * no_log_width,
          f"the log viewer's status line is {summary_width} px wide, {no_log_width} px without a log")
    ctx.screenshot(app)


DATABASE_LINES = [
    "[Database] = Sales|Personnel",
    "[DatabaseTypes] = SQL Server|Microsoft Access",
    "[DSN] = Server=db1;Database=Sales|Provider=Microsoft.Jet.OLEDB.4.0;Data Source=personnel.mdb",
]


def journey_load_and_new(ctx):
    """Ctrl+L loads a hand-written job into every field; Ctrl+N resets all but the databases and the stored-procedure tick."""
    folder, app = ctx.start("load")
    folder.write("HandMade.INI", job_file("intranet-portal.ini"))
    folder.write("decoy.ini", b"[ProjectName] = Decoy\r\n[TextOutput] = no\r\n")

    app.key("ctrl+l")
    dialog = app.x.wait_window(TITLE_LOAD)
    app.click_in(dialog, "FormLoadProject", "ListProjects")  # the focus into the list
    app.x.type(dialog, "handmade")
    ctx.screenshot(app, "select-a-project", dialog)
    app.click_in(dialog, "FormLoadProject", "CommandOK")
    app.x.wait_window_gone(dialog)

    app.key("ctrl+s")
    wait_file(folder, "HandJob.ini")
    ctx.screenshot(app)
    # As --print-job prints the same file (tst_jobfilecommandline), its relative folders in the program folder.
    check_lines(setting_lines(folder, "HandJob.ini"), golden_lines("intranet-portal-printed.txt", folder.path),
                "the job saved after loading HandMade.INI")

    app.key("ctrl+n")
    app.click("TextProjectName")
    app.type("Fresh Start")
    app.key("Tab", "ctrl+s")
    wait_file(folder, "FreshStart.ini")
    ctx.screenshot(app, "after-new")
    # The defaults, but the name typed, the tick New keeps and the databases.
    check_lines(setting_lines(folder, "FreshStart.ini"),
                golden_lines("defaults.ini", changes={"ProjectName": "FreshStart", "GuessStoredProcedureCalls": "yes"})
                + DATABASE_LINES, "the job saved after New")


def journey_about(ctx):
    """Ctrl+A opens About from inside a text box, Enter or Esc closes it; the text box keeps its text."""
    folder, app = ctx.start("about")
    cases = [  # (text box, text before, closing key, text after)
        ("TextProjectName", "Alpha", "Return", "Beta"),
        ("TextMustNotHave", "|x", "Escape", "y"),
    ]
    for box, before, closing_key, after in cases:
        app.click(box)
        app.key("End")
        app.type(before)
        app.key("ctrl+a")
        about = app.x.wait_window(TITLE_ABOUT)
        ctx.screenshot(app, f"about-box-{box}", about)
        app.x.key(about, closing_key)
        app.x.wait_window_gone(about)
        # Typed straight on: had Ctrl+A selected the box's text, this would replace it.
        app.type(after)
    app.key("Tab", "ctrl+s")
    wait_file(folder, "AlphaBeta.ini")
    lines = setting_lines(folder, "AlphaBeta.ini")
    check(f"[MustNotHave] = {DEFAULT_MUST_NOT_HAVE}|xy" in lines, "the ignore string lost its text:\n"
          + "\n".join(lines))
    ctx.screenshot(app)


def journey_quit_during_run(ctx):
    """Quit from the menu during a run ends the configurator; the engine finishes its job."""
    folder, app = ctx.start("quit", engine_env={"VARNEL_STANDIN_DELAY_MS": "8000"})
    app.type("Long Run")
    app.click("TextOutputFolder")
    app.type(folder.file("out"))
    app.key("Tab", "F5")
    question = app.wait_question()
    app.x.key(question, "Return")
    wait_until(lambda: os.path.exists(folder.file("Varnel.lok")), 20, "the engine's lock file")
    engines = wait_until(folder.engines, 10, "the engine process")
    app.x.wait_window(TITLE_CONSOLE)
    ctx.screenshot(app, "console-before-quit")

    app.key("ctrl+q")
    status = app.wait_exit(timeout=20)
    check(status == 0, f"the configurator ended with status {status}")
    log_path = folder.file("out", "LongRun.log")
    still_working = os.path.exists(folder.file("Varnel.lok")) and engines[0] in folder.engines()
    unfinished = not os.path.exists(log_path) or COMPLETION_PHRASE not in folder.read("out", "LongRun.log")
    check(still_working and unfinished, "the engine had finished before the configurator ended")

    wait_until(lambda: not os.path.exists(folder.file("Varnel.lok")), 60, "the engine to remove its lock")
    wait_until(lambda: not folder.engines(), 20, "the engine to end")
    log = folder.read("out", "LongRun.log")
    check(b"Documentation of project LongRun " in log, f"the engine's log is unfinished:\n{log!r}")
    check(os.path.exists(folder.file("out", "Default.htm")), "no Default.htm written")
    check(not app.x.visible_windows(TITLE_CONSOLE), "the console outlived the configurator")
    ctx.screenshot_screen()  # nothing of the configurator is left on the screen


# A stand-in for the desktop's opener: records what it is asked to open beside itself, and fails as
# xdg-open does when there is no program for it while a file named "fail" lies beside it.
FAKE_OPENER = """#!/bin/sh
here=$(dirname "$0")
printf '%s\\n' "$@" >> "$here/opened.txt"
if [ -e "$here/fail" ]; then echo "xdg-open: no method available for opening '$1'" >&2; exit 3; fi
exit 0
"""


def desktop_without_chm_viewer(ctx, folder):
    """The user guide installed as HTML beside the program, a fake opener first on PATH and a desktop
    of its own (no program registered for compiled help): the environment for the configurator."""
    help_dir = folder.file("help")
    os.makedirs(help_dir)
    for page in glob.glob(os.path.join(ctx.options.help_pages, "*.htm")) + \
            glob.glob(os.path.join(ctx.options.help_pages, "*.css")):
        shutil.copy2(page, help_dir)
    bin_dir = folder.file("fake-bin")
    os.makedirs(bin_dir)
    opener = os.path.join(bin_dir, "xdg-open")
    with open(opener, "w") as f:
        f.write(FAKE_OPENER)
    os.chmod(opener, 0o755)
    desktop = folder.file("fake-desktop")
    env = {"PATH": bin_dir + os.pathsep + os.environ.get("PATH", "/usr/bin:/bin"),
           "XDG_CONFIG_HOME": os.path.join(desktop, "config"), "XDG_DATA_HOME": os.path.join(desktop, "data"),
           "XDG_CONFIG_DIRS": os.path.join(desktop, "none"), "XDG_DATA_DIRS": os.path.join(desktop, "none"),
           "XDG_CURRENT_DESKTOP": "", "DESKTOP_SESSION": ""}
    return env, bin_dir


def journey_help_under_window_manager(ctx):
    """Under openbox, Help opens the HTML guide through the desktop's opener, silently; when the
    opener fails, a message box titled Varnel says so, and closing it gives the main window back."""
    ctx.start_window_manager()
    folder = ctx.make_folder("help")
    env, bin_dir = desktop_without_chm_viewer(ctx, folder)
    app = ctx.start_in(folder, env)
    opened_list = os.path.join(bin_dir, "opened.txt")
    def opened():
        if not os.path.exists(opened_list):
            return []
        with open(opened_list) as f:
            return f.read().splitlines()

    app.key("ctrl+h")
    wait_until(opened, 20, "the opener to be given the help")
    guide = folder.file("help", "index.htm")
    check(opened() == [guide], f"Help opened {opened()}, not {guide}")
    with open(guide, "rb") as f:
        check(b"<title>" in f.read(), "the HTML guide is not a page")
    time.sleep(1)  # the opener has ended; a failure would be shown well within this
    check(app.x.visible_windows(TITLE_QUESTION) == [app.main], "a message appeared although Help worked")
    ctx.screenshot(app, "after-help")

    open(os.path.join(bin_dir, "fail"), "w").close()
    app.key("ctrl+h")
    message = app.wait_question(timeout=20)
    check(len(opened()) == 2, f"the opener was not run again: {opened()}")
    ctx.screenshot(app, "opener-failed", message)
    app.x.key(message, "Return")
    app.x.wait_window_gone(message)
    # The main window takes the user's input again.
    app.type("Guide")
    app.key("ctrl+s")
    wait_file(folder, "Guide.ini")
    ctx.screenshot(app)


JOURNEYS = [
    ("save-and-overwrite", journey_save_and_overwrite),
    ("run-and-view-log", journey_run),
    ("load-and-new", journey_load_and_new),
    ("about-from-text-box", journey_about),
    ("quit-during-run", journey_quit_during_run),
    ("help-under-window-manager", journey_help_under_window_manager),
]


# --- running them -------------------------------------------------------------------------------------

class Context:
    """What one journey has started, so that it is all ended whatever the journey's outcome."""

    def __init__(self, x, options, name):
        self.x, self.options, self.name = x, options, name
        self.folder = None
        self.app = None
        self.window_manager = None

    def start(self, label, engine_env=None):
        self.start_in(self.make_folder(label), engine_env)
        return self.folder, self.app

    def make_folder(self, label):
        self.folder = ProgramFolder(self.options.varnel, self.options.engine, label)
        return self.folder

    def start_in(self, folder, env=None):
        """The configurator started in a program folder, with `env` added to its environment."""
        self.app = Varnel(self.x, folder, env)
        return self.app

    def start_window_manager(self):
        self.window_manager = WindowManager(self.x.server).start()

    def screenshot(self, app, step=None, window=None):
        """<journey>.png for the journey's end, <journey>-<step>.png on the way."""
        name = f"{self.name}-{step}" if step else self.name
        app.screenshot(os.path.join(self.options.screenshots, f"{name}.png"), window)

    def screenshot_screen(self, suffix=""):
        self.x.screenshot("root", os.path.join(self.options.screenshots, f"{self.name}{suffix}.png"))

    def failure_screenshot(self):
        try:
            self.screenshot_screen("-FAILED")
        except Exception:  # a failure picture is a courtesy; the failure itself is already reported
            pass

    def finish(self, passed):
        if self.app:
            self.app.stop()
        if self.window_manager:
            self.window_manager.stop()
        if self.folder:
            stop_engines(self.folder)
            if passed and not self.options.keep:
                self.folder.remove()
            else:
                print(f"    program folder kept: {self.folder.path}")
                if self.app:
                    print("    configurator output:\n      " + self.app.output().replace("\n", "\n      "))


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--varnel", required=True)
    parser.add_argument("--engine", required=True)
    parser.add_argument("--help-pages", required=True, help="the folder of the user guide's pages")
    parser.add_argument("--screenshots", required=True)
    parser.add_argument("--only", nargs="*", default=None, help="journeys to run (default: all)")
    parser.add_argument("--keep", action="store_true", help="keep the program folders")
    options = parser.parse_args()
    selected = [(n, j) for n, j in JOURNEYS if options.only is None or n in options.only]
    if not selected:
        parser.error("no such journey; known: " + ", ".join(n for n, _ in JOURNEYS))

    # ctest ends a test that overruns with SIGTERM: unwind so that every process is ended.
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(124))
    os.makedirs(options.screenshots, exist_ok=True)
    for old in os.listdir(options.screenshots):  # pictures of an earlier run would mislead
        if old.endswith(".png"):
            os.remove(os.path.join(options.screenshots, old))
    server = XServer()
    bus = AccessibilityBus()
    failures = []
    began = time.monotonic()
    try:
        server.start()
        bus.start(server.display)  # before X(): the configurator's environment names the bus
        x = X(server)
        print(f"Xvfb on display {server.display}; screenshots in {options.screenshots}", flush=True)
        for name, journey in selected:
            ctx = Context(x, options, name)
            started = time.monotonic()
            passed = False
            try:
                journey(ctx)
                passed = True
                print(f"PASS  {name} ({time.monotonic() - started:.1f} s)", flush=True)
            except Exception as error:  # report every journey, whatever broke in one of them
                failures.append(name)
                print(f"FAIL  {name} ({time.monotonic() - started:.1f} s): {error}", flush=True)
                if not isinstance(error, E2EFailure):
                    traceback.print_exc()
                ctx.failure_screenshot()
            finally:
                ctx.finish(passed)
    finally:
        server.stop()
        bus.stop()  # last: it collects whatever is left below this process
    print(f"{len(selected) - len(failures)} of {len(selected)} journeys passed "
          f"in {time.monotonic() - began:.1f} s", flush=True)
    return 1 if failures else 0


if __name__ == "__main__":
    sys.exit(main())
