#!/usr/bin/env python3
"""Signing of the Windows packages, with a certificate made for the test.

A test CA issues a code-signing certificate (a password-protected .pfx, its password in a file) and
a time-stamp authority's, which a local RFC 3161 server (openssl ts) uses. scripts/windows_package.py
packs a folder holding the Windows build's executables, and each case checks:
  - signed with a time stamp: every executable and the MSI verify against the test CA (osslsigncode
    verify -CAfile), with a verified time stamp; they do not verify against another CA; the zip
    holds the signed executables; the password stood on no command line;
  - without a certificate: one line says that nothing is signed, and nothing is;
  - a wrong password: the packing fails and says so.

Usage: package_signing.py --build BUILD-WIN
"""

import argparse
import http.server
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import zipfile

REPO = os.path.dirname(os.path.dirname(os.path.dirname(os.path.abspath(__file__))))
PASSWORD = "correct horse 7"
EXTENSIONS = """[codesign]
basicConstraints = critical,CA:false
keyUsage = critical,digitalSignature
extendedKeyUsage = codeSigning
[tsa]
basicConstraints = critical,CA:false
keyUsage = critical,digitalSignature
extendedKeyUsage = critical,timeStamping
"""
TSA_CONFIG = """[tsa]
default_tsa = test_tsa
[test_tsa]
serial = {work}/tsa-serial
signer_cert = {work}/tsa.pem
certs = {work}/ca.pem
signer_key = {work}/tsa.key
signer_digest = sha256
default_policy = 1.2.3.4.1
digests = sha256, sha384, sha512
accuracy = secs:1
ess_cert_id_alg = sha256
"""
# Records each command line osslsigncode is given, then runs the real one.
RECORDER = """#!/bin/sh
printf '%s\\n' "$*" >> "{log}"
exec "{real}" "$@"
"""


class Failure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise Failure(message)


def run(command, **options):
    return subprocess.run(command, capture_output=True, text=True, timeout=300, **options)


def openssl(*args):
    done = run(["openssl", *args])
    check(done.returncode == 0, f"openssl {' '.join(args[:2])} failed: {done.stderr}")


def make_certificates(work):
    """A test CA, a code-signing certificate as a .pfx with its password in a file, a time-stamp
    authority's certificate, and a second CA that trusts neither."""
    with open(os.path.join(work, "extensions.cnf"), "w") as f:
        f.write(EXTENSIONS)
    for ca in ("ca", "other-ca"):
        openssl("req", "-x509", "-newkey", "rsa:2048", "-nodes", "-days", "2", "-subj", f"/CN=Varnel test {ca}",
                "-keyout", f"{work}/{ca}.key", "-out", f"{work}/{ca}.pem",
                "-addext", "basicConstraints=critical,CA:true", "-addext", "keyUsage=critical,keyCertSign")
    for name in ("codesign", "tsa"):
        openssl("req", "-newkey", "rsa:2048", "-nodes", "-subj", f"/CN=Varnel test {name}",
                "-keyout", f"{work}/{name}.key", "-out", f"{work}/{name}.csr")
        openssl("x509", "-req", "-in", f"{work}/{name}.csr", "-CA", f"{work}/ca.pem", "-CAkey", f"{work}/ca.key",
                "-CAcreateserial", "-days", "2", "-out", f"{work}/{name}.pem",
                "-extfile", f"{work}/extensions.cnf", "-extensions", name)
    for name, password in (("password", PASSWORD), ("wrong-password", "not it")):
        with open(f"{work}/{name}.txt", "w") as f:
            f.write(password)
    openssl("pkcs12", "-export", "-inkey", f"{work}/codesign.key", "-in", f"{work}/codesign.pem",
            "-certfile", f"{work}/ca.pem", "-out", f"{work}/codesign.pfx", "-passout", f"file:{work}/password.txt")
    with open(f"{work}/tsa.cnf", "w") as f:
        f.write(TSA_CONFIG.format(work=work))
    with open(f"{work}/tsa-serial", "w") as f:
        f.write("01\n")


def time_stamp_server(work):
    """A local RFC 3161 time-stamp server answering with openssl ts; returns (server, its URL)."""
    class Handler(http.server.BaseHTTPRequestHandler):
        def do_POST(self):
            query = os.path.join(work, "request.tsq")
            with open(query, "wb") as f:
                f.write(self.rfile.read(int(self.headers["Content-Length"])))
            reply = os.path.join(work, "reply.tsr")
            run(["openssl", "ts", "-reply", "-config", f"{work}/tsa.cnf", "-queryfile", query, "-out", reply])
            with open(reply, "rb") as f:
                data = f.read()
            self.send_response(200)
            self.send_header("Content-Type", "application/timestamp-reply")
            self.send_header("Content-Length", str(len(data)))
            self.end_headers()
            self.wfile.write(data)

        def log_message(self, *args):
            pass

    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), Handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server, f"http://127.0.0.1:{server.server_address[1]}"


def pack(build, work, case, environment):
    """Packs a folder of the build's executables; returns (the run, the folder, the dist folder)."""
    folder = os.path.join(work, case, "Varnel")
    shutil.copytree(os.path.join(build, "package", "Varnel"), folder,
                    ignore=lambda where, names: [n for n in names if not n.lower().endswith(".exe")
                                                 and not os.path.isdir(os.path.join(where, n))])
    dist = os.path.join(work, case, "dist")
    env = dict(os.environ, PATH=f"{work}/bin:" + os.environ["PATH"], **environment)
    for name in ("SIGN_PFX", "SIGN_PASSWORD_FILE", "SIGN_TIMESTAMP_URL"):
        env.setdefault(name, "")
    done = run([sys.executable, os.path.join(REPO, "scripts", "windows_package.py"), "--folder", folder,
                "--build", build, "--dist", dist], env=env)
    return done, folder, dist


def packed_files(folder, dist):
    executables = [os.path.join(folder, n) for n in sorted(os.listdir(folder)) if n.lower().endswith(".exe")]
    check(executables, f"no executables in {folder}")
    msis = [os.path.join(dist, n) for n in os.listdir(dist) if n.endswith(".msi")] if os.path.isdir(dist) else []
    return executables, msis


def verify(path, ca, work):
    return run(["osslsigncode", "verify", "-CAfile", ca, "-TSA-CAfile", ca, "-in", path], cwd=work)


def signed_with_time_stamp(build, work, url):
    done, folder, dist = pack(build, work, "signed", {
        "SIGN_PFX": f"{work}/codesign.pfx", "SIGN_PASSWORD_FILE": f"{work}/password.txt",
        "SIGN_TIMESTAMP_URL": url})
    check(done.returncode == 0, f"signed packing failed:\n{done.stdout}{done.stderr}")
    check("Not signed" not in done.stdout, f"a signed packing says: {done.stdout}")
    executables, msis = packed_files(folder, dist)
    check(len(msis) == 1, f"installers made: {msis}")
    for path in executables + msis:
        result = verify(path, f"{work}/ca.pem", work)
        check(result.returncode == 0, f"{path} does not verify:\n{result.stdout}{result.stderr}")
        check("Timestamp Server Signature verification: ok" in result.stdout, f"{path} has no verified time stamp")
        check(verify(path, f"{work}/other-ca.pem", work).returncode != 0, f"{path} verifies against another CA")
    with zipfile.ZipFile(msis[0][:-4] + ".zip") as archive:
        for path in executables:
            with open(path, "rb") as f:
                check(archive.read("Varnel/" + os.path.basename(path)) == f.read(),
                      f"the zip's {os.path.basename(path)} is not the signed one")
    with open(f"{work}/osslsigncode-commands.txt") as f:
        commands = f.read()
    check(sum(line.startswith("sign ") for line in commands.splitlines()) == len(executables) + 1,
          f"osslsigncode ran as:\n{commands}")
    check(PASSWORD not in commands, "the password stood on osslsigncode's command line")


def unsigned(build, work):
    done, folder, dist = pack(build, work, "unsigned", {})
    check(done.returncode == 0, f"packing without a certificate failed:\n{done.stdout}{done.stderr}")
    said = [line for line in done.stdout.splitlines() if line.startswith("Not signed")]
    check(len(said) == 1, f"without a certificate the packing says:\n{done.stdout}")
    executables, msis = packed_files(folder, dist)
    for path in executables + msis:
        check(verify(path, f"{work}/ca.pem", work).returncode != 0, f"{path} is signed without a certificate")


def wrong_password(build, work):
    done, _, dist = pack(build, work, "wrong-password", {
        "SIGN_PFX": f"{work}/codesign.pfx", "SIGN_PASSWORD_FILE": f"{work}/wrong-password.txt"})
    check(done.returncode != 0, "packing with a wrong password succeeded")
    check("signing" in done.stderr, f"a wrong password is reported as: {done.stderr}")
    check(not os.path.isdir(dist) or not os.listdir(dist), "a failed signing still wrote packages")


def main():
    parser = argparse.ArgumentParser(description=__doc__, formatter_class=argparse.RawDescriptionHelpFormatter)
    parser.add_argument("--build", required=True)
    build = os.path.abspath(parser.parse_args().build)
    if not os.path.isdir(os.path.join(build, "package", "Varnel")):
        print(f"FAIL  package signing: no {build}/package/Varnel (scripts/windows.sh test lays it out)")
        return 1
    work = tempfile.mkdtemp(prefix="varnel-signing-")
    server = None
    try:
        os.makedirs(f"{work}/bin")
        with open(f"{work}/bin/osslsigncode", "w") as f:
            f.write(RECORDER.format(log=f"{work}/osslsigncode-commands.txt", real=shutil.which("osslsigncode")))
        os.chmod(f"{work}/bin/osslsigncode", 0o755)
        make_certificates(work)
        server, url = time_stamp_server(work)
        for case in (lambda: signed_with_time_stamp(build, work, url), lambda: unsigned(build, work),
                     lambda: wrong_password(build, work)):
            case()
    except Failure as failure:
        print(f"FAIL  package signing: {failure}", flush=True)
        return 1
    finally:
        if server:
            server.shutdown()
        shutil.rmtree(work, ignore_errors=True)
    print("PASS  package signing: executables and installer signed, time-stamped and verified; "
          "unsigned without a certificate; a wrong password refused", flush=True)
    return 0


if __name__ == "__main__":
    sys.exit(main())
