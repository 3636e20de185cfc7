"""Choosing folders in the folder picker and databases in the database dialog, by keyboard and mouse."""

import time

from varnel_app import TITLE_DATABASE, TITLE_PICKER
from xsession import E2EFailure

# The folder tree's type-ahead starts a new search when no key came for this long (Qt's keyboard
# input interval is 400 ms); a pause this long separates the names of two folder levels.
TYPE_AHEAD_RESET = 0.6


def choose_folder(app, opener, path, expected_caption):
    """Clicks opener, walks the picker's tree down to path by type-ahead and presses OK.

    The picker's caption names the mode when it opens and then shows the current folder's path, so
    each step is confirmed by reading the caption back.
    """
    app.click(opener)
    x = app.x
    picker = x.wait_window(TITLE_PICKER)
    x.wait_title(picker, expected_caption)
    current = ""
    for level, name in enumerate(path.strip("/").split("/")):
        if level > 0:
            time.sleep(TYPE_AHEAD_RESET)
            x.key(picker, "Right")  # open the current folder: its sub-folders follow it in the tree
        current = current + "/" + name
        _select_by_type_ahead(x, picker, name, current)
    app.click_in(picker, "frmFileManager", "cmdOK")
    x.wait_window_gone(picker)


def _select_by_type_ahead(x, picker, name, expected_path, attempts=4):
    for _ in range(attempts):
        x.type(picker, name)
        try:
            x.wait_title(picker, expected_path, timeout=5)
            return
        except E2EFailure:
            # A stall between two keys splits the search; start it again from where it landed.
            time.sleep(TYPE_AHEAD_RESET)
    raise E2EFailure(f"the picker did not reach {expected_path} (caption {x.window_name(picker)!r})")


def add_database(app, name, connection_string):
    """Add New beside the databases, the name, Tab to the connection string, Add."""
    x = app.x
    app.click("CommandAddDatabase")
    dialog = x.wait_window(TITLE_DATABASE)
    app.click_in(dialog, "FormAddDatabase", "TextDatabaseName")
    x.type(dialog, name)
    x.key(dialog, "Tab", "Tab")  # over the type list, which keeps "SQL Server"
    x.type(dialog, connection_string)
    app.click_in(dialog, "FormAddDatabase", "CommandAdd")
    x.wait_window_gone(dialog)
