#!/usr/bin/env python3
"""The Debian packages installed as a new user installs them: into a fresh Debian 12 root (minbase,
apt only), with --no-install-recommends, and used there by a plain user with a home folder.

The root is made once with debootstrap and kept in the cache folder; each run lays a fresh layer
over it (overlayfs), so what one run installed is gone in the next. apt's downloads are kept in the
cache too. The window runs on a private X server of this machine, which the root reaches through its
socket. Checked:
  - varnel-cli alone brings no GUI, X or GL library, and neither package a compiler or a -dev package;
  - varnelcmd --run with a stand-in engine in the per-user folder (made on first use, not by --help),
    and with a named workspace by a user without a home folder; what no program folder is answered with;
  - varnel --print-job; the window, started from /, saving a job into the per-user folder;
  - as root, that nothing is written into /usr/lib/varnel;
  - apt purge, after which the user's files are still there.
Each check is a test case of a JUnit file, which make test's list of skips reads; where this machine
cannot make the root (not root, no debootstrap, no package mirror), every case is named as not run.

Usage: debian_packages.py --debs DIR --engine FILE --cache DIR --work DIR --junit FILE
"""

import argparse
import contextlib
import glob
import os
import re
import shlex
import shutil
import subprocess
import sys
import time
import traceback
import urllib.request
from xml.sax.saxutils import escape, quoteattr

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from wine_layout import DumpedLayout  # noqa: E402
from xsession import E2EFailure, X, XServer, wait_until  # noqa: E402

MIRROR = "http://deb.debian.org/debian"
SUITE = "bookworm"
PATH = "/usr/local/sbin:/usr/local/bin:/usr/sbin:/usr/bin:/sbin:/bin"
USER, WORKER = "ann", "ci"
HOME = f"/home/{USER}"
PER_USER = f"{HOME}/.local/share/varnel"
# What a build server must not get: anything that draws (X, GL, Wayland, Qt's GUI) ...
GUI_PACKAGE = re.compile(r"^(libx11|libxcb|libxkb|libxext|libxrender|libgl1|libglx|libgles|libglvnd|libglu|libegl|"
                         r"libopengl|"
                         r"libwayland|libdrm|libqt6gui|libqt6widgets|libqt6opengl|qt6-qpa|libgtk|mesa|libfontconfig|"
                         r"fonts-)")
# ... and what neither package may bring: a compiler or development files.
BUILD_PACKAGE = re.compile(r"^(gcc|g\+\+|cpp|clang|llvm|binutils|mingw|make$|.*-dev$)")
JOB = "[ProjectName] = Demo\r\n[OutputFolder] = Reports\r\n"
# debconf's note, on every install, that it leaves its questions to the end as apt-utils is missing.
APT_UTILS_NOTE = "debconf: delaying package configuration, since apt-utils is not installed"


def check(condition, message):
    if not condition:
        raise E2EFailure(message)


class Root:
    """A fresh Debian 12 root: an overlay over the cached debootstrap root, with /proc and /dev."""

    def __init__(self, cache, work):
        self.cache, self.work = cache, work
        self.pristine = os.path.join(cache, "debian-12-minbase")
        self.archives = os.path.join(cache, "debian-12-apt-archives")
        self.path = os.path.join(work, "root")
        self.mounts = []

    @staticmethod
    def unavailable():
        """Why this machine cannot make the root, or None."""
        if os.geteuid() != 0:
            return "needs root (debootstrap, chroot and mounts): run make test as root, or with sudo"
        for tool in ("debootstrap", "chroot", "mount", "Xvfb", "xdotool"):
            if shutil.which(tool) is None:
                return f"{tool} is not installed (scripts/install-deps.sh installs it)"
        try:
            urllib.request.urlopen(f"{MIRROR}/dists/{SUITE}/Release", timeout=20).close()
        except OSError as error:
            return f"the package mirror {MIRROR} cannot be reached ({error}): it needs the network"
        return None

    def prepare(self, log):
        os.makedirs(self.cache, exist_ok=True)
        if not os.path.isdir(self.pristine):
            log(f"Making the Debian 12 root once (debootstrap minbase) in {self.pristine}")
            making = self.pristine + ".making"
            shutil.rmtree(making, ignore_errors=True)
            subprocess.run(["debootstrap", "--variant=minbase", SUITE, making, MIRROR], check=True,
                           stdout=subprocess.DEVNULL, stderr=subprocess.PIPE)
            os.rename(making, self.pristine)
        lists = glob.glob(os.path.join(self.pristine, "var/lib/apt/lists/*_Packages"))
        if not lists or time.time() - min(os.path.getmtime(p) for p in lists) > 86400:
            log("Updating the root's package lists")
            self.mount_system(self.pristine)
            try:
                self.run_in(self.pristine, ["apt-get", "update", "-qq"])
            finally:
                self.unmount()
        self.unmount_left_under(self.work)
        shutil.rmtree(self.work, ignore_errors=True)
        for folder in ("upper", "overlay-work", "root"):
            os.makedirs(os.path.join(self.work, folder))
        self.mount(["-t", "overlay", "overlay", "-o", f"lowerdir={self.pristine},upperdir={self.work}/upper,"
                    f"workdir={self.work}/overlay-work", self.path])
        self.mount_system(self.path)
        os.makedirs(os.path.join(self.archives, "partial"), exist_ok=True)
        self.mount(["--bind", self.archives, os.path.join(self.path, "var/cache/apt/archives")])
        shutil.copyfile("/etc/resolv.conf", os.path.join(self.path, "etc/resolv.conf"))

    def mount(self, arguments):
        subprocess.run(["mount", *arguments], check=True)
        self.mounts.append(arguments[-1])

    def mount_system(self, root):
        self.mount(["-t", "proc", "proc", os.path.join(root, "proc")])
        # Read-only, so that nothing in the root can remove this machine's device files.
        self.mount(["--bind", "/dev", os.path.join(root, "dev")])
        subprocess.run(["mount", "-o", "remount,bind,ro", os.path.join(root, "dev")], check=True)

    @staticmethod
    def unmount_left_under(folder):
        """Unmounts what an earlier run that was killed left mounted in `folder`, before it is removed."""
        prefix = os.path.realpath(folder) + "/"
        with open("/proc/mounts") as f:
            left = [line.split()[1] for line in f if line.split()[1].startswith(prefix)]
        for mount_point in sorted(left, key=len, reverse=True):
            subprocess.run(["umount", "-l", mount_point], check=True)

    def unmount(self):
        while self.mounts:
            subprocess.run(["umount", "-l", self.mounts.pop()], check=False)

    def end_processes(self):
        """Ends whatever still runs inside the root (a window left open by a failed check)."""
        real = os.path.realpath(self.path)
        for entry in glob.glob("/proc/[0-9]*/root"):
            with contextlib.suppress(OSError):
                if os.path.realpath(entry) == real:
                    os.kill(int(entry.split("/")[2]), 9)

    def close(self):
        self.end_processes()
        self.unmount()

    def file(self, path):
        return os.path.join(self.path, path.lstrip("/"))

    @staticmethod
    def run_in(root, command, user=None, env=None, cwd="/", check=True):
        """Runs `command` inside `root` as `user` (root by default) with a clean environment."""
        environment = {"PATH": PATH, "LANG": "C.UTF-8", "DEBIAN_FRONTEND": "noninteractive",
                       "HOME": "/root" if user is None else HOME}
        if user is not None:
            environment.update(USER=user, LOGNAME=user)
        environment.update(env or {})
        prefix = ["chroot"] + ([f"--userspec={user}:{user}"] if user else []) + [root]
        script = 'cd "$1" && shift && exec "$@"'
        unset = [f"-u{name}" for name, value in environment.items() if value is None]
        assignments = [f"{name}={value}" for name, value in environment.items() if value is not None]
        done = subprocess.run(prefix + ["/usr/bin/env", "-i", *unset, *assignments, "sh", "-c", script, "sh", cwd,
                                        *command], capture_output=True, text=True, timeout=600)
        done.stderr = "".join(line for line in done.stderr.splitlines(keepends=True) if line.strip() != APT_UTILS_NOTE)
        if check and done.returncode != 0:
            raise E2EFailure(f"{' '.join(command)} ended with status {done.returncode}:\n{done.stdout}{done.stderr}")
        return done

    def run(self, command, **options):
        return self.run_in(self.path, command, **options)

    def packages(self):
        return set(self.run(["dpkg-query", "-W", "-f=${Package}\\n"]).stdout.split())


class Checks:
    """The checks in order; each one a JUnit test case."""

    def __init__(self, args):
        self.args = args
        self.root = Root(args.cache, args.work)
        self.debs = {name: sorted(glob.glob(os.path.join(args.debs, f"{name}_*_amd64.deb")))[-1:]
                     for name in ("varnel-cli", "varnel")}
        self.cases = []

    def log(self, line):
        print("  " + line, flush=True)

    def deb(self, name):
        check(self.debs[name], f"no {name}_*_amd64.deb in {self.args.debs}")
        return "/tmp/debs/" + os.path.basename(self.debs[name][0])

    def apt_install(self, *debs):
        self.root.run(["apt-get", "install", "-y", "-qq", "--no-install-recommends", *debs])

    def apt_figures(self, debs, recommends):
        """What apt says it would download and take for `debs`, without installing them."""
        options = [] if recommends else ["--no-install-recommends"]
        out = self.root.run(["apt-get", "install", "--assume-no", *options, *debs], check=False).stdout
        got = re.search(r"Need to get ([\d.,]+ [kMG]?B)", out)
        after = re.search(r"After this operation, ([\d.,]+ [kMG]?B)", out)
        new = re.search(r"(\d+) newly installed", out)
        return (f"{new.group(1) if new else '?'} packages, download {got.group(1) if got else '?'}, "
                f"installed {after.group(1) if after else '?'}")

    # --- the checks -------------------------------------------------------------------------------

    def server_package_alone(self):
        os.makedirs(self.root.file("/tmp/debs"))
        for files in self.debs.values():
            for path in files:
                shutil.copy(path, self.root.file("/tmp/debs"))
        before = self.root.packages()
        for names in (["varnel-cli"], ["varnel-cli", "varnel"]):
            debs = [self.deb(name) for name in names]
            self.log(f"{' and '.join(names)} on a bare Debian 12: {self.apt_figures(debs, False)}; "
                     f"with apt's default Recommends: {self.apt_figures(debs, True)}")
        self.apt_install(self.deb("varnel-cli"))
        brought = sorted(self.root.packages() - before)
        self.log(f"varnel-cli brought {len(brought)} packages: {' '.join(brought)}")
        check(not [p for p in brought if GUI_PACKAGE.match(p)],
              f"varnel-cli brought GUI packages: {[p for p in brought if GUI_PACKAGE.match(p)]}")
        check(not [p for p in brought if BUILD_PACKAGE.match(p)],
              f"varnel-cli brought build packages: {[p for p in brought if BUILD_PACKAGE.match(p)]}")
        self.before_window_package = self.root.packages()

    def window_package(self):
        self.apt_install(self.deb("varnel"))
        brought = sorted(self.root.packages() - self.before_window_package)
        self.log(f"varnel brought {len(brought)} more packages")
        check(not [p for p in brought if BUILD_PACKAGE.match(p)],
              f"varnel brought build packages: {[p for p in brought if BUILD_PACKAGE.match(p)]}")
        self.root.run(["useradd", "--create-home", "--shell", "/bin/sh", USER])
        self.root.run(["useradd", "--no-create-home", "--home-dir", "/nonexistent", WORKER])
        self.root.run(["mkdir", "-p", f"{HOME}/jobs"], user=USER)
        with open(self.root.file(f"{HOME}/jobs/job.ini"), "w", newline="") as f:
            f.write(JOB)

    def menu_entry(self):
        """The menu's entry as a desktop reads it: its name, an icon in the theme, a command that exists."""
        entries = glob.glob(self.root.file("/usr/share/applications/*.desktop"))
        check(len(entries) == 1, f"the packages hold {len(entries)} desktop entries")
        with open(entries[0], encoding="utf-8") as f:
            entry = dict(line.rstrip("\n").split("=", 1) for line in f if "=" in line and not line.startswith("#"))
        check(entry.get("Name") == "Varnel", f"the menu names the program {entry.get('Name')!r}")
        icons = glob.glob(self.root.file(f"/usr/share/icons/hicolor/*/apps/{entry.get('Icon')}.*"))
        check(icons, f"no icon {entry.get('Icon')!r} in the hicolor theme")
        command = [word for word in shlex.split(entry.get("Exec", "")) if not word.startswith("%")]
        check(command and self.root.run(["sh", "-c", f'command -v "{command[0]}"'], check=False).returncode == 0,
              f"the menu's command {entry.get('Exec')!r} is not installed")
        self.menu_command = shlex.join(command)

    def man_pages(self):
        self.apt_install("man-db")
        for page in ("varnel", "varnelcmd"):
            done = self.root.run(["man", page], user=USER, env={"MANWIDTH": "80", "MANPAGER": "cat", "PAGER": "cat"})
            check("VARNEL_PROGRAM_FOLDER" in done.stdout and not done.stderr.strip(),
                  f"man {page} gave:\n{done.stdout[:400]}{done.stderr}")

    def per_user_run(self):
        for option in ("--help", "--version"):
            self.root.run(["varnelcmd", option], user=USER)
        check(not os.path.exists(self.root.file(PER_USER)), "--help or --version made the per-user folder")
        missing = self.root.run(["varnelcmd", "--run", "job.ini"], user=USER, cwd=f"{HOME}/jobs", check=False)
        check(missing.returncode == 2, f"--run without an engine ended with {missing.returncode}: {missing.stderr}")
        check(os.path.isdir(self.root.file(PER_USER)), "--run did not make the per-user folder")
        self.place_engine(PER_USER, USER)
        run = self.root.run(["varnelcmd", "--run", "job.ini", "--timeout", "120"], user=USER, cwd=f"{HOME}/jobs")
        check("Documentation Completed?: Yes" in run.stdout, f"no completed summary:\n{run.stdout}")
        for path in (f"{HOME}/jobs/Demo.ini", f"{PER_USER}/Reports/Demo.log"):
            check(os.path.isfile(self.root.file(path)), f"{path} is missing after the run")
        check(not os.path.exists(self.root.file(f"{PER_USER}/Varnel.lok")), "the lock file was left")

    def place_engine(self, folder, user):
        shutil.copy(self.args.engine, self.root.file(f"{folder}/Varnel.exe"))
        self.root.run(["chown", f"{user}:{user}", f"{folder}/Varnel.exe"])

    def named_workspace(self):
        self.root.run(["install", "-d", "-o", WORKER, "-g", WORKER, "/srv/workspace", "/srv/build"])
        self.place_engine("/srv/workspace", WORKER)
        with open(self.root.file("/srv/build/job.ini"), "w", newline="") as f:
            f.write("[ProjectName] = Shop\r\n[OutputFolder] = /srv/build/out\r\n")
        run = self.root.run(["varnelcmd", "--run", "job.ini", "--timeout", "120"], user=WORKER, cwd="/srv/build",
                            env={"HOME": "/nonexistent", "VARNEL_PROGRAM_FOLDER": "/srv/workspace"})
        check("Documentation Completed?: Yes" in run.stdout, f"no completed summary:\n{run.stdout}")
        check(os.path.isfile(self.root.file("/srv/build/out/Shop.log")), "no log in the workspace's output folder")
        check(not os.path.exists(self.root.file("/nonexistent")), "a home folder was made")

    def no_program_folder(self):
        cases = [({"HOME": None}, "HOME is not set"),
                 ({"XDG_DATA_HOME": "data"}, "XDG_DATA_HOME is not an absolute folder"),
                 ({"XDG_DATA_HOME": "/proc/1/cannot"}, "cannot make the folder /proc/1/cannot/varnel")]
        for env, message in cases:
            for program in ("varnelcmd", "varnel"):
                done = self.root.run([program, "--run", f"{HOME}/jobs/job.ini"], user=USER, env=env, check=False)
                check(done.returncode == 2 and message in done.stderr,
                      f"{program} with {env}: status {done.returncode}, {done.stderr!r}")
        check(not os.path.exists(self.root.file("/Demo.ini")), "a job was written in /")

    def print_job(self):
        done = self.root.run(["varnel", "--print-job", "job.ini"], user=USER, cwd=f"{HOME}/jobs")
        check(f"[OutputFolder] = {PER_USER}/Reports" in done.stdout,
              f"--print-job did not take Reports from the per-user folder:\n{done.stdout}")

    def window(self):
        server = XServer().start()
        try:
            self.drive_window(X(server), server.display)
        finally:
            server.stop()

    def drive_window(self, x, display):
        layout = "/tmp/layout"
        self.root.run(["install", "-d", "-o", USER, "-g", USER, layout])
        command = ["chroot", f"--userspec={USER}:{USER}", self.root.path, "/usr/bin/env", "-i", f"PATH={PATH}",
                   f"HOME={HOME}", "LANG=C.UTF-8", f"DISPLAY={display}", f"VARNEL_LAYOUT_FOLDER={layout}",
                   "sh", "-c", f"cd / && exec {self.menu_command}"]
        window = subprocess.Popen(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT)
        try:
            def shown():
                if window.poll() is not None:
                    raise E2EFailure(f"varnel ended at start-up:\n{window.stdout.read().decode()}")
                found = x.visible_windows("^Varnel$")
                return found[0] if found else None
            main = wait_until(shown, 90, "the main window")
            app = type("App", (), {"x": x, "main": main})()
            controls = DumpedLayout(app, self.root.file(layout))
            def click(name):
                left, top, width, height = controls.main_rect(app, name)
                x.click(main, left + width // 2, top + height // 2)
            for box, text in (("TextProjectName", "Window"), ("TextOutputFolder", "Reports")):
                click(box)
                x.type(main, text)
            x.screenshot("root", os.path.join(self.args.screenshots, "installed-window.png"))
            click("CommandSaveJob")
            saved = self.root.file(f"{PER_USER}/Window.ini")
            wait_until(lambda: os.path.isfile(saved), 30, "Window.ini in the per-user folder")
            check(not os.path.exists(self.root.file("/Window.ini")), "the window saved into /")
        finally:
            window.terminate()
            with contextlib.suppress(subprocess.TimeoutExpired):
                window.wait(timeout=10)
            window.kill()

    def root_writes_nothing(self):
        shipped = {line for name in ("varnel-cli", "varnel")
                   for line in self.root.run(["dpkg", "-L", name]).stdout.split("\n")
                   if line.startswith("/usr/lib/varnel/")}
        self.root.run(["varnelcmd", "--run", f"{HOME}/jobs/job.ini"], cwd="/root", check=False)
        self.root.run(["varnel", "--print-job", f"{HOME}/jobs/job.ini"], cwd="/")
        self.root.run(["varnel"], env={"VARNEL_QUIT_WHEN_SHOWN": "1", "QT_QPA_PLATFORM": "offscreen"}, cwd="/")
        found = {os.path.join("/usr/lib/varnel", name) for name in os.listdir(self.root.file("/usr/lib/varnel"))}
        check(found == shipped, f"/usr/lib/varnel holds more than the packages put there: {sorted(found - shipped)}")
        check(os.path.isdir(self.root.file("/root/.local/share/varnel")), "root's runs used no per-user folder")

    def purge_keeps_files(self):
        self.root.run(["apt-get", "purge", "-y", "-qq", "varnel", "varnel-cli"])
        check(not os.path.exists(self.root.file("/usr/lib/varnel")), "/usr/lib/varnel is left after purge")
        for path in (f"{PER_USER}/Window.ini", f"{PER_USER}/Varnel.exe", f"{PER_USER}/Reports/Demo.log",
                     f"{HOME}/jobs/Demo.ini", "/srv/workspace/Varnel.exe"):
            check(os.path.isfile(self.root.file(path)), f"purge removed {path}")

    # --- running them -----------------------------------------------------------------------------

    CHECKS = ["server_package_alone", "window_package", "menu_entry", "man_pages", "per_user_run", "named_workspace", "no_program_folder",
              "print_job", "window", "root_writes_nothing", "purge_keeps_files"]

    def run(self):
        why_not = Root.unavailable()
        if why_not:
            print(f"  The Debian packages' install test is skipped: {why_not}")
            self.cases = [(name, "notrun", why_not, 0.0) for name in self.CHECKS]
            return True
        try:
            self.root.prepare(self.log)
        except (subprocess.CalledProcessError, OSError, E2EFailure) as error:
            self.root.close()
            detail = getattr(error, "stderr", b"") or b""
            print(f"FAILED: the Debian 12 root could not be made: {error}\n{detail.decode(errors='replace')}")
            self.cases = [(name, "fail", f"no root: {error}", 0.0) for name in self.CHECKS]
            return False
        failed = None
        try:
            for name in self.CHECKS:
                started = time.monotonic()
                if failed:
                    self.cases.append((name, "notrun", f"after {failed} failed", 0.0))
                    continue
                try:
                    getattr(self, name)()
                    self.cases.append((name, "pass", "", time.monotonic() - started))
                    self.log(f"passed: {name}")
                except Exception as error:  # noqa: BLE001 - every failure is reported by name
                    failed = name
                    text = str(error) if isinstance(error, E2EFailure) else traceback.format_exc()
                    self.cases.append((name, "fail", text, time.monotonic() - started))
                    print(f"FAILED: {name}: {text}", flush=True)
        finally:
            self.root.close()
        return failed is None

    def write_junit(self, path):
        os.makedirs(os.path.dirname(path), exist_ok=True)
        lines = [f'<testsuite name="debian_packages" tests="{len(self.cases)}">']
        for name, status, text, seconds in self.cases:
            case = f'<testcase name={quoteattr("debian_packages." + name)} time="{seconds:.1f}"'
            if status == "pass":
                lines.append(case + ' status="run"/>')
            elif status == "notrun":
                lines.append(case + f' status="notrun"><skipped message={quoteattr(text)}/></testcase>')
            else:
                lines.append(case + f' status="fail"><failure message="failed">{escape(text)}</failure></testcase>')
        lines.append("</testsuite>")
        with open(path, "w", encoding="utf-8") as f:
            f.write("\n".join(lines) + "\n")


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n")[0])
    for option in ("--debs", "--engine", "--cache", "--work", "--junit", "--screenshots"):
        parser.add_argument(option, required=True)
    args = parser.parse_args()
    checks = Checks(args)
    passed = checks.run()
    checks.write_junit(args.junit)
    return 0 if passed else 1


if __name__ == "__main__":
    sys.exit(main())
