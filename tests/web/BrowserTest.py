#!/usr/bin/env python3
"""Plays the browser build in Debian's headless Chromium.

Serves the page folder on 127.0.0.1, drives Chromium through its DevTools
protocol over a pipe (no extra packages), and checks what a player would
see: the level loads and draws, its start reaches the analytics console, a
tap starts it, a drag steers the character, and after a win the level number
survives closing and reopening the page, through IndexedDB. The
page's report hook (Module.report(), the runner's --report JSON) tells the
state. Prints the figures of the run: load time to the first frame and the
mean frame time of the level.

usage: BrowserTest.py SITE_DIR [--screenshot FILE] [--chromium PATH]
"""

import argparse
import base64
import functools
import http.server
import json
import os
import shutil
import subprocess
import sys
import tempfile
import threading
import time


class TestFailure(Exception):
    pass


def check(condition, message):
    if not condition:
        raise TestFailure(message)


class QuietHandler(http.server.SimpleHTTPRequestHandler):
    def log_message(self, *args):
        pass


def start_server(site):
    handler = functools.partial(QuietHandler, directory=site)
    server = http.server.ThreadingHTTPServer(("127.0.0.1", 0), handler)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


class Browser:
    """Headless Chromium on --remote-debugging-pipe: JSON messages ended by
    a NUL byte, written to its fd 3 and read from its fd 4."""

    def __init__(self, chromium, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The child sees our pipe ends as its fds 3 and 4.
        def child_fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        args = [chromium, "--headless", "--no-sandbox", "--remote-debugging-pipe",
                f"--user-data-dir={profile}", "--window-size=540,960", "--hide-scrollbars",
                "--no-first-run", "--no-default-browser-check", "--mute-audio",
                # Software WebGL2, and frames as fast as they can be drawn, so
                # the frame time measures the game rather than the display.
                "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                "--disable-frame-rate-limit", "--disable-gpu-vsync", "about:blank"]
        self._process = subprocess.Popen(args, preexec_fn=child_fds, pass_fds=(3, 4),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.session = None
        self.console = []

    def close(self):
        try:
            self.send("Browser.close")
        except (OSError, TestFailure):
            pass
        try:
            self._process.wait(timeout=10)
        except subprocess.TimeoutExpired:
            self._process.kill()
        os.close(self._to_browser)
        os.close(self._from_browser)

    def _read_message(self):
        while b"\0" not in self._buffer:
            chunk = os.read(self._from_browser, 1 << 16)
            if not chunk:
                raise TestFailure("Chromium closed its DevTools pipe")
            self._buffer += chunk
        message, self._buffer = self._buffer.split(b"\0", 1)
        return json.loads(message)

    def send(self, method, params=None, session=True):
        self._next_id += 1
        request = {"id": self._next_id, "method": method, "params": params or {}}
        if session and self.session:
            request["sessionId"] = self.session
        os.write(self._to_browser, json.dumps(request).encode() + b"\0")
        while True:
            message = self._read_message()
            if message.get("method") == "Runtime.consoleAPICalled":
                self.console.append(" ".join(str(a.get("value", "")) for a in message["params"]["args"]))
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.console.append("uncaught: " + details.get("exception", {}).get("description", details["text"]))
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise TestFailure(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})

    def open_page(self, url):
        """Closes the page open now, if any, and opens `url` in a new one of
        the same profile."""
        if self.session:
            self.send("Target.closeTarget", {"targetId": self._target}, session=False)
        else:
            for t in self.send("Target.getTargets", session=False)["targetInfos"]:
                if t["type"] == "page":
                    self.send("Target.closeTarget", {"targetId": t["targetId"]}, session=False)
        self._target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.send("Target.attachToTarget", {"targetId": self._target, "flatten": True},
                                 session=False)["sessionId"]
        for domain in ("Page", "Runtime"):
            self.send(f"{domain}.enable")
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression):
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True})
        if "exceptionDetails" in result:
            raise TestFailure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, what, timeout=60):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
            last = self.evaluate(REPORT_TEXT)
        raise TestFailure(f"timed out waiting for {what}; the last report: {last}; console: {self.console[-5:]}")


REPORT_TEXT = "typeof Module !== 'undefined' && Module.calledRun ? JSON.stringify(Module.report()) : 'none yet: ' + document.getElementById('status').textContent"
REPORT = "(typeof Module !== 'undefined' && Module.firstFrameMs !== undefined) ? Module.report() : null"


def report(browser):
    return browser.evaluate(REPORT)


def wait_for_state(browser, state, timeout=30):
    """The report once the game is in `state` with a level and its player
    (the publisher intro plays first, while the game scene is read)."""
    return browser.wait_for(f"(() => {{ const r = {REPORT}; return r && r.state === '{state}' && r.player"
                            f" && r.levelNumber > 0 ? r : null; }})()", f"the state {state}", timeout)


def canvas_box(browser):
    return browser.evaluate("(() => { const r = document.getElementById('canvas').getBoundingClientRect();"
                            " return {x: r.x, y: r.y, w: r.width, h: r.height}; })()")


def tap(browser, x, y):
    point = [{"x": x, "y": y}]
    browser.send("Input.dispatchTouchEvent", {"type": "touchStart", "touchPoints": point})
    time.sleep(0.1)
    browser.send("Input.dispatchTouchEvent", {"type": "touchEnd", "touchPoints": []})


def drag(browser, x0, y, x1, steps=12):
    browser.send("Input.dispatchMouseEvent", {"type": "mousePressed", "x": x0, "y": y, "button": "left",
                                              "clickCount": 1})
    for i in range(1, steps + 1):
        browser.send("Input.dispatchMouseEvent", {"type": "mouseMoved", "x": x0 + (x1 - x0) * i / steps, "y": y,
                                                  "button": "left", "buttons": 1})
        time.sleep(0.03)
    browser.send("Input.dispatchMouseEvent", {"type": "mouseReleased", "x": x1, "y": y, "button": "left",
                                              "clickCount": 1})


def press_key(browser, letter):
    key = {"key": letter.lower(), "code": f"Key{letter.upper()}", "windowsVirtualKeyCode": ord(letter.upper())}
    browser.send("Input.dispatchKeyEvent", {"type": "keyDown", "text": letter.lower(), **key})
    browser.send("Input.dispatchKeyEvent", {"type": "keyUp", **key})


def hide_page(browser):
    """What a phone does when the player switches apps: the page turns hidden."""
    browser.evaluate("Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
                     "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                     "document.dispatchEvent(new Event('visibilitychange'));")


def frame_time_ms(browser, seconds=3.0):
    start = browser.evaluate("[performance.now(), Module.report().frames]")
    time.sleep(seconds)
    end = browser.evaluate("[performance.now(), Module.report().frames]")
    frames = end[1] - start[1]
    check(frames > 0, "no frames were drawn while the level played")
    return (end[0] - start[0]) / frames


def play(browser, url, screenshot):
    browser.open_page(url)
    first = wait_for_state(browser, "Ready")
    check(first["drawCalls"]["framesDrawn"] > 0, f"the page drew no frame: {first}")
    check(first["levelNumber"] == 1, f"a fresh profile starts at level 1: {first}")
    check(any(line.startswith("Analytics: ") and '"start"' in line for line in browser.console),
          f"the level start should reach the console's analytics sink: {browser.console}")
    first_frame_ms = browser.evaluate("Module.firstFrameMs")
    time.sleep(1.0)  # let the banner settle for the picture
    if screenshot:
        shot = browser.send("Page.captureScreenshot", {"format": "png"})
        with open(screenshot, "wb") as f:
            f.write(base64.b64decode(shot["data"]))

    box = canvas_box(browser)
    cx, cy = box["x"] + box["w"] / 2, box["y"] + box["h"] * 0.7
    tap(browser, cx, cy)
    playing = wait_for_state(browser, "Playing", timeout=10)
    drag(browser, cx, cy, cx + box["w"] * 0.3)
    time.sleep(0.5)
    moved = report(browser)
    check(moved["state"] == "Playing", f"the drag should leave the level playing: {moved}")
    check(moved["player"]["z"] > playing["player"]["z"], f"the tap should start the walk: {playing} -> {moved}")
    check(moved["player"]["x"] > playing["player"]["x"] + 0.5, f"the drag right should steer right: {moved}")
    level_ms = frame_time_ms(browser)

    press_key(browser, "w")  # the developer console's instant win
    won = wait_for_state(browser, "Win", timeout=10)
    commits = browser.evaluate("Module.commits")
    hide_page(browser)
    browser.wait_for(f"Module.commits > {commits}", "the save to reach IndexedDB", timeout=10)

    browser.open_page(url)  # the player closes the game and comes back
    again = wait_for_state(browser, "Ready")
    check(again["levelNumber"] == won["levelNumber"] and again["levelNumber"] == 2,
          f"the won level's successor should survive the reload: won {won}, after reload {again}")
    return first_frame_ms, level_ms


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--screenshot")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    args = parser.parse_args()
    check_files = [os.path.join(args.site, f) for f in ("index.html", "runner.js", "runner.wasm", "runner.data")]
    for f in check_files:
        if not os.path.isfile(f):
            print(f"BrowserTest: {f} is missing: run `make web` first", file=sys.stderr)
            return 1

    server = start_server(args.site)
    profile = tempfile.mkdtemp(prefix="runner-browser-")
    browser = Browser(args.chromium, profile)
    try:
        first_frame_ms, level_ms = play(browser, f"http://127.0.0.1:{server.server_port}/index.html",
                                        args.screenshot)
    except TestFailure as failure:
        print(f"BrowserTest: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        browser.close()
        server.shutdown()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"BrowserTest: passed (first frame {first_frame_ms:.0f} ms after the page opened, "
          f"{level_ms:.2f} ms a frame while the level plays)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
