"""A Wayland compositor of the test's own: weston, either as a window of the
test's X server (its X11 backend, which gives it a seat: the X server's
keyboard and pointer) or with no output and no seat at all (its headless
backend). Clients reach it through WAYLAND_DISPLAY in `environment()`.
"""
import os
import subprocess

from atspi_support import SCRATCH, wait_until


class Weston:
    def __init__(self, backend, name):
        self.name = name
        self.runtime = os.environ["XDG_RUNTIME_DIR"]
        socket = os.path.join(self.runtime, name)
        command = ["weston", "--backend=%s-backend.so" % backend, "--socket=" + name, "--no-config",
                   "--idle-time=0"]
        if backend == "x11":
            command += ["--width=1200", "--height=850", "--use-pixman"]
        self.log_path = os.path.join(SCRATCH, "weston-%s.log" % name)
        self.process = subprocess.Popen(command, stdout=subprocess.DEVNULL, stderr=open(self.log_path, "w"))
        self.ready = wait_until(lambda: os.path.exists(socket) or self.process.poll() is not None, 30) and \
            self.process.poll() is None

    def environment(self, **extra):
        """The test's environment for a client of this compositor only: no X
        display to fall back on."""
        env = dict(os.environ)
        env.pop("DISPLAY", None)
        env.update(WAYLAND_DISPLAY=self.name, GDK_BACKEND="wayland")
        env.update(extra)
        return env

    def stop(self):
        if self.process.poll() is None:
            self.process.terminate()
        try:
            self.process.wait(10)
        except subprocess.TimeoutExpired:
            self.process.kill()
            self.process.wait()
