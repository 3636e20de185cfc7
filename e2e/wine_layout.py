"""Where the Windows configurator's controls lie under wine, from its fixed layout in twips.

The accessibility bus the Linux journeys find controls on does not see the windows of a Windows
program under wine, so the wine journey keeps to the layout: every window is laid out in twips at
15 twips to the pixel, with the main window's client area below its menu bar.
"""

from xsession import E2EFailure

TWIPS_PER_PIXEL = 15
MAIN_CLIENT_HEIGHT = 8715

# Frames of the main window, relative to its client area.
FRAMES = {
    "FrameProjectSettings": (120, 120),
    "FrameReportSettings": (120, 4200),
    "FrameDatabases": (120, 6120),
    "FrameFormattingOptions": (4920, 6120),
    "FrameJobManager": (120, 7920),
}

# Controls the journeys touch: (frame or None, left, top, width, height) in twips.
MAIN_CONTROLS = {
    "TextProjectName": ("FrameProjectSettings", 1200, 240, 7215, 375),
    "TextProjectRootFolderName": ("FrameProjectSettings", 1200, 720, 7215, 375),
    "ListInputFolders": ("FrameProjectSettings", 1200, 1200, 5535, 840),
    "CommandAddInputFolder": ("FrameProjectSettings", 6840, 1200, 1575, 375),
    "TextOutputFolder": ("FrameProjectSettings", 1200, 3120, 5535, 375),
    "CommandOutputFolder": ("FrameProjectSettings", 6840, 3120, 1575, 375),
    "TextMustNotHave": ("FrameReportSettings", 3600, 180, 4815, 375),
    "CommandAddDatabase": ("FrameDatabases", 3000, 240, 1575, 375),
    "CommandNewJob": ("FrameJobManager", 120, 240, 1095, 375),
    "CommandLoadJob": ("FrameJobManager", 1320, 240, 1095, 375),
    "CommandSaveJob": ("FrameJobManager", 2520, 240, 1095, 375),
    "CommandRunJob": ("FrameJobManager", 3720, 240, 1095, 375),
    "CommandViewLog": ("FrameJobManager", 4920, 240, 1095, 375),
    "CommandViewOutput": ("FrameJobManager", 6120, 240, 1095, 375),
    "CommandQuit": ("FrameJobManager", 7320, 240, 1095, 375),
}

# Dialog controls, relative to the dialog's client area (no window manager, so no decoration).
DIALOG_CONTROLS = {
    "FormAddDatabase": {
        "TextDatabaseName": (1440, 120, 3135, 375),
        "TextConnectionString": (1440, 600, 6615, 375),
        "CommandAdd": (5760, 1080, 1095, 375),
        "CommandCancel": (6960, 1080, 1095, 375),
    },
    "frmFileManager": {
        "Dir1": (120, 120, 5415, 4065),
        "cmdOK": (2520, 4320, 1455, 375),
        "cmdCancel": (4080, 4320, 1455, 375),
    },
    "FormLoadProject": {
        "ListProjects": (120, 120, 4455, 2595),
        "CommandOK": (2280, 2760, 1095, 375),
        "CommandCancel": (3480, 2760, 1095, 375),
    },
    "frmViewLog": {
        "lblLogFileStatus": (240, 6360, 7575, 255),
        "btnClose": (9120, 6840, 1215, 375),
    },
}


def px(t):
    """Twips to pixels, rounded as the program rounds them."""
    return (t + TWIPS_PER_PIXEL // 2) // TWIPS_PER_PIXEL


def rect_px(left, top, width, height):
    return (px(left), px(top), px(width), px(height))


class TwipsLayout:
    """Rectangles of controls relative to their window's client area, computed from the tables."""

    def __init__(self, app):
        _, _, _, height = app.x.geometry(app.main)
        # The client area has a fixed height; what lies above it is the menu bar.
        self.menu_height = height - px(MAIN_CLIENT_HEIGHT)
        if not 0 <= self.menu_height < 60:
            raise E2EFailure(f"unexpected main window height {height}")

    def main_rect(self, app, name):
        frame, left, top, width, height = MAIN_CONTROLS[name]
        fx, fy = FRAMES[frame] if frame else (0, 0)
        x, y, w, h = rect_px(fx + left, fy + top, width, height)
        return (x, y + self.menu_height, w, h)

    def dialog_rect(self, app, window, dialog, control):
        return rect_px(*DIALOG_CONTROLS[dialog][control])
