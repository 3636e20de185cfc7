#!/usr/bin/env python3
"""The console program VarnelCmd.exe under wine, driven from cmd as a Windows script drives it.

Its PE subsystem (and the configurator's) and the Qt libraries it loads (Qt6Core.dll alone: the
command line has no window), then one .bat file run by `cmd /c`: the help, a completed
run, a run that did not complete, a run without an engine and a run past its time limit, each
followed by %ERRORLEVEL%; the time limit must also end a child process of the engine. Then the job
files --run and --print-job refuse before anything is written or started: none there, one with no
project name, a Cyrillic folder under Windows-1252, a name Windows cannot use. Then Ctrl+C (wine
turns SIGINT into Windows' Ctrl+C) must end the engine and its child and give 0xC000013A.
Last, its own messages in a console (a terminal, where wine gives cmd a console) and redirected: a
job file named in Cyrillic, "Нет.ini", that does not exist must reach the console as letters
(WriteConsoleW, whatever the console's code page), and a redirected message must hold its name in
the console's code page (866 after chcp 866), or without a console in the locale's OEM code page.
Then --print-job under Russian and Japanese locales, whose consoles read 866 and 932: in a console
the job's letters; redirected, the job file's exact bytes (1251, 932), the very file --run saves;
the stand-in engine's console lines in the console's code page; and the system's Japanese reason
for a missing job file ending in its one ideographic full stop.

The program folders are copies (hard links) of the Windows build's bin folder whose names hold
spaces: the stand-in engine, the hang probe (an engine that starts a child and never ends) as
Varnel.exe, or no engine at all.

Usage: commandline_test.py --bin BUILD-WIN/bin --prefix WINEPREFIX --objdump OBJDUMP --work DIR
"""

import argparse
import fcntl
import os
import pty
import re
import select
import shutil
import signal
import struct
import subprocess
import sys
import termios
import time

ENGINE_TIMEOUT = 120
JOB = "[ProjectName] = Shop\r\n[OutputFolder] = Reports\r\n"

# Each case: a marker, the program folder, the command line; the .bat echoes the marker, runs the
# command with its errors in the same stream, and echoes the status.
CASES = [
    ("help", "Standin", "VarnelCmd.exe /?"),
    ("completed", "Standin", "VarnelCmd.exe --run Shop.ini"),
    ("not completed", "Standin", "VarnelCmd.exe --run Shop.ini", "set VARNEL_STANDIN_MODE=exit-nonzero"),
    ("no engine", "No Engine", "VarnelCmd.exe --run Shop.ini", "set VARNEL_STANDIN_MODE="),
    ("time limit", "Hang Probe", "VarnelCmd.exe --run Shop.ini --timeout 2"),
    ("window program", "Standin", "VarnelConfigurator.exe --version"),
]


# Job files the command line refuses before anything is written or started, each given by its name
# alone from the working folder: it must be named by its absolute path, in one line, status 2.
REFUSED_JOBS = {
    "junk.ini": "Notes, not a job.\r\n[Output] = x\r\n",
    "cyrillic.ini": "[ProjectName] = Mir\r\n[InputFolder] = C:\\\u041c\u0438\u0440\r\n",
    "badname.ini": "[ProjectName] = Bad:Name\r\n",
}
REFUSALS = [
    ("no name, --run", "Standin", "VarnelCmd.exe --run junk.ini"),
    ("no name, --print-job", "Standin", "VarnelCmd.exe --print-job junk.ini"),
    ("no file, --run", "Standin", "VarnelCmd.exe --run Nope.ini"),
    ("no file, --print-job", "Standin", "VarnelCmd.exe --print-job Nope.ini"),
    ("cyrillic folder", "Standin", "VarnelCmd.exe --run cyrillic.ini"),
    ("name Windows cannot use", "Standin", "VarnelCmd.exe --run badname.ini"),
]
NO_NAME = r'holds no project name, and a job is saved and run under its name: it needs a line such as "\[ProjectName\] = Shop"\.'


class Failure(AssertionError):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def wine_environment(prefix):
    env = dict(os.environ, WINEDEBUG="-all", WINEDLLOVERRIDES="mscoree,mshtml=", VARNEL_STANDIN_DELAY_MS="300")
    env.setdefault("WINEPREFIX", prefix)
    env.pop("DISPLAY", None)  # the console program needs no display
    return env


def program_folder(work, bin_folder, name, engine):
    """A copy of the program folder made of hard links, with `engine` (a path or None) as Varnel.exe."""
    folder = os.path.join(work, name + " Program")
    shutil.copytree(bin_folder, folder, copy_function=os.link)
    os.remove(os.path.join(folder, "Varnel.exe"))
    if engine:
        os.link(engine, os.path.join(folder, "Varnel.exe"))
    return folder


def subsystem(objdump, exe):
    text = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True).stdout
    found = re.search(r"^Subsystem\s+\S+\s+\((.*)\)", text, re.M)
    return found.group(1) if found else None


def qt_libraries(objdump, exe):
    text = subprocess.run([objdump, "-p", exe], capture_output=True, text=True, check=True).stdout
    return sorted(set(name for name in re.findall(r"^\s*DLL Name:\s*(\S+)", text, re.M) if name.lower().startswith("qt")))


def batch_file(cases):
    lines = ["@echo off"]
    for marker, folder, command, *setup in cases:
        lines += setup
        program, arguments = command.split(" ", 1)
        lines += [f"echo === {marker}", f'"..\\{folder} Program\\{program}" {arguments} 2>&1',
                  "echo === status %ERRORLEVEL%"]
        if marker == "time limit":
            # The child holds child.alive open, shared with nobody: it can be deleted once the child has gone.
            lines += ["del child.alive 2>nul", "if exist child.alive (echo === child still running) else (echo === child ended)"]
    return "\r\n".join(lines) + "\r\n"


def sections(output):
    """The .bat's output cut at its markers: {marker: (lines, status)}, and "child ..." lines as keys."""
    found, marker, lines = {}, None, []
    for line in output.replace("\r", "").split("\n"):
        if line.startswith("=== child "):
            found[line[4:]] = ([], "")
        elif line.startswith("=== status "):
            found[marker] = (lines, line[len("=== status "):].strip())
            marker, lines = None, []
        elif line.startswith("=== "):
            marker, lines = line[4:], []
        elif marker is not None:
            lines.append(line)
    return found


def check_batch(found):
    lines, status = found["help"]
    check(status == "0", f"/? ended with {status}")
    check(lines[0].startswith("Usage: VarnelCmd --run FILE"), f"the help starts with {lines[0]!r}")
    too_wide = [line for line in lines if len(line) > 80]
    check(not too_wide, f"help lines wider than 80 columns: {too_wide}")

    lines, status = found["completed"]
    check(status == "0", f"a completed run ended with {status}:\n" + "\n".join(lines))
    text = "\n".join(lines)
    # The engine's output as it came, then the summary line, in that order.
    engine_line = text.find("Documentation of project Shop")
    summary = text.find("Documentation Completed?: Yes")
    check(0 <= engine_line < summary and lines[-1].startswith("Time Taken: "),
          "the engine's output and the summary are not in order:\n" + text)

    lines, status = found["not completed"]
    check(status == "1", "a run that did not complete ended with " + status + ":\n" + "\n".join(lines))
    check(lines[-1].endswith("Documentation Completed?: No"), "no summary after a failed run:\n" + "\n".join(lines))

    lines, status = found["no engine"]
    check(status == "2", f"a run without an engine ended with {status}")
    check(len(lines) == 1 and re.match(r"VarnelCmd: could not start the engine .*Varnel\.exe: ", lines[0]),
          "no one-line message for the missing engine:\n" + "\n".join(lines))

    lines, status = found["time limit"]
    check(status == "3", "a run past its time limit ended with " + status + ":\n" + "\n".join(lines))
    check("hang probe: child running" in lines, "the hang probe's child did not start:\n" + "\n".join(lines))
    check("VarnelCmd: the run took longer than 2 seconds; the engine was ended" in lines, "\n".join(lines))
    check("child ended" in found, "the engine's child outlived the time limit")

    lines, status = found["window program"]
    check(status == "0" and lines == ["Varnel 10.2"], f"VarnelConfigurator.exe --version: {lines} {status}")


def check_refusals(found, work, standin_folder):
    """Each refusal: status 2, one line, the file named by its absolute path; nothing written or started."""
    def one_line(marker):
        lines, status = found[marker]
        check(status == "2" and len(lines) == 1, f"{marker}: status {status}, lines {lines}")
        return lines[0]

    def absolute(name):
        return r'VarnelCmd: The job file "[A-Z]:\\.*\\work\\' + re.escape(name) + '" '

    for option, after in (("--run", r" Nothing was written and no engine was started\."), ("--print-job", "")):
        line = one_line(f"no name, {option}")
        check(re.fullmatch(absolute("junk.ini") + NO_NAME + after, line), f"no name, {option}: {line}")
        line = one_line(f"no file, {option}")
        # The system's reason (wine's "File not found.") and one full stop, not two.
        check(re.fullmatch(absolute("Nope.ini") + r"could not be read: \w[^\n]*[^.]\.", line), f"no file, {option}: {line}")
    line = one_line("cyrillic folder")
    check(line.startswith('VarnelCmd: The setting "InputFolder" (') and "(U+041C), which the engine's code page, "
          "Windows-1252, cannot hold" in line and line.endswith(
              "Rename the folder, or use a Windows whose language for non-Unicode programs holds it, such as Russian."),
          f"cyrillic folder: {line}")
    line = one_line("name Windows cannot use")
    check(line == 'VarnelCmd: The project name "Bad:Name" cannot be used for a job file: Windows does not allow the '
          'character ":" in a file name.', f"name Windows cannot use: {line}")
    written = sorted(name for name in os.listdir(work) if name.lower().endswith(".ini"))
    check(written == sorted(["Shop.ini"] + list(REFUSED_JOBS)), f"job files written: {written}")
    left = [name for name in (".log", "Default.htm", "Varnel.lok") if os.path.exists(os.path.join(standin_folder, name))]
    check(not left, f"an engine was started: {left} in its folder")


def varnelcmd_pid(work):
    """The process id of the VarnelCmd.exe this test started in `work` (wine keeps it as a Unix process)."""
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            command = open(f"/proc/{entry}/cmdline", "rb").read().replace(b"\0", b" ")
            folder = os.readlink(f"/proc/{entry}/cwd")
        except OSError:
            continue
        if b"VarnelCmd.exe" in command and folder == work:
            return int(entry)
    return None


def check_ctrl_c(work, env):
    """Ctrl+C during a run: the engine and its child end, and so does VarnelCmd, with 0xC000013A."""
    with open(os.path.join(work, "ctrlc.bat"), "w", newline="") as f:
        f.write(batch_file([("ctrl+c", "Hang Probe", "VarnelCmd.exe --run Shop.ini")]).replace(
            "echo === status %ERRORLEVEL%",
            "echo === status %ERRORLEVEL%\r\ndel child.alive 2>nul\r\n"
            "if exist child.alive (echo === child still running) else (echo === child ended)"))
    run = subprocess.Popen(["wine", "cmd", "/c", "ctrlc.bat"], cwd=work, env=env, stdout=subprocess.PIPE,
                           stderr=subprocess.STDOUT, text=True)
    try:
        deadline = time.monotonic() + ENGINE_TIMEOUT
        while not os.path.exists(os.path.join(work, "child.alive")) and time.monotonic() < deadline:
            time.sleep(0.1)
        pid = varnelcmd_pid(work)
        if pid is None:
            run.kill()
            output, _ = run.communicate(timeout=ENGINE_TIMEOUT)
            started = os.path.exists(os.path.join(work, "child.alive"))
            check(False, f"VarnelCmd.exe is not running (the engine's child {'started' if started else 'never started'});"
                         f" cmd wrote:\n{output}")
        os.kill(pid, signal.SIGINT)
        output, _ = run.communicate(timeout=ENGINE_TIMEOUT)
    finally:
        if run.poll() is None:
            run.kill()
    found = sections(output)
    lines, status = found.get("ctrl+c", ([], ""))
    check(status == str(0xC000013A - (1 << 32)), f"Ctrl+C: VarnelCmd ended with {status}:\n{output}")
    check("VarnelCmd: stopped by Ctrl+C; the engine was ended" in lines, output)
    check("child ended" in found, "the engine's child outlived Ctrl+C")


MISSING_JOB = "\u041d\u0435\u0442.ini"  # "Нет.ini"


def run_in_terminal(command, cwd, env, timeout=ENGINE_TIMEOUT):
    """The bytes a terminal receives from `command` (wine makes a console of the terminal) until it ends."""
    master, slave = pty.openpty()
    # A wide terminal, so that a long path is less likely to wrap; shown_text() joins what does.
    fcntl.ioctl(slave, termios.TIOCSWINSZ, struct.pack("HHHH", 50, 400, 0, 0))
    run = subprocess.Popen(command, cwd=cwd, env=env, stdin=slave, stdout=slave, stderr=slave)
    os.close(slave)
    shown = b""
    deadline = time.monotonic() + timeout
    try:
        # Wine's own processes may hold the terminal open after the command has ended.
        while time.monotonic() < deadline:
            ended = run.poll() is not None
            if select.select([master], [], [], 0.1)[0]:
                try:
                    shown += os.read(master, 4096)
                    continue
                except OSError:  # the terminal's last writer has gone
                    break
            if ended:
                break
    finally:
        os.close(master)
        if run.poll() is None:
            run.kill()
    return shown


def shown_text(shown):
    """What a terminal shows as one run of text: wine's console wraps a long line at the terminal's width
    (CR CR LF, the folder's path decides where) and draws with escape sequences."""
    return re.sub(rb"\x1b\[[0-9;?]*[A-Za-z]|\r*\n", b"", shown)


def made_locale(work, name, source):
    """A locale made with localedef under work/locales, for LOCPATH."""
    folder = os.path.join(work, "locales")
    os.makedirs(folder, exist_ok=True)
    subprocess.run(["localedef", "-i", source, "-f", "UTF-8", os.path.join(folder, name)], check=True,
                   capture_output=True)
    return folder


def check_messages_reach_the_console(work, env):
    """VarnelCmd's own message naming "Нет.ini" in a console, redirected after chcp 866, and without a console."""
    command = '"..\\Standin Program\\VarnelCmd.exe" --run %1'
    with open(os.path.join(work, "console.bat"), "w", newline="") as f:
        f.write("\r\n".join(["@echo off", "chcp 866 >nul", f"{command} 2> err866.txt", "chcp 437 >nul",
                             f"{command} 2>&1", ""]))
    # C.UTF-8: the console's own code page is 437, which holds no Cyrillic letter.
    shown = run_in_terminal(["wine", "cmd", "/c", "console.bat", MISSING_JOB], work, dict(env, LC_ALL="C.UTF-8"))
    name_866 = MISSING_JOB.encode("cp866")
    redirected = open(os.path.join(work, "err866.txt"), "rb").read()
    check(name_866 in redirected, f"redirected after chcp 866: {redirected!r}")
    check(MISSING_JOB.encode("utf-8") in shown_text(shown), f"in the console (chcp 437): {shown!r}")
    # No console at all (a pipe from Linux): the locale's OEM code page, 866 for Russian.
    russian = dict(env, LC_ALL="ru_RU.UTF-8", LOCPATH=made_locale(work, "ru_RU.UTF-8", "ru_RU"))
    program = os.path.join(os.path.dirname(work), "Standin Program", "VarnelCmd.exe")
    piped = subprocess.run(["wine", program, "--run", MISSING_JOB], cwd=work,
                           env=russian, capture_output=True, timeout=ENGINE_TIMEOUT)
    check(piped.returncode == 2 and name_866 in piped.stderr,
          f"piped under ru_RU.UTF-8 ({piped.returncode}): {piped.stderr!r}")


# A folder named in each locale's script, and the job file's code page there.
PRINTED = [("ru_RU", "866", "cp1251", "\u041e\u0442\u0447\u0451\u0442\u0401\u043b\u043a\u0430"),  # ОтчётЁлка
           ("ja_JP", "932", "cp932", "\u8868\u793a\u30c6\u30b9\u30c8")]  # 表示テスト


def check_print_job(work, env):
    """--print-job at a console and redirected, and --run's saved job and engine lines, in 866 and 932."""
    command = '"..\\..\\Standin Program\\VarnelCmd.exe"'  # from work/<locale>
    for locale, console_page, ansi, name in PRINTED:
        folder = os.path.join(work, locale)
        os.makedirs(folder)
        with open(os.path.join(folder, "print.ini"), "w", encoding="utf-8", newline="") as f:
            f.write(f"[ProjectName] = Shop\r\n[InputFolder] = C:\\{name}\r\n[OutputFolder] = Reports\r\n")
        with open(os.path.join(folder, "print.bat"), "w", newline="") as f:
            f.write("\r\n".join(["@echo off", "chcp", f"{command} --print-job print.ini",
                                  f"{command} --print-job print.ini > printed.ini", f"{command} --run print.ini",
                                  f"{command} --print-job Nope.ini 2> nope.txt", ""]))
        localised = dict(env, LC_ALL=f"{locale}.UTF-8", LOCPATH=made_locale(work, f"{locale}.UTF-8", locale))
        shown = shown_text(run_in_terminal(["wine", "cmd", "/c", "print.bat"], folder, localised))
        check(f": {console_page}".encode() in shown, f"{locale}: the console's code page is not {console_page}: {shown!r}")
        line = f"[InputFolder] = C:\\{name}".encode("utf-8")
        check(line in shown, f"{locale}: --print-job in the console: {shown!r}")
        check(f"Scanning C:\\{name}".encode("utf-8") in shown, f"{locale}: the stand-in's console line: {shown!r}")
        printed = open(os.path.join(folder, "printed.ini"), "rb").read()
        saved = open(os.path.join(folder, "Shop.ini"), "rb").read()
        check(printed == saved, f"{locale}: --print-job > printed.ini is not the file --run saved:\n{printed!r}\n{saved!r}")
        check(b"\r\n" + line.decode().encode(ansi) + b"\r\n" in printed, f"{locale}: not in {ansi}: {printed!r}")
        # The system's reason in its own words, which in Japanese end in an ideographic full stop, and no other.
        reason = open(os.path.join(folder, "nope.txt"), "rb").read().decode("cp" + console_page).rstrip("\r\n")
        check(reason.endswith("\u3002" if locale == "ja_JP" else ".") and not reason.endswith(("\u3002.", "..")),
              f"{locale}: the reason's full stop: {reason!r}")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--bin", required=True)
    parser.add_argument("--prefix", required=True)
    parser.add_argument("--objdump", required=True)
    parser.add_argument("--work", required=True)
    options = parser.parse_args()
    began = time.monotonic()
    bin_folder = os.path.realpath(options.bin)
    work_root = os.path.realpath(options.work)
    shutil.rmtree(work_root, ignore_errors=True)
    os.makedirs(work_root)
    try:
        for exe, expected in (("VarnelCmd.exe", "Windows CUI"), ("VarnelConfigurator.exe", "Windows GUI")):
            found = subsystem(options.objdump, os.path.join(bin_folder, exe))
            check(found == expected, f"{exe} is a {found} program, not {expected}")
        print("PASS  subsystems: VarnelCmd.exe Windows CUI, VarnelConfigurator.exe Windows GUI", flush=True)
        loaded = qt_libraries(options.objdump, os.path.join(bin_folder, "VarnelCmd.exe"))
        check(loaded == ["Qt6Core.dll"], f"VarnelCmd.exe loads {loaded}, not Qt6Core.dll alone")
        print("PASS  VarnelCmd.exe loads Qt6Core.dll and no other Qt library", flush=True)

        program_folder(work_root, bin_folder, "Standin", os.path.join(bin_folder, "Varnel.exe"))
        program_folder(work_root, bin_folder, "Hang Probe", os.path.join(bin_folder, "hangprobe.exe"))
        program_folder(work_root, bin_folder, "No Engine", None)
        work = os.path.join(work_root, "work")
        os.makedirs(work)
        with open(os.path.join(work, "Shop.ini"), "w", newline="") as f:
            f.write(JOB)
        with open(os.path.join(work, "cases.bat"), "w", newline="") as f:
            f.write(batch_file(CASES))
        env = wine_environment(options.prefix)
        started = time.monotonic()
        output = subprocess.run(["wine", "cmd", "/c", "cases.bat"], cwd=work, env=env, capture_output=True,
                                text=True, timeout=ENGINE_TIMEOUT * 3).stdout
        check_batch(sections(output))
        print(f"PASS  cmd /c with a .bat: help, statuses 0, 1, 2, 3, the child ended ({time.monotonic() - started:.1f} s)",
              flush=True)

        started = time.monotonic()
        for name, text in REFUSED_JOBS.items():
            with open(os.path.join(work, name), "w", encoding="utf-8", newline="") as f:
                f.write(text)
        with open(os.path.join(work, "refusals.bat"), "w", newline="") as f:
            f.write(batch_file(REFUSALS))
        # The engine's code page from a locale of no script of its own: Windows-1252.
        output = subprocess.run(["wine", "cmd", "/c", "refusals.bat"], cwd=work, env=dict(env, LC_ALL="C.UTF-8"),
                                capture_output=True, encoding="utf-8", errors="replace",
                                timeout=ENGINE_TIMEOUT * 3).stdout
        check_refusals(sections(output), work, os.path.join(work_root, "Standin Program"))
        print(f"PASS  refusals: no project name, no file, a Cyrillic folder, a name Windows cannot use "
              f"({time.monotonic() - started:.1f} s)", flush=True)

        started = time.monotonic()
        check_ctrl_c(work, env)
        print(f"PASS  Ctrl+C: 0xC000013A, the engine and its child ended ({time.monotonic() - started:.1f} s)", flush=True)

        started = time.monotonic()
        check_messages_reach_the_console(work, env)
        print(f"PASS  its own messages: letters in a console, 866 bytes after chcp 866 and with no console "
              f"under ru_RU ({time.monotonic() - started:.1f} s)", flush=True)

        started = time.monotonic()
        check_print_job(work, env)
        print(f"PASS  --print-job in 866 and 932: letters in a console, the saved file's bytes redirected; the "
              f"stand-in's console lines; one ideographic full stop ({time.monotonic() - started:.1f} s)", flush=True)
    except (Failure, subprocess.SubprocessError, OSError) as error:
        print(f"FAIL  {error}", flush=True)
        return 1
    print(f"PASS  the console program under wine ({time.monotonic() - began:.1f} s)")
    shutil.rmtree(work_root, ignore_errors=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
