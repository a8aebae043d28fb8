#!/usr/bin/env python3
"""Times the browser build's start on Chromium's throttled networks: the
bytes on the wire and the seconds from opening the page to "Tap to play"
(the level ready for its first tap), on a first visit and on a return
visit (served by the service worker, the intro tapped away at its first
frame). Figures for the README; not a test.

usage: LoadTimes.py SITE_DIR [--chromium PATH]
"""

import argparse
import os
import shutil
import sys
import tempfile
import time

import BrowserTest as bt

# Chromium's presets (DevTools' network throttling): bytes per second and milliseconds.
NETWORKS = {
    "No throttling": {"downloadThroughput": -1, "uploadThroughput": -1, "latency": 0},
    "Fast 4G": {"downloadThroughput": 9e6 / 8 * 0.9, "uploadThroughput": 1.5e6 / 8 * 0.9, "latency": 60 * 2.75},
    "Slow 4G": {"downloadThroughput": 1.6e6 / 8 * 0.9, "uploadThroughput": 750e3 / 8 * 0.9, "latency": 150 * 3.75},
}


def visit(browser, url, network, tap_intro):
    browser.open_page("about:blank", bt.PHONE)
    browser.send("Network.enable")
    browser.send("Network.emulateNetworkConditions", {"offline": False, **NETWORKS[network]})
    browser.bytes_received = 0
    opened = time.monotonic()
    browser.send("Page.navigate", {"url": url})
    if tap_intro:
        browser.wait_for("typeof Module !== 'undefined' && Module.firstFrameMs !== undefined", "the first frame", 60)
        box = bt.canvas_box(browser)
        bt.tap(browser, box["x"] + box["w"] / 2, box["y"] + box["h"] / 2)
    bt.wait_for_state(browser, "Ready", timeout=90)
    return time.monotonic() - opened, browser.bytes_received


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("site")
    parser.add_argument("--chromium", default=shutil.which("chromium") or "chromium")
    args = parser.parse_args()
    server = bt.start_server(args.site)
    url = f"http://127.0.0.1:{server.server_port}/"
    for network in NETWORKS:
        profile = tempfile.mkdtemp(prefix="runner-load-")
        browser = bt.Browser(args.chromium, profile)
        try:
            seconds, wire = visit(browser, url, network, tap_intro=False)
            bt.hide_page(browser)  # saves the level, so the next visit is a return visit
            browser.wait_for("RunnerPage.offlineReady", "the service worker", 30)
            time.sleep(1)
            again, again_wire = visit(browser, url, network, tap_intro=True)
            print(f"{network}: first visit {seconds:.1f} s, {wire / 1e6:.2f} MB on the wire; "
                  f"return visit {again:.1f} s, {again_wire / 1e6:.2f} MB")
        finally:
            browser.close()
            shutil.rmtree(profile, ignore_errors=True)
    server.shutdown()
    return 0


if __name__ == "__main__":
    sys.exit(main())
