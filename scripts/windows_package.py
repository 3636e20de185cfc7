#!/usr/bin/env python3
"""Packs the Windows program folder for users: signs its executables when a certificate is given,
writes the zip of the whole folder and the per-user installer (an MSI built with wixl).

  windows_package.py --folder PROGRAM-WIN --build BUILD-WIN --dist DIST [--msi-only] [--version V]

The product's name, version, publisher and icon come from the build (BUILD-WIN/varnel-product.json,
written by CMake from the project's version). --version only gives a test a newer installer.

Signing, from the environment: SIGN_PFX (a PKCS#12 file with the code-signing certificate and its
key), SIGN_PASSWORD_FILE (a file holding its password; osslsigncode reads it from there, so the
password never stands on a command line) and SIGN_TIMESTAMP_URL (an RFC 3161 time-stamp server).
"""

import argparse
import json
import os
import subprocess
import sys
import zipfile

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))

from windows_installer import installer_source  # noqa: E402

# The engine is the user's: the installer never carries, replaces or removes it.
ENGINE = "Varnel.exe"


class PackageError(Exception):
    pass


def run(command, what, cwd=None):
    result = subprocess.run(command, stdout=subprocess.PIPE, stderr=subprocess.STDOUT, text=True, cwd=cwd)
    if result.returncode != 0:
        raise PackageError(f"{what} failed:\n{result.stdout}")
    return result.stdout


class Signer:
    """Signs files with osslsigncode when a certificate is given; otherwise leaves them be."""

    def __init__(self, environ, product):
        self.product = product
        self.pfx = environ.get("SIGN_PFX", "")
        self.password_file = environ.get("SIGN_PASSWORD_FILE", "")
        self.timestamp_url = environ.get("SIGN_TIMESTAMP_URL", "")
        if self.pfx and not os.path.isfile(self.pfx):
            raise PackageError(f"SIGN_PFX: no such file: {self.pfx}")
        if self.password_file and not os.path.isfile(self.password_file):
            raise PackageError(f"SIGN_PASSWORD_FILE: no such file: {self.password_file}")

    def enabled(self):
        return bool(self.pfx)

    def sign(self, path):
        if not self.enabled():
            return
        command = ["osslsigncode", "sign", "-pkcs12", self.pfx, "-h", "sha256", "-n", self.product]
        if self.password_file:
            command += ["-readpass", self.password_file]
        if self.timestamp_url:
            command += ["-ts", self.timestamp_url]
        signed = path + ".signed"
        command += ["-in", path, "-out", signed]
        try:
            run(command, f"signing {os.path.basename(path)}")
            os.replace(signed, path)
        finally:
            if os.path.exists(signed):
                os.remove(signed)


def program_files(folder):
    """Every file of the program folder, as paths relative to it with "/", in a stable order."""
    found = []
    for root, dirs, files in os.walk(folder):
        dirs.sort()
        for name in sorted(files):
            found.append(os.path.relpath(os.path.join(root, name), folder).replace(os.sep, "/"))
    return found


def write_zip(folder, files, path):
    """The program folder as it is, under a folder "Varnel", for copying anywhere."""
    partial = path + ".part"
    with zipfile.ZipFile(partial, "w", zipfile.ZIP_DEFLATED, compresslevel=6) as archive:
        for name in files:
            archive.write(os.path.join(folder, name), "Varnel/" + name)
    os.replace(partial, path)


def write_msi(product, folder, files, path, work):
    """The installer of every file but the engine; wixl runs in the program folder, where the
    installer's source names its files."""
    installed = [name for name in files if name.lower() != ENGINE.lower()]
    source = os.path.abspath(os.path.join(work, os.path.basename(path)[:-4] + ".wxs"))
    icon = os.path.relpath(os.path.abspath(product["icon"]), folder)
    with open(source, "w", encoding="utf-8") as f:
        f.write(installer_source(product, icon, installed))
    partial = os.path.abspath(path + ".part")
    run(["wixl", "--arch", "x64", "-o", partial, source], "wixl", cwd=folder)
    os.replace(partial, path)


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--folder", required=True, help="the program folder (cmake --install)")
    parser.add_argument("--build", required=True, help="the Windows build folder")
    parser.add_argument("--dist", required=True, help="where the zip and the MSI go")
    parser.add_argument("--msi-only", action="store_true", help="write the MSI only")
    parser.add_argument("--version", help="the installer's version, in place of the program's")
    options = parser.parse_args()
    try:
        with open(os.path.join(options.build, "varnel-product.json"), encoding="utf-8") as f:
            product = json.load(f)
        if options.version:
            product["version"] = options.version
        signer = Signer(os.environ, product["name"])
        files = program_files(options.folder)
        signed = [name for name in files if name.lower().endswith(".exe")] if signer.enabled() else []
        for name in signed:
            signer.sign(os.path.join(options.folder, name))
        if not signer.enabled():
            print("Not signed: no code-signing certificate given (SIGN_PFX=cert.pfx SIGN_PASSWORD_FILE=file)")
        os.makedirs(options.dist, exist_ok=True)
        stem = os.path.join(options.dist, f"{product['name']}-{product['version']}-x64")
        if not options.msi_only:
            write_zip(options.folder, files, stem + ".zip")
            print(f"Wrote {stem}.zip (the program folder, with the stand-in engine as {ENGINE})")
        write_msi(product, options.folder, files, stem + ".msi", options.build)
        signer.sign(stem + ".msi")
        print(f"Wrote {stem}.msi (the installer, without an engine)")
        if signer.enabled():
            print(f"Signed with {signer.pfx}: {', '.join(signed)} and the installer, "
                  + (f"time-stamped by {signer.timestamp_url}" if signer.timestamp_url else
                     "without a time stamp (no SIGN_TIMESTAMP_URL)"))
    except (PackageError, OSError, KeyError, ValueError) as error:
        print(f"windows_package.py: {error}", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
