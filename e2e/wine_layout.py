"""Where the Windows configurator's controls lie under wine, as the program itself placed them.

The accessibility bus the Linux journeys find controls on does not see the windows of a Windows
program under wine. So the wine journey starts the configurator with VARNEL_LAYOUT_FOLDER set: as
each window is shown, the program writes there "<window>.json", its controls' rectangles in pixels
relative to the window's client area, taken from the controls it placed from its layout tables.
The journey clicks where those say; a layout change needs no edit here.
"""

import json
import os

from xsession import E2EFailure, wait_until

LAYOUT_FOLDER_VARIABLE = "VARNEL_LAYOUT_FOLDER"


class DumpedLayout:
    """Rectangles of controls relative to their window's client area, read from the program's files."""

    def __init__(self, app, folder):
        self.folder = folder
        self.windows = {}
        _, _, _, height = app.x.geometry(app.main)
        # What lies above the main window's client area is its menu bar.
        self.menu_height = height - self.window("MainForm")["client"][1]
        if not 0 <= self.menu_height < 60:
            raise E2EFailure(f"unexpected main window height {height}")

    def window(self, name):
        """The layout the program wrote of the window `name` (its objectName) when it was shown."""
        if name not in self.windows:
            path = os.path.join(self.folder, name + ".json")
            wait_until(lambda: os.path.exists(path), 20, f"the program's layout of {name}")
            with open(path, encoding="utf-8") as f:
                self.windows[name] = json.load(f)
        return self.windows[name]

    def rect(self, window, control):
        controls = self.window(window)["controls"]
        if control not in controls:
            raise E2EFailure(f"the layout of {window} has no control {control}")
        return tuple(controls[control])

    def main_rect(self, app, name):
        x, y, w, h = self.rect("MainForm", name)
        return (x, y + self.menu_height, w, h)

    def dialog_rect(self, app, window, dialog, control):
        return self.rect(dialog, control)
