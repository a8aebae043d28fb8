#!/usr/bin/env python3
"""Plays the browser build in Debian's headless Chromium, as a phone would.

Serves the site folder with web/serve.py on 127.0.0.1 (compressed, as a host
should), drives Chromium through its DevTools protocol over a pipe (no extra
packages) with raw touch input, which counts as the player's gesture where a
script's own calls would not, and checks what a player would see: on a
390 x 844 phone at device pixel ratio 3 the level loads and draws, the power-up
cards lie inside the screen, the first touch starts the sound, a touch drag
steers; a second tab says the game is open elsewhere; after a win the level
survives closing and reopening the page (IndexedDB); a browser without
WebGL 2 gets a page that says so; and with the server gone the game still
starts, from its service worker. The page's report hook (Module.report(),
the runner's --report JSON) tells the state. Prints the figures of the run.

usage: BrowserTest.py SITE_DIR [--screenshot FILE] [--failure-screenshot FILE] [--chromium PATH]
"""

import argparse
import base64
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


sys.path.insert(0, os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "..", "web"))
import serve  # noqa: E402  (the site's own server, beside the page's sources)


def start_server(site):
    server = serve.start(site, quiet=True)
    threading.Thread(target=server.serve_forever, daemon=True).start()
    return server


# A phone held upright: 390 x 844 CSS pixels at device pixel ratio 3.
PHONE = {"width": 390, "height": 844, "deviceScaleFactor": 3, "mobile": True}
DESKTOP = {"width": 540, "height": 960, "deviceScaleFactor": 1, "mobile": False}


class Browser:
    """Headless Chromium on --remote-debugging-pipe: JSON messages ended by
    a NUL byte, written to its fd 3 and read from its fd 4. Pages are tabs
    of one profile; `session` is the page the calls go to."""

    def __init__(self, chromium, profile):
        to_browser_r, self._to_browser = os.pipe()
        self._from_browser, from_browser_w = os.pipe()
        # The child sees our pipe ends as its fds 3 and 4.
        def child_fds():
            os.dup2(to_browser_r, 3)
            os.dup2(from_browser_w, 4)

        args = [chromium, "--headless", "--no-sandbox", "--remote-debugging-pipe",
                f"--user-data-dir={profile}", "--hide-scrollbars", "--no-first-run", "--no-default-browser-check",
                "--mute-audio", "--use-angle=swiftshader", "--enable-unsafe-swiftshader",
                # A phone's rule: sound starts only inside the player's gesture.
                "--autoplay-policy=document-user-activation-required", "about:blank"]
        self._process = subprocess.Popen(args, preexec_fn=child_fds, pass_fds=(3, 4),
                                         stdout=subprocess.DEVNULL, stderr=subprocess.DEVNULL)
        os.close(to_browser_r)
        os.close(from_browser_w)
        self._buffer = b""
        self._next_id = 0
        self.session = None
        self.console = []
        self._pages = {}  # session -> target
        self._blank = True
        self.bytes_received = 0  # on the wire, while the Network domain is enabled

    def close(self):
        try:
            self.send("Browser.close", session=False)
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
            elif message.get("method") == "Network.loadingFinished":
                self.bytes_received += message["params"]["encodedDataLength"]
            elif message.get("method") == "Runtime.exceptionThrown":
                details = message["params"]["exceptionDetails"]
                self.console.append("uncaught: " + details.get("exception", {}).get("description", details["text"]))
            if message.get("id") == self._next_id:
                if "error" in message:
                    raise TestFailure(f"{method}: {message['error'].get('message')}")
                return message.get("result", {})

    def close_page(self):
        if self.session:
            self.send("Target.closeTarget", {"targetId": self._pages.pop(self.session)}, session=False)
            self.session = None

    def open_page(self, url, screen=DESKTOP, before_load=None, keep_open=False):
        """Opens `url` in a new tab of the profile (closing the current one
        unless `keep_open`) on a screen of `screen`'s shape, with touch;
        `before_load` runs in the page before any of its own scripts."""
        if not keep_open:
            self.close_page()
        if self._blank:  # the tab Chromium opened with
            for t in self.send("Target.getTargets", session=False)["targetInfos"]:
                if t["type"] == "page":
                    self.send("Target.closeTarget", {"targetId": t["targetId"]}, session=False)
            self._blank = False
        target = self.send("Target.createTarget", {"url": "about:blank"}, session=False)["targetId"]
        self.session = self.send("Target.attachToTarget", {"targetId": target, "flatten": True},
                                 session=False)["sessionId"]
        self._pages[self.session] = target
        for domain in ("Page", "Runtime"):
            self.send(f"{domain}.enable")
        self.send("Emulation.setDeviceMetricsOverride", screen)
        self.send("Emulation.setTouchEmulationEnabled", {"enabled": True, "maxTouchPoints": 1})
        if before_load:
            self.send("Page.addScriptToEvaluateOnNewDocument", {"source": before_load})
        self.send("Page.navigate", {"url": url})

    def evaluate(self, expression):
        # No userGesture: the page must not take the test's calls for the player's touch.
        result = self.send("Runtime.evaluate", {"expression": expression, "returnByValue": True,
                                                "awaitPromise": True})
        if "exceptionDetails" in result:
            raise TestFailure(f"{expression}: {result['exceptionDetails'].get('text')}")
        return result["result"].get("value")

    def wait_for(self, expression, what, timeout=30):
        deadline = time.monotonic() + timeout
        while time.monotonic() < deadline:
            value = self.evaluate(expression)
            if value:
                return value
            time.sleep(0.1)
        last = self.evaluate(REPORT_TEXT)
        raise TestFailure(f"timed out waiting for {what}; the last report: {last}; console: {self.console[-5:]}")

    def screenshot(self, path):
        shot = self.send("Page.captureScreenshot", {"format": "png"})
        with open(path, "wb") as f:
            f.write(base64.b64decode(shot["data"]))


REPORT_TEXT = ("(() => { const p = window.RunnerPage; if (p && p.failure) return 'failure: ' + p.failure.title;"
               " return typeof Module !== 'undefined' && Module.calledRun ? JSON.stringify(Module.report())"
               " : 'none yet: ' + document.getElementById('status').textContent; })()")
REPORT = "(typeof Module !== 'undefined' && Module.firstFrameMs !== undefined) ? Module.report() : null"


def report(browser):
    return browser.evaluate(REPORT)


def wait_for_state(browser, state, timeout=30):
    """The report once the game is in `state` with a level and its player
    (the publisher intro plays first, while the game scene is read)."""
    return browser.wait_for(f"(() => {{ const r = {REPORT}; return r && r.state === '{state}' && r.player"
                            f" && r.levelNumber > 0 ? r : null; }})()", f"the state {state}", timeout)


def canvas_box(browser):
    return browser.evaluate("(() => { const c = document.getElementById('canvas'), r = c.getBoundingClientRect();"
                            " return {x: r.x, y: r.y, w: r.width, h: r.height, pw: c.width, ph: c.height}; })()")


def touch(browser, kind, x=None, y=None):
    points = [] if x is None else [{"x": x, "y": y}]
    browser.send("Input.dispatchTouchEvent", {"type": kind, "touchPoints": points})


def tap(browser, x, y):
    touch(browser, "touchStart", x, y)
    time.sleep(0.1)
    touch(browser, "touchEnd")


def drag(browser, x0, y, x1, steps=12):
    touch(browser, "touchStart", x0, y)
    for i in range(1, steps + 1):
        time.sleep(0.03)
        touch(browser, "touchMove", x0 + (x1 - x0) * i / steps, y)
    touch(browser, "touchEnd")


def press_key(browser, letter):
    key = {"key": letter.lower(), "code": f"Key{letter.upper()}", "windowsVirtualKeyCode": ord(letter.upper())}
    browser.send("Input.dispatchKeyEvent", {"type": "keyDown", "text": letter.lower(), **key})
    browser.send("Input.dispatchKeyEvent", {"type": "keyUp", **key})


def hide_page(browser):
    """What a phone does when the player switches apps: the page turns hidden."""
    browser.evaluate("Object.defineProperty(document, 'hidden', {value: true, configurable: true});"
                     "Object.defineProperty(document, 'visibilityState', {value: 'hidden', configurable: true});"
                     "document.dispatchEvent(new Event('visibilitychange'));")


def frame_time_ms(browser, seconds=2.0):
    start = browser.evaluate("[performance.now(), Module.report().frames]")
    time.sleep(seconds)
    end = browser.evaluate("[performance.now(), Module.report().frames]")
    frames = end[1] - start[1]
    check(frames > 0, "no frames were drawn while the level played")
    return (end[0] - start[0]) / frames


NO_WEBGL2 = ("(() => { const get = HTMLCanvasElement.prototype.getContext;"
             " HTMLCanvasElement.prototype.getContext = function (kind, ...rest) {"
             " return kind === 'webgl2' ? null : get.call(this, kind, ...rest); }; })();")
FAILURE = "window.RunnerPage && RunnerPage.failure"


def play_on_a_phone(browser, url, figures, screenshot):
    """A fresh profile on a phone: the first level, its cards' place, the
    sound, touch steering and a win that is saved."""
    browser.open_page(url, PHONE)
    first = wait_for_state(browser, "Ready")
    figures["first frame"] = browser.evaluate("Module.firstFrameMs")
    check(first["drawCalls"]["framesDrawn"] > 0, f"the page drew no frame: {first}")
    check(first["levelNumber"] == 1, f"a fresh profile starts at level 1: {first}")
    check(any(line.startswith("Analytics: ") and '"start"' in line for line in browser.console),
          f"the level start should reach the console's analytics sink: {browser.console}")
    box = canvas_box(browser)
    check(box["pw"] >= box["w"] * 2, f"the canvas should be drawn sharper than CSS pixels at DPR 3: {box}")
    for card in first["cards"]:
        check(card[0] >= 0 and card[1] >= 0 and card[2] <= box["pw"] and card[3] <= box["ph"],
              f"a power-up card would be cut off on a 390 x 844 phone: {card} on {box}")
    sound = browser.evaluate("RunnerPage.soundState()")
    check(sound == "suspended", f"before any touch the browser keeps the sound suspended, not {sound}")
    if screenshot:
        time.sleep(1.0)  # let the banner settle for the picture
        browser.screenshot(screenshot)

    cx, cy = box["x"] + box["w"] / 2, box["y"] + box["h"] * 0.7
    tap(browser, cx, cy)
    playing = wait_for_state(browser, "Playing", timeout=10)
    browser.wait_for("RunnerPage.soundState() === 'running'", "the first touch to start the sound", timeout=5)
    drag(browser, cx, cy, cx + box["w"] * 0.3)
    time.sleep(0.5)
    moved = report(browser)
    check(moved["state"] == "Playing", f"the drag should leave the level playing: {moved}")
    check(moved["player"]["z"] > playing["player"]["z"], f"the tap should start the walk: {playing} -> {moved}")
    check(moved["player"]["x"] > playing["player"]["x"] + 0.5, f"the touch drag right should steer right: {moved}")
    figures["frame at DPR 3"] = frame_time_ms(browser)
    figures["scene scale"] = report(browser)["drawCalls"]["sceneScale"]

    press_key(browser, "w")  # the developer console's instant win
    won = wait_for_state(browser, "Win", timeout=10)
    check(won["levelNumber"] == 2, f"the win should move on to level 2: {won}")
    browser.wait_for("RunnerPage.offlineReady", "the service worker to keep the site", timeout=20)
    commits = browser.evaluate("Module.commits")
    hide_page(browser)
    browser.wait_for(f"Module.commits > {commits}", "the save to reach IndexedDB", timeout=10)


def second_tab(browser, url):
    """A second tab while the first plays: it says so and starts nothing."""
    first = browser.session
    browser.open_page(url, keep_open=True)
    browser.wait_for("window.RunnerPage && RunnerPage.elsewhere", "the second tab to say the game is open elsewhere",
                     timeout=10)
    text = browser.evaluate("document.getElementById('message').innerText")
    check("another tab" in text, f"the second tab should say why it waits: {text}")
    check(not browser.evaluate("typeof Module !== 'undefined'"), "the second tab should not start the game")
    browser.close_page()
    browser.session = first


def come_back(browser, url):
    """The player closes the game and opens it again: the level is kept and
    a tap ends the intro it has seen."""
    browser.open_page(url)
    browser.wait_for("typeof Module !== 'undefined' && Module.firstFrameMs !== undefined", "the first frame")
    intro_tapped = time.monotonic()
    box = canvas_box(browser)
    tap(browser, box["x"] + box["w"] / 2, box["y"] + box["h"] / 2)
    again = wait_for_state(browser, "Ready")
    check(time.monotonic() - intro_tapped < 3.5, "a returning player's tap should end the intro")
    check(again["levelNumber"] == 2, f"the won level's successor should survive the reload: {again}")
    check(browser.evaluate("navigator.serviceWorker.controller !== null"),
          "the second visit should be served by the game's service worker")


def no_webgl2(browser, url, screenshot):
    browser.open_page(url, dict(PHONE, deviceScaleFactor=1), before_load=NO_WEBGL2)
    failure = browser.wait_for(FAILURE, "the page to explain the missing WebGL 2", timeout=10)
    check(failure["kind"] == "no-webgl2", f"the page should name the missing WebGL 2: {failure}")
    text = browser.evaluate("document.getElementById('message').innerText")
    check("WebGL 2" in text and "browser" in text, f"the page should say what is missing and what to do: {text}")
    check(browser.evaluate("document.getElementById('loading').hidden"), "no loading bar under the failure")
    if screenshot:
        browser.screenshot(screenshot)


def offline(browser, url, server):
    """The server is gone: the game starts from its service worker."""
    server.shutdown()
    server.server_close()
    browser.open_page(url)
    started = wait_for_state(browser, "Ready")
    check(started["levelNumber"] == 2, f"the offline start should keep the level: {started}")


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--screenshot")
    parser.add_argument("--failure-screenshot")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    args = parser.parse_args()
    for f in ("index.html", "runner.js", "runner.wasm", "runner.data", "sw.js"):
        if not os.path.isfile(os.path.join(args.site, f)):
            print(f"BrowserTest: {os.path.join(args.site, f)} is missing: run `make web` first", file=sys.stderr)
            return 1

    started = time.monotonic()
    server = start_server(args.site)
    url = f"http://127.0.0.1:{server.server_port}/"
    profile = tempfile.mkdtemp(prefix="runner-browser-")
    browser = Browser(args.chromium, profile)
    figures = {}
    try:
        play_on_a_phone(browser, url, figures, args.screenshot)
        second_tab(browser, url)
        come_back(browser, url)
        no_webgl2(browser, url, args.failure_screenshot)
        offline(browser, url, server)
    except TestFailure as failure:
        print(f"BrowserTest: FAILED: {failure}", file=sys.stderr)
        return 1
    finally:
        browser.close()
        server.server_close()
        shutil.rmtree(profile, ignore_errors=True)
    print(f"BrowserTest: passed in {time.monotonic() - started:.0f} s (first frame {figures['first frame']:.0f} ms "
          f"after the page opened, {figures['frame at DPR 3']:.1f} ms a frame at 390 x 844, DPR 3, the scene at "
          f"{figures['scene scale']:.3g} of the screen's resolution)")
    return 0


if __name__ == "__main__":
    sys.exit(main())
