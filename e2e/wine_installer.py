#!/usr/bin/env python3
"""The Windows installer under wine, as a user meets it: install, start, save, upgrade, uninstall.

In the test run's wine prefix: `msiexec /i Varnel-<version>-x64.msi /qn` installs the program folder
(every file but the engine Varnel.exe) into %LOCALAPPDATA%\\Programs\\Varnel, with a Start menu
shortcut whose working folder is that folder, executables that carry the icon and the version, and
an Apps & features entry. The configurator started through the shortcut saves a job beside itself.
Then the user puts an engine, a log and an output in the folder; a newer installer (the same
folder packed with a higher version) replaces the program in place and keeps them; the uninstall
removes every installed file, folder and the shortcut, and keeps them still.

Usage: wine_installer.py --build BUILD-WIN --prefix WINEPREFIX --screenshots DIR
(the installer BUILD-WIN/dist/Varnel-<version>-x64.msi made from BUILD-WIN/package/Varnel by
scripts/windows.sh test)
"""

import argparse
import json
import os
import shutil
import pwd
import signal
import subprocess
import sys
import tempfile
import time
import types

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from installed_program import InstalledProgram  # noqa: E402
from varnel_app import Varnel  # noqa: E402
from windows_files import icon_sizes, read_shell_link, version_strings  # noqa: E402
from wine_layout import LAYOUT_FOLDER_VARIABLE, DumpedLayout  # noqa: E402
from xsession import X, E2EFailure, XServer, wait_until  # noqa: E402

REPO = os.path.dirname(os.path.dirname(os.path.abspath(__file__)))
USER_FILES = {"Varnel.exe": b"MZ the user's own engine", "reports/Mine.log": b"Documentation of project Mine",
              "reports/Default.htm": b"<html>the user's output</html>"}


def check(condition, message):
    if not condition:
        raise E2EFailure(message)


def next_version(version):
    """A version an upgrade must replace this one with: the third field one higher."""
    fields = (version.split(".") + ["0", "0"])[:3]
    fields[2] = str(int(fields[2]) + 1)
    return ".".join(fields)


def msiexec(*args):
    """Runs msiexec quietly; returns the seconds it took."""
    began = time.monotonic()
    done = subprocess.run(["wine", "msiexec", *args, "/qn"], capture_output=True, text=True, timeout=240)
    check(done.returncode == 0, f"msiexec {' '.join(args)} ended with {done.returncode}: {done.stdout}{done.stderr}")
    return time.monotonic() - began


def check_installation(program, product):
    program.check_installed()
    check(not os.path.exists(program.file("Varnel.exe")), "the installer put an engine Varnel.exe in the folder")
    link = read_shell_link(program.shortcut())
    check(program.windows_path("VarnelConfigurator.exe").lower() == link.get("target", "").lower(),
          f"the shortcut starts {link.get('target')!r}")
    check(program.windows_path().lower() == link.get("working_dir", "").rstrip("\\").lower(),
          f"the shortcut's working folder is {link.get('working_dir')!r}")
    for name in program.package_files:
        if name.lower().endswith(".exe"):
            check_resources(program.file(name), product["version"])
    program.check_apps_entry(product["version"], product["publisher"])


def check_resources(exe, version):
    sizes = icon_sizes(exe)
    check(sizes == [16, 24, 32, 48, 256], f"{exe}: icon images of {sizes} px")
    strings = version_strings(exe)
    name = os.path.basename(exe)
    expected = {"ProductName": "Varnel", "ProductVersion": version, "FileVersion": version, "OriginalFilename": name}
    for key, value in expected.items():
        check(strings.get(key) == value, f"{name}: {key} is {strings.get(key)!r}, not {value!r}")
    for key in ("FileDescription", "LegalCopyright", "CompanyName"):
        check(strings.get(key), f"{name}: no {key} in its version resource")


def save_job_from_shortcut(program, shots):
    """Starts the configurator as the Start menu does, from another folder, and saves a job: it
    lands beside the program, the shortcut's working folder."""
    server = XServer()
    server.start()
    try:
        x = X(server)
        output = types.SimpleNamespace(file=lambda name: os.path.join(shots, name))
        # The program writes where it placed its controls; wine gives it the folder on drive Z:.
        layout_folder = os.path.join(shots, "installed-layout")
        shutil.rmtree(layout_folder, ignore_errors=True)
        os.makedirs(layout_folder)
        environment = {LAYOUT_FOLDER_VARIABLE: "Z:" + layout_folder.replace("/", "\\")}
        app = Varnel(x, output, environment, lambda app: DumpedLayout(app, layout_folder),
                     start=program.start_from_shortcut)
        time.sleep(1)  # the first paint follows the window's mapping
        app.click("TextProjectName")
        time.sleep(0.5)  # wine takes keys a moment after a focus change
        app.type("Installed Job")
        time.sleep(0.3)
        app.key("Tab")
        time.sleep(0.3)
        app.key("ctrl+s")
        wait_until(lambda: os.path.exists(program.file("InstalledJob.ini")), 20,
                   "InstalledJob.ini in the installed program's folder")
        app.screenshot(os.path.join(shots, "installed-saved.png"))
        app.click("CommandQuit")
        app.wait_exit()
        app.stop()
    finally:
        server.stop()


def upgrade_and_uninstall(program, options, product):
    for name, data in USER_FILES.items():
        os.makedirs(os.path.dirname(program.file(name)), exist_ok=True)
        with open(program.file(name), "wb") as f:
            f.write(data)
    kept = dict(USER_FILES, **{"InstalledJob.ini": program.read("InstalledJob.ini")})
    newer = next_version(product["version"])
    with tempfile.TemporaryDirectory(prefix="varnel-upgrade-") as dist:
        subprocess.run([sys.executable, os.path.join(REPO, "scripts", "windows_package.py"), "--folder",
                        options.package, "--build", options.build, "--dist", dist, "--msi-only",
                        "--version", newer], check=True, stdout=subprocess.DEVNULL, timeout=240)
        upgrade = os.path.join(dist, f"Varnel-{newer}-x64.msi")
        print(f"    upgrade to {newer}: {msiexec('/i', program.z_path(upgrade)):.1f} s", flush=True)
        program.check_kept(kept)
        program.check_installed()
        program.check_apps_entry(newer, product["publisher"])  # the only entry: the older one is gone
        print(f"    uninstall: {msiexec('/x', program.z_path(upgrade)):.1f} s", flush=True)
    program.check_kept(kept)
    program.check_removed()
    program.check_no_apps_entry()


def journey(options):
    with open(os.path.join(options.build, "varnel-product.json"), encoding="utf-8") as f:
        product = json.load(f)
    msi = os.path.join(options.build, "dist", f"Varnel-{product['version']}-x64.msi")
    check(os.path.isfile(msi), f"no installer {msi} (scripts/windows.sh test makes it)")
    print(f"    installer: {os.path.getsize(msi) / 1e6:.1f} MB", flush=True)
    program = InstalledProgram(os.environ["WINEPREFIX"], pwd.getpwuid(os.getuid()).pw_name, options.package)
    check(not os.path.exists(program.path), f"{program.path} exists before the installation")
    print(f"    install: {msiexec('/i', program.z_path(msi)):.1f} s", flush=True)
    steps = [("files, shortcut, resources and entry checked", lambda: check_installation(program, product)),
             ("a job saved from the shortcut", lambda: save_job_from_shortcut(program, options.screenshots)),
             ("upgraded and uninstalled", lambda: upgrade_and_uninstall(program, options, product))]
    for what, step in steps:
        began = time.monotonic()
        step()
        print(f"    {what}: {time.monotonic() - began:.1f} s", flush=True)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--screenshots", required=True)
    options = parser.parse_args()
    options.package = os.path.join(options.build, "package", "Varnel")
    signal.signal(signal.SIGTERM, lambda *_: sys.exit(124))
    os.makedirs(options.screenshots, exist_ok=True)
    os.environ.setdefault("WINEPREFIX", options.prefix)
    os.environ.update(WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=")
    began = time.monotonic()
    try:
        journey(options)
    except Exception as error:
        print(f"FAIL  wine installer ({time.monotonic() - began:.1f} s): {error}", flush=True)
        return 1
    print(f"PASS  wine installer ({time.monotonic() - began:.1f} s)", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
