"""The configurator's controls found by role and accessible name over the accessibility bus.

Each run of the journeys has a private D-Bus session and accessibility bus of its own, started by
AccessibilityBus and stopped with everything they started. The configurator, run with Qt's
accessibility switched on, publishes its windows and controls there; AccessibleLayout looks a
control up by the name of the group box it sits in, its role and its accessible name (several
buttons share a caption, so the group box tells them apart) and reports where it is drawn.
"""

import ctypes
import os
import signal
import subprocess
import time

from xsession import E2EFailure, end_with_parent, stop_process, wait_until

PR_SET_CHILD_SUBREAPER = 36
BUS_LAUNCHER = "/usr/libexec/at-spi-bus-launcher"

MAIN_TITLE = "Varnel"

# The main window's controls the journeys touch: (group box, role, accessible name).
MAIN_CONTROLS = {
    "TextProjectName": ("Project Settings", "text", "Project Name"),
    "TextProjectRootFolderName": ("Project Settings", "text", "Root Folder"),
    "ListInputFolders": ("Project Settings", "list", "Input Folders"),
    "CommandAddInputFolder": ("Project Settings", "push button", "Add New"),
    "TextOutputFolder": ("Project Settings", "text", "Output Folder"),
    "CommandOutputFolder": ("Project Settings", "push button", "Choose"),
    "TextMustNotHave": ("Report Settings", "text", "Ignore String"),
    "CommandAddDatabase": ("Databases", "push button", "Add New"),
    "CommandNewJob": ("Job Manager", "push button", "New"),
    "CommandLoadJob": ("Job Manager", "push button", "Load"),
    "CommandSaveJob": ("Job Manager", "push button", "Save"),
    "CommandRunJob": ("Job Manager", "push button", "Run"),
    "CommandViewLog": ("Job Manager", "push button", "View Log"),
    "CommandViewOutput": ("Job Manager", "push button", "View Output"),
    "CommandQuit": ("Job Manager", "push button", "Quit"),
}

# Dialog controls: (group box or None, role, accessible name or None for the first of its role).
DIALOG_CONTROLS = {
    "FormAddDatabase": {
        "TextDatabaseName": (None, "text", "Database Name"),
        "TextConnectionString": (None, "text", "Connection String"),
        "CommandAdd": (None, "push button", "Add"),
        "CommandCancel": (None, "push button", "Cancel"),
    },
    "frmFileManager": {
        "cmdOK": (None, "push button", "OK"),
        "cmdCancel": (None, "push button", "Cancel"),
    },
    "FormLoadProject": {
        "ListProjects": (None, "list", None),
        "CommandOK": (None, "push button", "OK"),
        "CommandCancel": (None, "push button", "Cancel"),
    },
    "frmViewLog": {
        "lblLogFileStatus": ("Log File Status", "label", None),  # named by the text it shows
        "btnClose": (None, "push button", "Close"),
    },
}


class AccessibilityBus:
    """A private D-Bus session with an accessibility bus, for this process and its children.

    This process becomes the subreaper of what the buses start (the accessibility bus's own
    dbus-daemon and registry), so that stop() can end and collect them all.
    """

    def __init__(self):
        self.session = None
        self.launcher = None
        self.environ = {}

    def start(self, display, timeout=20.0):
        for tool in ("dbus-daemon", BUS_LAUNCHER):
            if not os.path.exists(tool) and subprocess.run(["which", tool], capture_output=True).returncode:
                raise E2EFailure(f"missing {tool} (scripts/install-deps.sh installs it)")
        ctypes.CDLL(None, use_errno=True).prctl(PR_SET_CHILD_SUBREAPER, 1)
        self.session = subprocess.Popen(
            ["dbus-daemon", "--session", "--nofork", "--nopidfile", "--print-address=1"],
            stdout=subprocess.PIPE, stderr=subprocess.DEVNULL, preexec_fn=end_with_parent)
        address = self.session.stdout.readline().decode().strip()
        if not address:
            raise E2EFailure("the private D-Bus session did not report its address")
        self.environ = {"DBUS_SESSION_BUS_ADDRESS": address, "QT_LINUX_ACCESSIBILITY_ALWAYS_ON": "1"}
        os.environ.update(self.environ)  # the accessibility client of this process uses it too
        env = dict(os.environ, DISPLAY=display)
        self.launcher = subprocess.Popen([BUS_LAUNCHER, "--launch-immediately"], env=env,
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL,
                                         preexec_fn=end_with_parent)
        return self

    def stop(self):
        """Ends the buses and whatever they started. Called once every other child has ended: the
        accessibility bus's daemon and registry detach from their starter and, orphaned, became
        this process's children, so everything still below this process belongs to the buses."""
        for process in (self.launcher, self.session):
            stop_process(process)
        left = _descendants([os.getpid()])
        for pid in left:
            _signal(pid, signal.SIGTERM)
        _collect(left)


def _signal(pid, number):
    try:
        os.kill(pid, number)
    except ProcessLookupError:
        pass


def _descendants(roots):
    """Pids of every process below roots, read from /proc."""
    parents = {}
    for entry in os.listdir("/proc"):
        if entry.isdigit():
            try:
                with open(f"/proc/{entry}/stat") as f:
                    parents[int(entry)] = int(f.read().rsplit(")", 1)[1].split()[1])
            except (OSError, IndexError, ValueError):
                pass
    found, frontier = [], list(roots)
    while frontier:
        children = [pid for pid, parent in parents.items() if parent in frontier]
        found += children
        frontier = children
    return found


def _collect(pids, timeout=10.0):
    """Waits for pids to end; those orphaned to this subreaper are reaped here."""
    deadline = time.monotonic() + timeout
    left = list(pids)
    while left and time.monotonic() < deadline:
        for pid in list(left):
            try:
                done, _ = os.waitpid(pid, os.WNOHANG)
                if done:
                    left.remove(pid)
            except ChildProcessError:  # not ours (yet): gone once /proc forgets it
                if not os.path.exists(f"/proc/{pid}"):
                    left.remove(pid)
        time.sleep(0.05)
    for pid in left:
        _signal(pid, signal.SIGKILL)


class AccessibleLayout:
    """Where the configurator (one process) draws its controls, as its accessibility tree says."""

    def __init__(self, pid):
        try:
            import pyatspi  # only here: it needs the private session bus set up first
        except ImportError as error:
            raise E2EFailure(f"{error}: the journeys need python3-pyatspi, run them with /usr/bin/python3")
        self.atspi = pyatspi
        self.pid = pid

    def application(self):
        for app in self.atspi.Registry.getDesktop(0):
            if app is not None and app.get_process_id() == self.pid:
                return app
        return None

    def window(self, title, role=None):
        app = self.application()
        if app is None:
            return None
        return next((w for w in app if w is not None and w.name == title
                     and (role is None or w.getRoleName() == role)), None)

    def control(self, title, frame, role, name, window_role=None):
        """The control, waited for: a window appears in the tree a moment after it is mapped."""
        def found():
            window = self.window(title, window_role)
            if window is None:
                return None
            scope = _find(window, "panel", frame) if frame else window
            return scope and _find(scope, role, name)
        return wait_until(found, 10, f"{role} {name!r} in {frame or title!r} on the accessibility bus")

    def screen_rect(self, title, names, window_role=None):
        extents = self.control(title, *names, window_role=window_role).queryComponent().getExtents(self.atspi.DESKTOP_COORDS)
        return (extents.x, extents.y, extents.width, extents.height)

    # --- what Varnel asks of a layout: rectangles relative to the window's client area -----------

    def main_rect(self, app, name):
        # Message boxes carry the main window's title too; the main window is the only frame.
        return self._in_window(app.x, app.main, MAIN_TITLE, MAIN_CONTROLS[name], "frame")

    def dialog_rect(self, app, window, dialog, control):
        # A window's accessible name is its title (the folder picker's follows the current folder).
        title = app.x.window_name(window)
        return self._in_window(app.x, window, title, DIALOG_CONTROLS[dialog][control])

    def _in_window(self, x, window, title, names, window_role=None):
        left, top, width, height = self.screen_rect(title, names, window_role)
        window_left, window_top, _, _ = x.geometry(window)
        return (left - window_left, top - window_top, width, height)


def _find(root, role, name):
    """The first descendant (depth first, in tree order) with this role and, unless None, name."""
    for child in root:
        if child is None:
            continue
        if child.getRoleName() == role and (name is None or child.name == name):
            return child
        below = _find(child, role, name)
        if below is not None:
            return below
    return None
