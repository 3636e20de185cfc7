"""The configurator as the installer leaves it in a wine prefix: its folder under
%LOCALAPPDATA%\\Programs, its Start menu shortcut, its Apps & features entry and its process."""

import filecmp
import os
import re
import signal
import subprocess
import time

from xsession import E2EFailure, wait_until

ENGINE = "Varnel.exe"
UNINSTALL_KEY = r"Software\Microsoft\Windows\CurrentVersion\Uninstall"
PRODUCTS_KEY = r"HKCU\Software\Microsoft\Installer\Products"


def check(condition, message):
    if not condition:
        raise E2EFailure(message)


def reg_query(*keys):
    """{subkey: {name: value}} of registry keys and everything below them (absent keys add nothing),
    read by one cmd, as each start of a wine program takes a while."""
    command = " & ".join(f"reg query {key} /s" for key in keys)  # keys without spaces
    done = subprocess.run(["wine", "cmd", "/c", command], capture_output=True, text=True, timeout=120)
    found, current = {}, None
    for line in done.stdout.splitlines():
        if line.startswith("HKEY_"):
            current = found.setdefault(line.strip(), {})
        elif current is not None and (match := re.match(r"\s+(.*?)\s+(REG_\w+)\s*(.*)$", line)):
            current[match.group(1)] = match.group(3)
    return found


class WineProcess:
    """A wine process found by its pid (started by wine's start, which does not wait for it)."""

    def __init__(self, pid):
        self.pid = pid
        self.returncode = None

    def poll(self):
        try:
            with open(f"/proc/{self.pid}/stat") as f:
                alive = f.read().rsplit(")", 1)[1].split()[0] != "Z"
        except OSError:
            alive = False
        if not alive:
            self.returncode = 0
        return self.returncode

    def send_signal(self, number):
        try:
            os.kill(self.pid, number)
        except ProcessLookupError:
            pass

    def wait(self, timeout=30):
        wait_until(lambda: self.poll() is not None, timeout, f"process {self.pid} to end")
        return self.returncode

    def kill(self):
        self.send_signal(signal.SIGKILL)


class InstalledProgram:
    """The installed program folder of one user in a wine prefix, beside the folder it came from."""

    def __init__(self, prefix, user, package):
        self.prefix = prefix
        self.package = package
        self.profile = os.path.join(prefix, "drive_c", "users", user)
        self.path = os.path.join(self.profile, "AppData", "Local", "Programs", "Varnel")
        self.windows_folder = rf"C:\users\{user}\AppData\Local\Programs\Varnel"
        self.package_files = [name for name in self.files_of(package) if name.lower() != ENGINE.lower()]

    @staticmethod
    def files_of(folder):
        """Every file below a folder, relative to it, with "/"."""
        return sorted(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/")
                      for root, _, names in os.walk(folder) for name in names)

    def file(self, name):
        return os.path.join(self.path, *name.split("/"))

    def read(self, name):
        with open(self.file(name), "rb") as f:
            return f.read()

    def windows_path(self, name=""):
        return self.windows_folder + ("\\" + name.replace("/", "\\") if name else "")

    @staticmethod
    def z_path(path):
        """A Linux path as Windows programs see it, through wine's Z: drive."""
        return "Z:" + os.path.abspath(path).replace("/", "\\")

    def shortcut(self):
        return os.path.join(self.profile, "AppData", "Roaming", "Microsoft", "Windows", "Start Menu",
                            "Programs", "Varnel.lnk")

    # --- what must be there and what must not --------------------------------------------------

    def check_installed(self):
        """Every file of the program folder but the engine, as it was packed; no engine."""
        for name in self.package_files:
            check(os.path.isfile(self.file(name)), f"{name} was not installed")
            check(filecmp.cmp(self.file(name), os.path.join(self.package, name), shallow=False),
                  f"the installed {name} differs from the program folder's")
        check(os.path.isfile(self.shortcut()), "no Start menu shortcut Varnel.lnk")

    def check_kept(self, files):
        for name, data in files.items():
            check(os.path.isfile(self.file(name)) and self.read(name) == data, f"the user's {name} was not kept")

    def check_removed(self):
        left = [name for name in self.package_files if os.path.exists(self.file(name))]
        check(not left, "the uninstall left installed files: " + ", ".join(left))
        folders = {name.rsplit("/", 1)[0] for name in self.package_files if "/" in name}
        left = [folder for folder in folders if os.path.exists(self.file(folder))]
        check(not left, "the uninstall left the emptied folders " + ", ".join(sorted(left)))
        check(not os.path.exists(self.shortcut()), "the uninstall left the Start menu shortcut")

    # --- Apps & features -----------------------------------------------------------------------

    @staticmethod
    def registration():
        """(Apps & features entries named Varnel, the icons Windows Installer keeps for products
        named Varnel). A per-user entry lies under HKCU on Windows; wine puts it under HKLM."""
        keys = reg_query("HKCU\\" + UNINSTALL_KEY, "HKLM\\" + UNINSTALL_KEY, PRODUCTS_KEY)
        entries = [dict(values, key=key) for key, values in keys.items()
                   if "\\Uninstall\\" in key and values.get("DisplayName") == "Varnel"]
        icons = [values.get("ProductIcon", "") for key, values in keys.items()
                 if "\\Installer\\Products\\" in key and values.get("ProductName") == "Varnel"]
        return entries, icons

    def check_apps_entry(self, version, publisher):
        """One entry, of this version, with its publisher and an uninstall command; the icon that
        Windows Installer keeps for it (ARPPRODUCTICON) on the disk."""
        entries, icons = self.registration()
        check(len(entries) == 1, f"{len(entries)} Apps & features entries for Varnel: {entries}")
        entry = entries[0]
        for name, value in (("DisplayVersion", version), ("Publisher", publisher)):
            check(entry.get(name) == value, f"Apps & features shows {name} {entry.get(name)!r}, not {value!r}")
        check("MsiExec.exe /X" in entry.get("UninstallString", ""), f"uninstall command: {entry}")
        check(len(icons) == 1 and icons[0].lower().endswith(".ico"), f"the product's icon: {icons}")
        icon = os.path.join(self.prefix, "drive_c", *icons[0][3:].split("\\"))
        check(os.path.isfile(icon), f"the product's icon {icons[0]} is not on the disk")

    def check_no_apps_entry(self):
        entries, icons = self.registration()
        check(not entries and not icons, f"Apps & features still lists {entries}, {icons}")

    # --- the process -----------------------------------------------------------------------------

    def start_from_shortcut(self, env, output):
        """Starts the configurator through its Start menu shortcut, as a click there does."""
        subprocess.run(["wine", "start", "/unix", self.shortcut()], env=env, stdout=output,
                       stderr=subprocess.STDOUT, timeout=120, check=True)
        return WineProcess(wait_until(self.configurator_pid, 60, "the configurator's process"))

    def configurator_pid(self):
        """The configurator's process in this prefix, found by its command line."""
        for entry in os.listdir("/proc"):
            if not entry.isdigit():
                continue
            try:
                with open(f"/proc/{entry}/cmdline", "rb") as f:
                    command = f.read()
                with open(f"/proc/{entry}/environ", "rb") as f:
                    environment = f.read().split(b"\0")
            except OSError:
                continue
            if (b"VarnelConfigurator.exe" in command
                    and ("WINEPREFIX=" + self.prefix).encode() in environment):
                return int(entry)
        return None
