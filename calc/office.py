"""A headless LibreOffice with a profile of its own, for the Calc tests, the
benchmark and the screenshot of the extension (not part of the extension).

    with Office.start(profile_dir) as office:
        doc = office.new_sheet()

Run by root, LibreOffice runs as the user `nobody` (its profile and a copy
of what it opens in a folder of that user's), since LibreOffice installs an
extension for one user only when run by one; otherwise as the caller. The
caller talks to it over a socket on the loopback address, which works
across the two users. Debian's interpreter (/usr/bin/python3) has the uno
module.
"""

import contextlib
import os
import pathlib
import pwd
import shutil
import socket
import subprocess
import tempfile
import time

PROGRAM = pathlib.Path("/usr/lib/libreoffice/program")
SOFFICE = PROGRAM / "soffice"
UNOPKG = PROGRAM / "unopkg"
EXTENSION_ID = "org.steamcalc.calc"
# The CSV filter of Calc, with fields separated by commas, texts in double
# quotes, UTF-8 (76), as --convert-to takes it.
CSV_UTF8 = "csv:Text - txt - csv (StarCalc):44,34,76"
# Programmatic name of the functions in formulas given through the API and
# in stored documents.
PREFIX = "ORG.STEAMCALC.CALC.FUNCTIONS."
START_SECONDS = 60


def missing():
    """What of LibreOffice is missing to run Calc with Python components:
    a text naming the Debian packages, or empty."""
    lacking = []
    if not SOFFICE.is_file() or not (PROGRAM / "libsclo.so").is_file():
        lacking.append("libreoffice-calc-nogui")
    if not (PROGRAM / "pythonloader.py").is_file():
        lacking.append("libreoffice-script-provider-python")
    try:
        import uno  # noqa: F401
    except ImportError:
        lacking.append("python3-uno")
    return " ".join(lacking)


def is_root():
    return os.geteuid() == 0


def _as_user_prefix():
    if not is_root():
        return []
    return ["setpriv", "--reuid=nobody", "--regid=nogroup", "--clear-groups"]


@contextlib.contextmanager
def temporary_folder(prefix="steamcalc-calc-"):
    """A new folder in the system's temporary folder, of the user
    LibreOffice runs as, removed afterwards."""
    path = pathlib.Path(tempfile.mkdtemp(prefix=prefix))
    try:
        yield user_folder(path)
    finally:
        shutil.rmtree(path, ignore_errors=True)


def user_folder(path):
    """Makes `path` a folder of the user LibreOffice runs as."""
    path = pathlib.Path(path)
    path.mkdir(parents=True, exist_ok=True)
    if is_root():
        nobody = pwd.getpwnam("nobody")
        for p in [path, *path.rglob("*")]:
            os.chown(p, nobody.pw_uid, nobody.pw_gid)
    return path


def _environment(home):
    env = {k: v for k, v in os.environ.items() if not k.startswith(("PYTHON", "UNO_", "URE_"))}
    env["HOME"] = str(home)
    env.pop("XDG_RUNTIME_DIR", None)
    env.pop("DISPLAY", None)
    return env


def profile_url(profile):
    return pathlib.Path(profile).resolve().as_uri()


def unopkg(profile, *args, shared=False):
    """Runs unopkg on the profile (as the user LibreOffice runs as, or as
    root for --shared); the completed process."""
    profile = pathlib.Path(profile)
    command = [str(UNOPKG), *args, f"-env:UserInstallation={profile_url(profile)}"]
    if shared:
        command.insert(2, "--shared")
    else:
        command = _as_user_prefix() + command
    return subprocess.run(command, env=_environment(profile.parent), stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=120)


def install(profile, oxt, shared=False):
    """Installs the extension `oxt` for the profile's user (or for every
    user), raising with unopkg's output when it fails."""
    profile = user_folder(profile)
    copy = profile.parent / "steamcalc.oxt"
    if copy.resolve() != pathlib.Path(oxt).resolve():
        shutil.copyfile(oxt, copy)
        user_folder(copy.parent)
    # unopkg of LibreOffice 7.4 now and then dies of a signal (a
    # segmentation fault) on a new profile, once in some dozens of runs:
    # a crash is tried again, a refusal is not.
    for _ in range(3):
        done = unopkg(profile, "add", str(copy), shared=shared)
        if done.returncode >= 0:
            break
    if done.returncode != 0:
        raise RuntimeError(f"unopkg add failed ({done.returncode}):\n{done.stdout}{done.stderr}")


def installed(profile, shared=False):
    done = unopkg(profile, "list", shared=shared)
    return EXTENSION_ID in done.stdout


def remove(profile, shared=False):
    done = unopkg(profile, "remove", EXTENSION_ID, shared=shared)
    if done.returncode != 0:
        raise RuntimeError(f"unopkg remove failed ({done.returncode}):\n{done.stdout}{done.stderr}")


def convert(profile, document, kind, outdir=None):
    """soffice --convert-to KIND (an extension, or "csv:FILTER:OPTIONS") of a
    document, into outdir (its own folder by default); the file written."""
    profile = pathlib.Path(profile)
    document = pathlib.Path(document)
    outdir = pathlib.Path(outdir or document.parent)
    command = _as_user_prefix() + [
        str(SOFFICE), f"-env:UserInstallation={profile_url(profile)}", "--headless",
        "--convert-to", kind, "--outdir", str(outdir), str(document)]
    done = subprocess.run(command, env=_environment(profile.parent), stdin=subprocess.DEVNULL,
                          capture_output=True, text=True, timeout=120)
    written = outdir / f"{document.stem}.{kind.split(':')[0]}"
    if done.returncode != 0 or not written.is_file():
        raise RuntimeError(f"soffice --convert-to {kind} failed:\n{done.stdout}{done.stderr}")
    return written


def _free_port():
    with socket.socket() as s:
        s.bind(("127.0.0.1", 0))
        return s.getsockname()[1]


class Office:
    """A running headless LibreOffice and the UNO connection to it."""

    def __init__(self, process, context, profile):
        self.process = process
        self.context = context
        self.profile = profile
        self.desktop = self.create("com.sun.star.frame.Desktop")

    @classmethod
    @contextlib.contextmanager
    def start(cls, profile):
        import uno
        from com.sun.star.connection import NoConnectException

        profile = user_folder(profile)
        port = _free_port()
        accept = f"socket,host=127.0.0.1,port={port};urp;StarOffice.ComponentContext"
        command = _as_user_prefix() + [
            str(SOFFICE), f"-env:UserInstallation={profile_url(profile)}", "--headless",
            "--invisible", "--norestore", "--nologo", "--nodefault", "--nolockcheck",
            f"--accept={accept}"]
        log = open(profile.parent / "soffice.log", "w")
        process = subprocess.Popen(command, env=_environment(profile.parent),
                                   stdin=subprocess.DEVNULL, stdout=log, stderr=log)
        office = None
        try:
            local = uno.getComponentContext()
            resolver = local.ServiceManager.createInstanceWithContext(
                "com.sun.star.bridge.UnoUrlResolver", local)
            deadline = time.monotonic() + START_SECONDS
            while True:
                try:
                    context = resolver.resolve(
                        f"uno:socket,host=127.0.0.1,port={port};urp;StarOffice.ComponentContext")
                    break
                except NoConnectException:
                    if process.poll() is not None or time.monotonic() > deadline:
                        raise RuntimeError(f"LibreOffice did not start (exit {process.poll()}); "
                                           f"see {profile.parent / 'soffice.log'}") from None
                    time.sleep(0.1)
            office = cls(process, context, profile)
            yield office
        finally:
            if office is not None:
                office.stop()
            if process.poll() is None:
                process.terminate()
                try:
                    process.wait(30)
                except subprocess.TimeoutExpired:
                    process.kill()
                    process.wait()
            log.close()

    def create(self, service):
        return self.context.ServiceManager.createInstanceWithContext(service, self.context)

    def _hidden(self, **more):
        from com.sun.star.beans import PropertyValue
        items = dict(Hidden=True, **more)
        return tuple(PropertyValue(k, 0, v, 0) for k, v in items.items())

    def new_sheet(self):
        return self.desktop.loadComponentFromURL("private:factory/scalc", "_blank", 0,
                                                 self._hidden())

    def open(self, path):
        """Opens a document that the user LibreOffice runs as can read."""
        return self.desktop.loadComponentFromURL(pathlib.Path(path).resolve().as_uri(), "_blank",
                                                 0, self._hidden())

    def save(self, doc, path, filter_name="calc8"):
        from com.sun.star.beans import PropertyValue
        doc.storeToURL(pathlib.Path(path).resolve().as_uri(),
                       (PropertyValue("FilterName", 0, filter_name, 0),))

    def stop(self):
        try:
            self.desktop.terminate()
        except Exception:  # the connection ends as LibreOffice does
            pass
        try:
            self.process.wait(30)
        except subprocess.TimeoutExpired:
            pass
