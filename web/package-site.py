#!/usr/bin/env python3
"""Makes the browser build's folder a site: the page with its script and the
build's file sizes and SHA-256 written in, the service worker for this
build, the app manifest and icons, and brotli and gzip copies beside every
file worth compressing (web/serve.py hands them to browsers that take them).

usage: package-site.py SITE_DIR WEB_SOURCE_DIR
"""

import gzip
import hashlib
import json
import os
import struct
import subprocess
import sys
import zlib

GAME_FILES = ("runner.js", "runner.wasm", "runner.data")
COMPRESSED = ("index.html", "sw.js", "manifest.webmanifest") + GAME_FILES

BACKGROUND = (0x1d, 0x24, 0x30)
ROAD = (0x3a, 0x43, 0x54)
PLAYER = (0xf2, 0xb8, 0x4b)
ENEMY = (0xe2, 0x57, 0x4c)


def digest(path):
    h = hashlib.sha256()
    with open(path, "rb") as f:
        for block in iter(lambda: f.read(1 << 20), b""):
            h.update(block)
    return h.hexdigest()


def write_if_changed(path, data):
    if os.path.exists(path):
        with open(path, "rb") as f:
            if f.read() == data:
                return
    with open(path, "wb") as f:
        f.write(data)


# --- Icons: the road ahead, two enemies on it and the runner in front ------
def icon_colour(x, y, maskable):
    """The colour at (x, y) in 0..1 (y down), or None outside the icon."""
    if not maskable:  # a rounded square; a maskable icon fills its square
        r, cx, cy = 0.18, min(max(x, 0.18), 0.82), min(max(y, 0.18), 0.82)
        if (x - cx) ** 2 + (y - cy) ** 2 > r * r:
            return None
    # The maskable icon keeps its drawing inside the safe circle.
    s = 0.78 if maskable else 1.0
    u, v = 0.5 + (x - 0.5) / s, 0.5 + (y - 0.5) / s
    if 0.18 <= v <= 0.92:
        half = 0.06 + (v - 0.18) * 0.5
        if abs(u - 0.5) <= half:
            for ex, ey, er in ((0.42, 0.36, 0.055), (0.6, 0.47, 0.065)):
                if (u - ex) ** 2 + (v - ey) ** 2 <= er * er:
                    return ENEMY
            if (u - 0.5) ** 2 + (v - 0.72) ** 2 <= 0.11 ** 2:
                return PLAYER
            return ROAD
    return BACKGROUND


def png(size, maskable):
    rows = []
    for py in range(size):
        row = bytearray([0])
        for px in range(size):
            acc, hits = [0, 0, 0], 0
            for sy in (0.25, 0.75):
                for sx in (0.25, 0.75):
                    c = icon_colour((px + sx) / size, (py + sy) / size, maskable)
                    if c:
                        hits += 1
                        for i in range(3):
                            acc[i] += c[i]
            row += bytes([a // hits if hits else 0 for a in acc] + [hits * 255 // 4])
        rows.append(bytes(row))

    def chunk(kind, data):
        return struct.pack(">I", len(data)) + kind + data + struct.pack(">I", zlib.crc32(kind + data))

    header = struct.pack(">IIBBBBB", size, size, 8, 6, 0, 0, 0)
    return (b"\x89PNG\r\n\x1a\n" + chunk(b"IHDR", header) + chunk(b"IDAT", zlib.compress(b"".join(rows), 9)) +
            chunk(b"IEND", b""))


def make_icons(site, stamp):
    for name, size, maskable in (("icon-32.png", 32, False), ("icon-192.png", 192, False),
                                 ("icon-512.png", 512, False), ("icon-maskable-512.png", 512, True)):
        path = os.path.join(site, name)
        if not os.path.exists(path) or os.path.getmtime(path) < stamp:
            write_if_changed(path, png(size, maskable))


def compress(path):
    """Brotli and gzip copies beside the file, made again only when it changed."""
    for suffix, make in ((".br", lambda: subprocess.run(["brotli", "-q", "11", "-c", path], check=True,
                                                        stdout=subprocess.PIPE).stdout),
                         (".gz", lambda: gzip.compress(open(path, "rb").read(), 9, mtime=0))):
        out = path + suffix
        if os.path.exists(out) and os.path.getmtime(out) >= os.path.getmtime(path):
            continue
        with open(out, "wb") as f:
            f.write(make())


def main():
    site, web = sys.argv[1], sys.argv[2]
    files = {name: {"bytes": os.path.getsize(os.path.join(site, name)), "sha256": digest(os.path.join(site, name))}
             for name in GAME_FILES}
    build_id = hashlib.sha256(json.dumps(files, sort_keys=True).encode()).hexdigest()[:16]
    build = json.dumps({"id": build_id, "files": files}, sort_keys=True)

    with open(os.path.join(web, "page.js")) as f:
        script = f.read().replace("@BUILD@", build)
    with open(os.path.join(web, "index.html")) as f:
        page = f.read().replace("@PAGE_SCRIPT@", script.rstrip("\n"))
    write_if_changed(os.path.join(site, "index.html"), page.encode())

    icons = ["icon-32.png", "icon-192.png", "icon-512.png", "icon-maskable-512.png"]
    cached = ["./", "index.html", "manifest.webmanifest"] + icons + [f"{n}?v={build_id}" for n in GAME_FILES]
    with open(os.path.join(web, "sw.js")) as f:
        worker = f.read().replace("@BUILD_ID@", build_id).replace("@FILES@", json.dumps(cached))
    write_if_changed(os.path.join(site, "sw.js"), worker.encode())

    with open(os.path.join(web, "manifest.webmanifest"), "rb") as f:
        write_if_changed(os.path.join(site, "manifest.webmanifest"), f.read())
    make_icons(site, os.path.getmtime(os.path.abspath(__file__)))
    for name in COMPRESSED:
        compress(os.path.join(site, name))
    return 0


if __name__ == "__main__":
    sys.exit(main())
