#!/usr/bin/python3
"""End-to-end check of the program's keyboard handling on a real X server.

Each run gets an X server of its own (Xvfb, display chosen by the server, so
parallel runs never meet) and a private D-Bus session bus with accessibility
switched on. Keys go in through XTEST (xdotool), so the server's own
auto-repeat and focus changes are real; what the program shows is read from
its accessible tree. There is no window manager: windows get the keyboard
through xdotool windowfocus, and the program's own windows take it as they
open.

Every case runs twice: once while a client listens for accessibility events
(a11y_listener.py), as a screen reader does, and once with nobody listening.
Qt's accessibility bridge holds every key event for a D-Bus round trip and
re-sends a copy, without timestamp, only while someone listens; the program
must behave alike either way. Each case starts the program afresh, with
settings folders of its own.

    /usr/bin/python3 tests/e2e/keys_e2e.py --ordel build/src/ordel [--case a ...] [--mode listening|quiet]
"""
import argparse
import ctypes
import importlib.util
import os
import select
import shutil
import signal
import subprocess
import sys
import tempfile
import time
import traceback

HERE = os.path.dirname(os.path.abspath(__file__))

# What a condition may take to come true on a busy machine.
DEADLINE = 30.0
# The whole run, inside the time ctest gives the entry (ORDEL_TEST_TIME_LIMIT
# comes from tests/CMakeLists.txt), so that a hang still ends here, with the
# processes cleaned up and the case named.
RUN_LIMIT = int(os.environ.get("ORDEL_TEST_TIME_LIMIT", "240"))
# How long the cases hold a key: over twice the X server's auto-repeat delay.
HOLD = 1.5

MAIN_TITLE = " TALVERO Ordel"
EDITOR_TITLE = "Status Register bearbeiten"
FLAG = "Sprache wählen / Choose language"
HELP = "Hilfe öffnen / Open help"
LANGUAGE_NOTICE = "Anwendung beenden zum übernehmen/close Application to refresh !"
QUIT_QUESTION = "Wollen Sie wirklich beenden ?"
NEUTRAL_QUESTION = "Alles Neutral setzen ?"
OTHER_CLIENT_TITLE = "ordel-e2e other client"

# Executables the check needs, each with the Debian package that brings it.
TOOLS = [
    ("Xvfb", "xvfb"),
    ("xdotool", "xdotool"),
    ("xmessage", "x11-utils"),
    ("dbus-daemon", "dbus"),
    ("dbus-send", "dbus"),
    ("/usr/libexec/at-spi-bus-launcher", "at-spi2-core"),
    ("/usr/libexec/at-spi2-registryd", "at-spi2-core"),
]

MODES = ("listening", "quiet")

PR_SET_PDEATHSIG = 1
PR_SET_CHILD_SUBREAPER = 36
_libc = ctypes.CDLL(None, use_errno=True)


class CheckFailed(Exception):
    pass


class RunLimitReached(BaseException):
    pass


def missing_packages():
    missing = []
    for tool, package in TOOLS:
        found = os.access(tool, os.X_OK) if tool.startswith("/") else shutil.which(tool)
        if not found:
            missing.append(f"{tool} (Debian package {package})")
    # Only looked for: importing it would reach for the desktop's buses.
    if importlib.util.find_spec("pyatspi") is None:
        hint = "" if sys.executable == "/usr/bin/python3" else "; run the check with /usr/bin/python3"
        missing.append(f"the Python module pyatspi for {sys.executable} (Debian package python3-pyatspi{hint})")
    return missing


# --- processes -----------------------------------------------------------------

def die_with_parent(sig):
    # A driver killed outright (SIGKILL by ctest) must not leave an X server
    # or a bus behind; the server gets SIGTERM so that it removes its lock
    # file. What the buses started on their own ends with them.
    def preexec():
        _libc.prctl(PR_SET_PDEATHSIG, sig, 0, 0, 0)
    return preexec


def descendants(root):
    children = {}
    for entry in os.listdir("/proc"):
        if not entry.isdigit():
            continue
        try:
            with open(f"/proc/{entry}/stat") as f:
                fields = f.read().rsplit(")", 1)[1].split()
        except OSError:
            continue
        if fields[0] != "Z":
            children.setdefault(int(fields[1]), []).append(int(entry))
    found, stack = [], [root]
    while stack:
        for child in children.get(stack.pop(), []):
            found.append(child)
            stack.append(child)
    return found


def reap():
    while True:
        try:
            pid, _ = os.waitpid(-1, os.WNOHANG)
        except ChildProcessError:
            return
        if pid == 0:
            return


def end_descendants(spare=()):
    """Ends every process below this one but those in `spare`. The driver is
    the subreaper of its tree, so what the buses start on their own (the
    AT-SPI bus launcher, its bus, the registry) is found here too."""
    for sig in (signal.SIGTERM, signal.SIGKILL):
        pids = [p for p in descendants(os.getpid()) if p not in spare]
        for pid in pids:
            try:
                os.kill(pid, sig)
            except ProcessLookupError:
                pass
        end = time.monotonic() + 5
        while time.monotonic() < end:
            reap()
            if not [p for p in descendants(os.getpid()) if p not in spare]:
                return
            time.sleep(0.05)


def read_line(fd, what, process):
    data = b""
    end = time.monotonic() + DEADLINE
    while b"\n" not in data:
        left = end - time.monotonic()
        if left <= 0:
            raise CheckFailed(f"{what} gave no answer within {DEADLINE:.0f} s")
        ready, _, _ = select.select([fd], [], [], min(left, 0.5))
        if ready:
            chunk = os.read(fd, 256)
            if not chunk:
                break
            data += chunk
        elif process.poll() is not None:
            break
    if b"\n" not in data:
        raise CheckFailed(f"{what} ended (exit status {process.poll()}) without an answer")
    return data.split(b"\n", 1)[0].decode()


# --- the session ---------------------------------------------------------------

class Session:
    """The X server, the session bus with the accessibility bus behind it, and
    the listening client while there is one: shared by the cases of a run."""

    def __init__(self, ordel, work):
        self.ordel_source = ordel
        self.work = work
        self.xvfb = None
        self.env = None
        self.listener = None
        self.listener_log = os.path.join(work, "a11y-events.log")

    def start(self):
        for sub in ("home", "config", "data", "cache", "runtime", "bin"):
            os.makedirs(os.path.join(self.work, sub), mode=0o700)
        # A copy of the program, so that what it keeps beside itself (the
        # autosave on quitting) lands in the run's folder, and no language
        # file beside the build's program changes its texts.
        self.ordel = os.path.join(self.work, "bin", "ordel")
        shutil.copy2(self.ordel_source, self.ordel)

        read_end, write_end = os.pipe()
        with open(os.path.join(self.work, "xvfb.log"), "wb") as log:
            self.xvfb = subprocess.Popen(
                ["Xvfb", "-displayfd", str(write_end), "-screen", "0", "1280x1024x24",
                 "-nolisten", "tcp", "-noreset"],
                pass_fds=(write_end,), stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                preexec_fn=die_with_parent(signal.SIGTERM))
        os.close(write_end)
        try:
            display = ":" + read_line(read_end, "Xvfb", self.xvfb).strip()
        finally:
            os.close(read_end)

        env = {k: v for k, v in os.environ.items()
               if not k.startswith(("DBUS_", "AT_SPI", "QT_", "XDG_", "LC_"))
               and k not in ("WAYLAND_DISPLAY", "XAUTHORITY", "SESSION_MANAGER", "LANGUAGE", "NO_AT_BRIDGE")}
        env.update({
            "DISPLAY": display,
            "HOME": os.path.join(self.work, "home"),
            "XDG_CONFIG_HOME": os.path.join(self.work, "config"),
            "XDG_DATA_HOME": os.path.join(self.work, "data"),
            "XDG_CACHE_HOME": os.path.join(self.work, "cache"),
            "XDG_RUNTIME_DIR": os.path.join(self.work, "runtime"),
            "LANG": "C.UTF-8",
        })
        with open(os.path.join(self.work, "dbus.log"), "wb") as log:
            dbus = subprocess.Popen(
                ["dbus-daemon", "--session", "--nofork", "--nopidfile",
                 f"--address=unix:path={os.path.join(self.work, 'runtime', 'bus')}", "--print-address=1"],
                env=env, stdin=subprocess.DEVNULL, stdout=subprocess.PIPE, stderr=log,
                preexec_fn=die_with_parent(signal.SIGKILL))
        env["DBUS_SESSION_BUS_ADDRESS"] = read_line(dbus.stdout.fileno(), "dbus-daemon", dbus).strip()
        self.env = env

        # As a desktop does when the user turns a screen reader on; Qt reads
        # it at start. Setting it starts the accessibility bus.
        self.a11y_bus = None
        end = time.monotonic() + DEADLINE
        while self.a11y_bus is None:
            switched = self.dbus_send("--session", "--dest=org.a11y.Bus", "/org/a11y/bus",
                                      "org.freedesktop.DBus.Properties.Set", "string:org.a11y.Status",
                                      "string:IsEnabled", "variant:boolean:true")
            address = self.dbus_send("--session", "--dest=org.a11y.Bus", "/org/a11y/bus", "org.a11y.Bus.GetAddress")
            if switched.returncode == 0 and address.returncode == 0 and '"' in address.stdout:
                self.a11y_bus = address.stdout.split('"')[1]
            elif time.monotonic() > end:
                raise CheckFailed(f"could not switch accessibility on: {switched.stderr.strip()} {address.stderr.strip()}")
            else:
                time.sleep(0.2)

        # The driver reads the accessible tree on the same buses.
        for key in ("DISPLAY", "DBUS_SESSION_BUS_ADDRESS", "XDG_RUNTIME_DIR"):
            os.environ[key] = env[key]
        global pyatspi, Atspi, GLib
        import pyatspi
        from gi.repository import Atspi, GLib
        # A busy program may answer late; an answer that times out would
        # look like a missing window.
        Atspi.set_timeout(15000, 30000)

    def stop(self):
        spare = {self.xvfb.pid} if self.xvfb else set()
        end_descendants(spare)
        end_descendants()
        reap()

    def dbus_send(self, *args):
        return subprocess.run(["dbus-send", "--print-reply", "--reply-timeout=30000", *args], env=self.env,
                              capture_output=True, text=True, timeout=DEADLINE + 5)

    def registered_events(self):
        """How many event listeners the AT-SPI registry holds: Qt routes keys
        through it as long as there is any."""
        reply = self.dbus_send(f"--bus={self.a11y_bus}", "--dest=org.a11y.atspi.Registry",
                               "/org/a11y/atspi/registry", "org.a11y.atspi.Registry.GetRegisteredEvents")
        if reply.returncode != 0:
            raise CheckFailed(f"the AT-SPI registry does not answer: {reply.stderr.strip()}")
        return reply.stdout.count("struct {")

    def listen(self, listening):
        """Starts or ends the listening client; returns once the registry
        holds its listeners, or none."""
        if listening and self.listener is None:
            with open(self.listener_log, "ab") as log:
                self.listener = subprocess.Popen(
                    [sys.executable, os.path.join(HERE, "a11y_listener.py")],
                    env=self.env, stdin=subprocess.DEVNULL, stdout=log, stderr=subprocess.STDOUT,
                    preexec_fn=die_with_parent(signal.SIGKILL))
        elif not listening and self.listener is not None:
            self.listener.kill()
            self.listener.wait()
            self.listener = None
        self.wait_for(f"the AT-SPI registry to hold {'the' if listening else 'no'} listeners",
                      lambda: (self.registered_events() > 0) == listening, self.listener_tail)

    # --- waiting ---------------------------------------------------------------

    def pump(self):
        if "GLib" in globals():
            context = GLib.MainContext.default()
            while context.pending():
                context.iteration(False)

    def wait_for(self, what, condition, describe, deadline=DEADLINE):
        """Polls `condition` until it gives a true value and returns it.
        `condition` may raise CheckFailed to fail at once."""
        end = time.monotonic() + deadline
        last_error = None
        while True:
            self.pump()
            try:
                value = condition()
                if value:
                    return value
            except CheckFailed:
                raise
            except Exception as error:  # a window that went away while read
                last_error = error
            if time.monotonic() > end:
                note = f" (last error: {last_error!r})" if last_error else ""
                raise CheckFailed(f"waited {deadline:.0f} s for {what}{note}\n{describe()}")
            time.sleep(0.05)

    # --- tools -----------------------------------------------------------------

    def xdotool(self, *args):
        try:
            result = subprocess.run(["xdotool", *args], env=self.env, capture_output=True, text=True,
                                    timeout=DEADLINE)
        except subprocess.TimeoutExpired:
            raise CheckFailed(f"xdotool {' '.join(args)} did not end within {DEADLINE:.0f} s") from None
        # A search that finds nothing fails, which is an answer too.
        if result.returncode != 0 and args[0] != "search":
            raise CheckFailed(f"xdotool {' '.join(args)} failed: {result.stderr.strip()}")
        return result.stdout.split()

    def x_windows(self):
        lines = []
        for wid in self.xdotool("search", "--onlyvisible", "--name", ""):
            name = subprocess.run(["xdotool", "getwindowname", wid], env=self.env, capture_output=True,
                                  text=True, timeout=DEADLINE).stdout.rstrip("\n")
            if name:
                lines.append(f"  X window {wid}: {name!r}")
        return lines

    def events(self, since=0):
        """The listening client's lines from line `since` on, split into fields."""
        try:
            with open(self.listener_log, encoding="utf-8", errors="replace") as f:
                lines = f.read().splitlines()
        except OSError:
            return []
        return [line.split("\t") for line in lines[since:]]

    def listener_tail(self, count=20):
        if self.listener is None:
            return "  (nobody listens for accessibility events)"
        lines = ["\t".join(fields) for fields in self.events()[-count:]]
        return "  last accessibility events:\n" + "\n".join("    " + line for line in lines)


# --- the program -----------------------------------------------------------------

class Ordel:
    """One run of the program, seen through its accessible tree."""

    def __init__(self, session, name, customer_screens):
        self.session = session
        folder = tempfile.mkdtemp(prefix=name + "-", dir=session.work)
        env = dict(session.env)
        for key, sub in (("HOME", "home"), ("XDG_CONFIG_HOME", "config"), ("XDG_DATA_HOME", "data"),
                         ("XDG_CACHE_HOME", "cache"), ("XDG_RUNTIME_DIR", "runtime")):
            env[key] = os.path.join(folder, sub)
            os.makedirs(env[key], mode=0o700)
        env["QT_QPA_PLATFORM"] = "xcb"
        # Only a loopback address could be reached, should anything connect.
        env["ORDEL_NET_LOOPBACK_ONLY"] = "1"
        if customer_screens:  # the main window's "Status" button
            settings = os.path.join(env["XDG_CONFIG_HOME"], "TALVERO Ordel")
            os.makedirs(settings)
            with open(os.path.join(settings, "TALVERO Ordel.conf"), "w") as f:
                f.write("[Options]\nPendrel=1\n")
        self.log_path = os.path.join(folder, "ordel.log")
        self.events_from = len(session.events())
        with open(self.log_path, "wb") as log:
            self.process = subprocess.Popen([session.ordel], env=env, cwd=folder, stdin=subprocess.DEVNULL,
                                            stdout=log, stderr=subprocess.STDOUT,
                                            preexec_fn=die_with_parent(signal.SIGKILL))
        self.pid = self.process.pid
        self._app = None
        self._controls = {}

    def stop(self):
        if self.process.poll() is None:
            self.process.kill()
        self.process.wait()

    # --- reading the tree ------------------------------------------------------

    def app(self):
        if self._app is None:
            desktop = pyatspi.Registry.getDesktop(0)
            desktop.clear_cache()
            for i in range(desktop.childCount):
                app = desktop.getChildAtIndex(i)
                if app is not None and app.get_process_id() == self.pid:
                    # States and children change under the check's eyes; it
                    # must never read an old copy.
                    app.set_cache_mask(Atspi.Cache.NONE)
                    self._app = app
        return self._app

    def windows(self):
        """The program's shown windows as (role, title, "active" or "", accessible)."""
        app = self.app()
        if app is None:
            return []
        app.clear_cache()
        found = []
        for i in range(app.childCount):
            window = app.getChildAtIndex(i)
            if window is None:
                continue
            states = window.getState()
            if states.contains(pyatspi.STATE_SHOWING):
                found.append((window.getRoleName(), window.name,
                              "active" if states.contains(pyatspi.STATE_ACTIVE) else "", window))
        return found

    def box(self, text):
        """The open message box that says `text`, or None."""
        for role, _, _, window in self.windows():
            if role in ("alert", "dialog") and text in labels(window):
                return window
        return None

    def box_open(self, text):
        return self.box(text) is not None

    def any_box_open(self):
        return any(role in ("alert", "dialog") for role, _, _, _ in self.windows())

    def window(self, title):
        for _, name, _, window in self.windows():
            if name == title:
                return window
        return None

    def control(self, title, role, name):
        # The controls the cases use live as long as their window; a walk
        # through a large window costs hundreds of round trips.
        key = (title, role, name)
        if key not in self._controls:
            window = self.window(title)
            found = find(window, role, name) if window is not None else None
            if found is None:
                return None
            self._controls[key] = found
        return self._controls[key]

    def focused(self, title, role, name):
        control = self.control(title, role, name)
        return control is not None and is_focused(control)

    def ended(self):
        return self.process.poll() is not None

    def running(self):
        if self.ended():
            raise CheckFailed(f"the program ended (exit status {self.process.returncode})\n{self.describe()}")
        return True

    # --- failure reports -------------------------------------------------------

    def describe(self):
        lines = []
        if self.ended():
            lines.append(f"  the program has ended, exit status {self.process.returncode}")
        else:
            try:
                for role, name, active, window in self.windows():
                    texts = f" saying {labels(window)}" if role in ("alert", "dialog") else ""
                    lines.append(f"  open: {role} {name!r} {active}{texts}")
                if not lines:
                    lines.append("  the program shows no window in its accessible tree")
            except Exception as error:
                lines.append(f"  could not read the accessible tree: {error!r}")
        try:
            lines += self.session.x_windows()
        except Exception as error:
            lines.append(f"  could not list the X windows: {error!r}")
        lines.append(self.session.listener_tail())
        try:
            with open(self.log_path, encoding="utf-8", errors="replace") as f:
                output = f.read().strip().splitlines()[-10:]
            if output:
                lines.append("  the program's output:\n" + "\n".join("    " + line for line in output))
        except OSError:
            pass
        return "\n".join(lines)

    def wait_for(self, what, condition):
        return self.session.wait_for(what, condition, self.describe)

    # --- steps -----------------------------------------------------------------

    def key(self, *keys):
        self.session.xdotool("key", *keys)

    def x_window(self, title):
        def search():
            found = self.session.xdotool("search", "--all", "--onlyvisible", "--pid", str(self.pid),
                                         "--name", f"^{title}$")
            return found[0] if len(found) == 1 else None
        return self.wait_for(f"the X window {title!r}", lambda: self.running() and search())

    def give_keyboard(self, title):
        self.session.xdotool("windowfocus", "--sync", self.x_window(title))
        self.wait_for(f"{title!r} to be the active window", lambda: self.running() and any(
            name == title and active for _, name, active, _ in self.windows()))

    def start(self):
        """Waits for the main window and gives it the keyboard; while a client
        listens, makes sure that it hears the program."""
        self.wait_for("the main window", lambda: self.running() and self.window(MAIN_TITLE))
        self.give_keyboard(MAIN_TITLE)
        if self.session.listener is None:
            return

        def heard():
            return any(len(e) >= 5 and e[1] == "window:activate" and e[2] == str(self.pid)
                       for e in self.session.events(self.events_from))
        try:
            self.wait_for("the listening client to hear the program", heard)
        except CheckFailed as error:
            raise CheckFailed("the accessibility bridge is not active: the listening client heard no "
                              f"window:activate from the program\n{error}") from None

    def open_language_menu(self):
        """The flag's menu, opened from the keyboard (Tab from the help button,
        which has the focus as the window opens, then Space), and Down onto
        the second entry."""
        self.wait_for("the focus on the help button",
                      lambda: self.running() and self.focused(MAIN_TITLE, "push button", HELP))
        self.key("Tab")
        self.wait_for("the focus on the flag", lambda: self.running() and self.focused(MAIN_TITLE, "push button", FLAG))
        self.key("space")
        flag = self.control(MAIN_TITLE, "push button", FLAG)
        self.wait_for("the language menu", lambda: self.running() and flag.getState().contains(pyatspi.STATE_EXPANDED))
        # The menu takes the keys that come after, in their order.
        self.key("Down")

    def open_status_editor(self):
        button = self.wait_for("the button 'Status'",
                               lambda: self.running() and self.control(MAIN_TITLE, "push button", "Status"))
        box = button.queryComponent().getExtents(pyatspi.DESKTOP_COORDS)
        self.session.xdotool("mousemove", "--sync", str(box.x + box.width // 2), str(box.y + box.height // 2),
                             "click", "1")
        # The pointer out of every window, so that it never decides who gets
        # the keyboard.
        self.session.xdotool("mousemove", "--sync", "1279", "1023")
        self.wait_for("the status register editor", lambda: self.running() and self.window(EDITOR_TITLE))
        self.give_keyboard(EDITOR_TITLE)

    def focus_neutral(self):
        button = self.wait_for("the button 'Neutral'",
                               lambda: self.running() and self.control(EDITOR_TITLE, "push button", "Neutral"))
        button.queryComponent().grabFocus()
        self.wait_for("the focus on 'Neutral'",
                      lambda: self.running() and self.focused(EDITOR_TITLE, "push button", "Neutral"))

    def back_to_neutral(self):
        """The keyboard back to the editor, as a window manager hands it back
        when a question closes or the user returns from another program, and
        the focus back on 'Neutral' (the editor puts it on its grid whenever
        it gets the keyboard)."""
        self.give_keyboard(EDITOR_TITLE)
        self.focus_neutral()


def is_focused(accessible):
    return accessible.getState().contains(pyatspi.STATE_FOCUSED)


def find(accessible, role, name, depth=6):
    if accessible.getRoleName() == role and (name is None or accessible.name == name):
        return accessible
    if depth == 0:
        return None
    for i in range(accessible.childCount):
        child = accessible.getChildAtIndex(i)
        if child is not None:
            found = find(child, role, name, depth - 1)
            if found is not None:
                return found
    return None


def find_all(accessible, role, depth=4):
    found = [accessible] if accessible.getRoleName() == role else []
    if depth > 0:
        for i in range(accessible.childCount):
            child = accessible.getChildAtIndex(i)
            if child is not None:
                found += find_all(child, role, depth - 1)
    return found


def labels(accessible, depth=3):
    return [label.name for label in find_all(accessible, "label", depth) if label.name]


# --- the cases -------------------------------------------------------------------

def wait_for_notice(ordel):
    def notice():
        ordel.running()
        if ordel.box_open(QUIT_QUESTION):
            raise CheckFailed(f"the held Return answered the language notice\n{ordel.describe()}")
        return ordel.box_open(LANGUAGE_NOTICE)
    ordel.wait_for("the language notice", notice)


def quit_question_stays(ordel):
    """Tab in the quit question: once its focus has moved to the other
    button, every key typed before has been handled and none of them
    answered it."""
    question = ordel.wait_for("the quit question", lambda: ordel.running() and ordel.box(QUIT_QUESTION))
    buttons = find_all(question, "push button")
    default = [button.name for button in buttons if is_focused(button)]
    ordel.key("Tab")

    def moved():
        ordel.running()
        if not ordel.box_open(QUIT_QUESTION):
            raise CheckFailed(f"the quit question closed\n{ordel.describe()}")
        return any(is_focused(button) and button.name not in default for button in buttons)
    ordel.wait_for("Tab to move the focus to the other button of the quit question", moved)


def case_a(session):
    """Return held 1.5 s on a language entry.

    It chooses the entry once: the notice that follows stays open until the
    next Return, which leaves the quit question open."""
    ordel = Ordel(session, "case-a", customer_screens=False)
    try:
        ordel.start()
        ordel.open_language_menu()
        session.xdotool("keydown", "Return")
        time.sleep(HOLD)
        session.xdotool("keyup", "Return")
        wait_for_notice(ordel)
        # The notice has no harmless key that would show that the held key's
        # late events have all been handled; the quit question has (Tab).
        # Had any of them answered the notice, this Return would answer the
        # quit question and end the program.
        ordel.key("Return")
        ordel.wait_for("the quit question in place of the notice", lambda: ordel.running()
                       and ordel.box_open(QUIT_QUESTION) and not ordel.box_open(LANGUAGE_NOTICE))
        quit_question_stays(ordel)
    finally:
        ordel.stop()


def case_b(session):
    """On 'Neutral': a Return tap, 40 ms later Return held 1.5 s, Escape, a fresh tap.

    Whatever the held press did to the first question (that depends on
    whether the question had the keyboard yet), the fresh tap asks again."""
    ordel = Ordel(session, "case-b", customer_screens=True)
    try:
        ordel.start()
        ordel.open_status_editor()
        ordel.focus_neutral()
        session.xdotool("keydown", "Return", "keyup", "Return")
        time.sleep(0.04)
        session.xdotool("keydown", "Return")
        time.sleep(HOLD)
        session.xdotool("keyup", "Return")
        ordel.key("Escape")
        ordel.wait_for("no question open", lambda: ordel.running() and not ordel.any_box_open())
        ordel.back_to_neutral()
        # Tab away and back: once the focus is on 'Neutral' again, every key
        # before has been handled, and a question that the first tap opened
        # late cannot be taken for the fresh tap's.
        ordel.key("Tab")
        ordel.wait_for("Tab to move the focus off 'Neutral'", lambda: ordel.running() and not ordel.any_box_open()
                       and not ordel.focused(EDITOR_TITLE, "push button", "Neutral"))
        ordel.key("shift+Tab")
        ordel.wait_for("Shift+Tab to bring the focus back to 'Neutral'", lambda: ordel.running()
                       and not ordel.any_box_open() and ordel.focused(EDITOR_TITLE, "push button", "Neutral"))
        ordel.key("Return")
        ordel.wait_for(f"the fresh Return to ask {NEUTRAL_QUESTION!r}",
                       lambda: ordel.running() and ordel.box_open(NEUTRAL_QUESTION))
        ordel.key("Escape")
        ordel.wait_for("the question to close on Escape", lambda: ordel.running() and not ordel.any_box_open())
    finally:
        ordel.stop()


def case_c(session):
    """A Return tap on a language entry, then one on each box.

    Each tap answers one box: the entry opens the notice, the notice gives
    way to the quit question, whose default ends the program."""
    ordel = Ordel(session, "case-c", customer_screens=False)
    try:
        ordel.start()
        ordel.open_language_menu()
        ordel.key("Return")
        wait_for_notice(ordel)
        ordel.key("Return")
        ordel.wait_for("the quit question in place of the notice", lambda: ordel.running()
                       and ordel.box_open(QUIT_QUESTION) and not ordel.box_open(LANGUAGE_NOTICE))
        ordel.key("Return")
        ordel.wait_for("the program to end", ordel.ended)
        if ordel.process.returncode != 0:
            raise CheckFailed(f"the program ended with exit status {ordel.process.returncode}\n{ordel.describe()}")
    finally:
        ordel.stop()


def case_d(session):
    """Space down on 'Neutral', let go while another X client has the keyboard.

    When the editor gets the keyboard back the key is up: the next Space
    press asks."""
    with open(os.path.join(session.work, "xmessage.log"), "ab") as log:
        other = subprocess.Popen(["xmessage", "-title", OTHER_CLIENT_TITLE, "another X client"],
                                 env=session.env, stdin=subprocess.DEVNULL, stdout=log, stderr=log,
                                 preexec_fn=die_with_parent(signal.SIGKILL))
    ordel = Ordel(session, "case-d", customer_screens=True)
    try:
        ordel.start()
        other_window = ordel.wait_for("the other X client's window", lambda: (session.xdotool(
            "search", "--onlyvisible", "--name", f"^{OTHER_CLIENT_TITLE}$") or [None])[0])
        ordel.open_status_editor()
        ordel.focus_neutral()
        session.xdotool("keydown", "space")
        session.xdotool("windowfocus", "--sync", other_window)
        ordel.wait_for("the editor to lose the keyboard", lambda: ordel.running() and not any(
            active for _, _, active, _ in ordel.windows()))
        session.xdotool("keyup", "space")
        ordel.back_to_neutral()
        ordel.key("space")
        ordel.wait_for(f"the next Space to ask {NEUTRAL_QUESTION!r}",
                       lambda: ordel.running() and ordel.box_open(NEUTRAL_QUESTION))
    finally:
        ordel.stop()
        other.kill()
        other.wait()


CASES = {"a": case_a, "b": case_b, "c": case_c, "d": case_d}
MODE_NAMES = {"listening": "a client listening", "quiet": "nobody listening"}


def summary(name):
    return CASES[name].__doc__.split("\n", 1)[0]


def main():
    parser = argparse.ArgumentParser(description=__doc__.split("\n\n")[0])
    parser.add_argument("--ordel", required=True, help="the program to check")
    parser.add_argument("--case", action="append", choices=sorted(CASES), help="run only these cases")
    parser.add_argument("--mode", action="append", choices=MODES, help="run only with or without the listener")
    parser.add_argument("--keep", action="store_true", help="keep the run's folder (logs)")
    args = parser.parse_args()

    missing = missing_packages()
    if missing:
        print("The end-to-end check needs what is missing here:\n  " + "\n  ".join(missing), flush=True)
        return 1
    if not os.access(args.ordel, os.X_OK):
        print(f"no program at {args.ordel}", flush=True)
        return 1

    # Orphans of the run's processes come to the driver, which ends them all.
    _libc.prctl(PR_SET_CHILD_SUBREAPER, 1, 0, 0, 0)

    def stop_run(signum, frame):
        raise RunLimitReached(f"the run limit of {RUN_LIMIT} s" if signum == signal.SIGALRM else f"signal {signum}")
    for sig in (signal.SIGALRM, signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
        signal.signal(sig, stop_run)
    signal.alarm(RUN_LIMIT)

    # Unix socket paths are short; the accessibility bus puts its own
    # beneath the run's folder.
    work = tempfile.mkdtemp(prefix="ordel-e2e-")
    if len(work) > 60:
        os.rmdir(work)
        work = tempfile.mkdtemp(prefix="ordel-e2e-", dir="/tmp")
    session = Session(args.ordel, work)
    failed = []
    current = "setting up"
    run_started = time.monotonic()
    try:
        session.start()
        for mode in args.mode or MODES:
            current = f"setting up ({MODE_NAMES[mode]})"
            session.listen(mode == "listening")
            for name in args.case or sorted(CASES):
                current = f"case {name} ({MODE_NAMES[mode]})"
                started = time.monotonic()
                try:
                    CASES[name](session)
                    print(f"{current}: ok ({time.monotonic() - started:.1f} s) - {summary(name)}", flush=True)
                except CheckFailed as error:
                    failed.append(current)
                    print(f"{current}: FAILED ({time.monotonic() - started:.1f} s) - {summary(name)}\n{error}",
                          flush=True)
    except CheckFailed as error:
        failed.append(current)
        print(f"{current}: FAILED\n{error}", flush=True)
    except RunLimitReached as error:
        failed.append(current)
        print(f"{current}: stopped by {error}\n{session.listener_tail()}", flush=True)
    except Exception:
        failed.append(current)
        print(f"{current}: error\n{traceback.format_exc()}", flush=True)
    finally:
        signal.alarm(0)
        for sig in (signal.SIGTERM, signal.SIGINT, signal.SIGHUP):
            signal.signal(sig, signal.SIG_IGN)
        session.stop()
        if args.keep:
            print(f"logs kept in {work}")
        else:
            shutil.rmtree(work, ignore_errors=True)
    print(f"the run took {time.monotonic() - run_started:.0f} s", flush=True)
    if failed:
        print("FAILED: " + "; ".join(failed), flush=True)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
