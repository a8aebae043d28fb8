#!/usr/bin/env python3
"""Checks that the source folders need each other in one direction.

Every folder under src/<layer>/ (src/game/player, src/app/runner, ...) is a
node; a quoted #include of another folder's header is an edge. The check
fails on any loop between folders, direct or through others, and on a layer
that includes one above it (engine < game < app). Files directly under a
layer (the programs' mains) belong to the layer itself, above its folders.

Usage: include_order.py SRC_DIR
"""
import re
import sys
from pathlib import Path

LAYERS = ["engine", "game", "app"]
INCLUDE = re.compile(r'^\s*#\s*include\s+"([a-z]+)/([a-z]+)/', re.M)


def folder_of(path, src):
    parts = path.relative_to(src).parts
    return parts[0] if len(parts) == 2 else f"{parts[0]}/{parts[1]}"


def read_edges(src):
    edges = {}  # (from, to) -> first file and line showing it
    for path in sorted(src.rglob("*")):
        if path.suffix not in (".h", ".cpp") or path.relative_to(src).parts[0] not in LAYERS:
            continue
        here = folder_of(path, src)
        text = path.read_text(encoding="utf-8", errors="replace")
        for m in INCLUDE.finditer(text):
            there = f"{m.group(1)}/{m.group(2)}"
            if there != here:
                line = text.count("\n", 0, m.start()) + 1
                edges.setdefault((here, there), f"{path.relative_to(src)}:{line}")
    return edges


def loops(nodes, edges):
    """The strongly connected groups of more than one folder (Tarjan)."""
    out = {n: [b for (a, b) in edges if a == n] for n in nodes}
    index, low, stack, on_stack, groups = {}, {}, [], set(), []

    def visit(n):
        index[n] = low[n] = len(index)
        stack.append(n)
        on_stack.add(n)
        for m in out[n]:
            if m not in index:
                visit(m)
                low[n] = min(low[n], low[m])
            elif m in on_stack:
                low[n] = min(low[n], index[m])
        if low[n] == index[n]:
            group = []
            while True:
                m = stack.pop()
                on_stack.discard(m)
                group.append(m)
                if m == n:
                    break
            if len(group) > 1:
                groups.append(sorted(group))

    for n in sorted(nodes):
        if n not in index:
            visit(n)
    return groups


def main():
    src = Path(sys.argv[1] if len(sys.argv) > 1 else "src").resolve()
    edges = read_edges(src)
    nodes = {n for edge in edges for n in edge}
    faults = []
    for (a, b), where in sorted(edges.items()):
        if LAYERS.index(a.split("/")[0]) < LAYERS.index(b.split("/")[0]):
            faults.append(f"{a} includes {b}, a layer above it ({where})")
    for group in loops(nodes, edges):
        members = set(group)
        shown = [f"  {a} -> {b} ({w})" for (a, b), w in sorted(edges.items()) if a in members and b in members]
        faults.append("folders include each other: " + ", ".join(group) + "\n" + "\n".join(shown))
    for fault in faults:
        print(fault)
    if not faults:
        print(f"{len(nodes)} folders, {len(edges)} folder includes, no loop")
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
