"""Drives Debian's headless Chromium through the DevTools protocol, for the
web build's checks and benchmarks: a server for build/web on 127.0.0.1, a
browser with a fresh profile, and one page that is touched as a phone is."""

import base64
import functools
import http.server
import json
import os
import shutil
import socketserver
import subprocess
import tempfile
import threading
import time
import urllib.request

import websocket


def find_chromium():
    """SNIPER_CHROMIUM, else the first Chromium on PATH."""
    configured = os.environ.get("SNIPER_CHROMIUM")
    if configured:
        return configured
    for name in ("chromium", "chromium-browser", "google-chrome"):
        found = shutil.which(name)
        if found:
            return found
    raise RuntimeError("no Chromium found: install Debian's chromium (scripts/setup-web) or set SNIPER_CHROMIUM")


class _Quiet(http.server.SimpleHTTPRequestHandler):
    extensions_map = {**http.server.SimpleHTTPRequestHandler.extensions_map,
                      ".wasm": "application/wasm", ".js": "text/javascript",
                      ".webmanifest": "application/manifest+json"}

    def log_message(self, *args):
        pass


class Server:
    """Serves a folder on 127.0.0.1 at a port of the system's choosing."""

    def __init__(self, folder):
        handler = functools.partial(_Quiet, directory=folder)
        self.httpd = socketserver.ThreadingTCPServer(("127.0.0.1", 0), handler)
        self.httpd.daemon_threads = True
        self.url = "http://127.0.0.1:%d/" % self.httpd.server_address[1]
        threading.Thread(target=self.httpd.serve_forever, daemon=True).start()

    def close(self):
        self.httpd.shutdown()
        self.httpd.server_close()


class Browser:
    """Headless Chromium on SwiftShader's WebGL 2, with a profile of its own."""

    FLAGS = ["--headless", "--disable-gpu", "--disable-quic", "--no-first-run", "--disable-background-networking",
             "--disable-component-update", "--disable-sync", "--use-angle=swiftshader",
             "--enable-unsafe-swiftshader", "--remote-debugging-port=0", "--autoplay-policy=user-gesture-required"]

    def __init__(self):
        self.profile = tempfile.mkdtemp(prefix="sniper-chromium-")
        flags = self.FLAGS + ["--user-data-dir=" + self.profile]
        if os.geteuid() == 0:
            flags.append("--no-sandbox")
        self.process = subprocess.Popen([find_chromium()] + flags + ["about:blank"],
                                        stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        port_file = os.path.join(self.profile, "DevToolsActivePort")
        deadline = time.time() + 30
        while not os.path.exists(port_file) or os.path.getsize(port_file) == 0:
            if time.time() > deadline or self.process.poll() is not None:
                self.close()
                raise RuntimeError("Chromium did not start")
            time.sleep(0.1)
        with open(port_file) as f:
            self.port = int(f.readline())

    def page(self):
        with urllib.request.urlopen("http://127.0.0.1:%d/json/list" % self.port) as answer:
            targets = json.load(answer)
        url = next(t["webSocketDebuggerUrl"] for t in targets if t["type"] == "page")
        return Page(url)

    def close(self):
        if self.process.poll() is None:
            self.process.terminate()
            try:
                self.process.wait(timeout=10)
            except subprocess.TimeoutExpired:
                self.process.kill()
                self.process.wait()
        shutil.rmtree(self.profile, ignore_errors=True)


class Page:
    def __init__(self, url):
        self.socket = websocket.create_connection(url, timeout=120, suppress_origin=True)
        self.next_id = 0
        self.console = []  # the page's console lines and uncaught errors, for a failure's message

    def call(self, method, **params):
        self.next_id += 1
        self.socket.send(json.dumps({"id": self.next_id, "method": method, "params": params}))
        while True:
            message = json.loads(self.socket.recv())
            self._note(message)
            if message.get("id") == self.next_id:
                if "error" in message:
                    raise RuntimeError("%s: %s" % (method, message["error"]))
                return message.get("result", {})

    def _note(self, message):
        method = message.get("method")
        if method == "Runtime.consoleAPICalled":
            self.console.append(" ".join(str(a.get("value", a.get("description", ""))) for a in message["params"]["args"]))
        elif method == "Runtime.exceptionThrown":
            self.console.append("uncaught: " + json.dumps(message["params"]["exceptionDetails"])[:2000])

    def evaluate(self, expression):
        result = self.call("Runtime.evaluate", expression=expression, returnByValue=True, awaitPromise=True)
        if "exceptionDetails" in result:
            raise RuntimeError("%s: %s" % (expression, result["exceptionDetails"]))
        return result["result"].get("value")

    def phone(self, width, height, scale_factor):
        """A landscape phone: its viewport, its pixel density and touch."""
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height,
                  deviceScaleFactor=scale_factor, mobile=True,
                  screenOrientation={"type": "landscapePrimary", "angle": 90})
        self.call("Emulation.setTouchEmulationEnabled", enabled=True, maxTouchPoints=5)

    def desktop(self, width, height):
        self.call("Emulation.setDeviceMetricsOverride", width=width, height=height, deviceScaleFactor=1,
                  mobile=False)

    def open(self, url):
        self.call("Page.enable")
        self.call("Runtime.enable")
        self.call("Page.navigate", url=url)

    def reload(self):
        """Reloads the page and waits for the new document's script to start."""
        self.evaluate("window.sniperOldPage = true")
        self.call("Page.reload")
        self.wait_for("window.Module !== undefined && window.sniperOldPage === undefined", 60, "the reloaded page")

    def wait_for(self, expression, seconds, what):
        deadline = time.time() + seconds
        while time.time() < deadline:
            try:
                value = self.evaluate(expression)
            except RuntimeError:
                value = None  # the page is between two documents
            if value:
                return value
            time.sleep(0.2)
        raise AssertionError("timed out after %d s waiting for %s" % (seconds, what))

    def state(self):
        text = self.evaluate("window.Module && Module.ccall ? Module.ccall('sniper_state', 'string', [], []) : 'null'")
        return json.loads(text)

    def control_centre(self, name):
        """The centre of a control, in CSS pixels, or None while it is not shown."""
        text = self.evaluate("Module.ccall('sniper_control_rect', 'string', ['string'], [%s])" % json.dumps(name))
        rect = json.loads(text)
        if not rect:
            return None
        # The game lays out in the canvas's pixels; touches land in CSS pixels.
        ratio = self.evaluate("document.getElementById('canvas').getBoundingClientRect().width / "
                              "document.getElementById('canvas').width")
        return ((rect["x"] + rect["width"] / 2) * ratio, (rect["y"] + rect["height"] / 2) * ratio)

    def touch(self, x, y, kind):
        points = [] if kind == "touchEnd" else [{"x": x, "y": y, "id": 1, "radiusX": 4, "radiusY": 4, "force": 1}]
        self.call("Input.dispatchTouchEvent", type=kind, touchPoints=points)

    def tap(self, name, hold=0.15):
        centre = self.control_centre(name)
        if centre is None:
            raise AssertionError("no control %s to tap" % name)
        self.touch(centre[0], centre[1], "touchStart")
        time.sleep(hold)
        self.touch(centre[0], centre[1], "touchEnd")

    def screenshot(self, path=None):
        data = base64.b64decode(self.call("Page.captureScreenshot", format="png")["data"])
        if path:
            with open(path, "wb") as f:
                f.write(data)
        return data

    def close(self):
        self.socket.close()
