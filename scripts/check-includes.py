#!/usr/bin/env python3
"""Checks the #include lines of src/ against the layers of docs/ARCHITECTURE.md.

    scripts/check-includes.py [--no-known-circles] [SRC]
        (SRC defaults to the src/ beside this script)

Two rules, each a failure:

- Layers. A file of src/<layer>/ includes headers of its own layer and of the
  layers below it only: never a higher layer, and never the other library on
  its own floor (text and i18n, model and platform, app and cli stand side by
  side and know nothing of each other). The plug-in includes nothing of the
  Linux layers.
- Circles. A module is a .h/.cpp pair (Foo.h and Foo.cpp in one folder); it
  uses the modules whose headers its two files include. No module may reach
  itself again through the modules it uses.

An include is looked up beside the including file first, then under SRC; an
include that is found in neither (Qt, the standard library, a generated
header) is not the project's and is left alone.
"""

import argparse
import os
import re
import sys

# What each layer may include besides itself, as the layer drawing shows it:
#
#   app   cli
#    |     |
#   ui     |
#    |    /
#   tools
#    |
#   storage
#    |     \
#   model  platform
#    |     /
#   text   i18n
LOWER = {
    "text": set(),
    "i18n": set(),
    "model": {"text", "i18n"},
    "platform": {"text", "i18n"},
    "storage": {"model", "platform", "text", "i18n"},
    "tools": {"storage", "model", "platform", "text", "i18n"},
    "ui": {"tools", "storage", "model", "platform", "text", "i18n"},
    "app": {"ui", "tools", "storage", "model", "platform", "text", "i18n"},
    "cli": {"tools", "storage", "model", "platform", "text", "i18n"},
    "plugin": set(),
}

# Circles that exist today and are being cut; each entry is the set of
# modules (paths under src/ without the extension) of one circle. A circle
# that lies inside an entry is reported but does not fail. An entry that
# matches no circle any more fails, so that the change that cuts the circle
# also removes its entry here. Keep this list empty once that is done.
KNOWN_CIRCLES = []

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"]+)"')
SOURCE_SUFFIXES = (".h", ".cpp")


def source_files(src):
    for folder, dirs, files in os.walk(src):
        dirs.sort()
        for name in sorted(files):
            if name.endswith(SOURCE_SUFFIXES):
                yield os.path.relpath(os.path.join(folder, name), src)


def includes(src, path):
    """The project files `path` includes (paths under src), with line numbers."""
    found = []
    with open(os.path.join(src, path), encoding="utf-8", errors="replace") as f:
        for number, line in enumerate(f, 1):
            match = INCLUDE.match(line)
            if not match:
                continue
            name = match.group(1)
            for base in (os.path.dirname(path), ""):
                candidate = os.path.normpath(os.path.join(base, name))
                if not candidate.startswith("..") and os.path.isfile(os.path.join(src, candidate)):
                    found.append((number, candidate))
                    break
    return found


def layer_of(path):
    return path.split(os.sep, 1)[0]


def module_of(path):
    return os.path.splitext(path)[0]


def check_layers(src, graph_files):
    faults = []
    for path, targets in graph_files.items():
        layer = layer_of(path)
        if layer not in LOWER:
            continue
        for number, target in targets:
            other = layer_of(target)
            if other == layer or other not in LOWER:
                continue
            if other not in LOWER[layer]:
                faults.append(f"{path}:{number}: {layer} includes {target}, of the layer {other}, "
                              f"which {layer} may not use")
    return faults


def circles(graph):
    """The strongly connected parts of more than one module (Tarjan)."""
    index, low, stack, on_stack, parts = {}, {}, [], set(), []
    counter = [0]

    def visit(node):
        # Iterative, so that a long chain cannot reach Python's recursion limit.
        work = [(node, iter(sorted(graph.get(node, ()))))]
        index[node] = low[node] = counter[0]
        counter[0] += 1
        stack.append(node)
        on_stack.add(node)
        while work:
            current, children = work[-1]
            advanced = False
            for child in children:
                if child not in index:
                    index[child] = low[child] = counter[0]
                    counter[0] += 1
                    stack.append(child)
                    on_stack.add(child)
                    work.append((child, iter(sorted(graph.get(child, ())))))
                    advanced = True
                    break
                if child in on_stack:
                    low[current] = min(low[current], index[child])
            if advanced:
                continue
            work.pop()
            if work:
                parent = work[-1][0]
                low[parent] = min(low[parent], low[current])
            if low[current] == index[current]:
                part = set()
                while True:
                    member = stack.pop()
                    on_stack.discard(member)
                    part.add(member)
                    if member == current:
                        break
                if len(part) > 1:
                    parts.append(part)

    for node in sorted(graph):
        if node not in index:
            visit(node)
    return parts


def one_round(graph, part):
    """A path through `part` from its first module back to it, for the report."""
    start = min(part)
    previous = {start: None}
    queue = [start]
    while queue:
        node = queue.pop(0)
        for child in sorted(graph[node] & part):
            if child == start:
                path = [node]
                while previous[path[-1]] is not None:
                    path.append(previous[path[-1]])
                return path[::-1] + [start]
            if child not in previous:
                previous[child] = node
                queue.append(child)
    return sorted(part)


def check_circles(graph_files, known):
    graph = {}
    for path, targets in graph_files.items():
        module = module_of(path)
        uses = graph.setdefault(module, set())
        for _, target in targets:
            if target.endswith(".h") and module_of(target) != module:
                uses.add(module_of(target))
    faults, notes = [], []
    matched = set()
    for part in circles(graph):
        listed = [i for i, entry in enumerate(known) if part <= entry]
        text = ", ".join(sorted(part)) + " (" + " -> ".join(one_round(graph, part)) + ")"
        if listed:
            matched.update(listed)
            notes.append(f"known include circle (listed in {os.path.basename(__file__)}): {text}")
        else:
            faults.append(f"include circle: {text}")
    for i, entry in enumerate(known):
        if i not in matched:
            faults.append("the known circle " + ", ".join(sorted(entry)) + " no longer exists: "
                          f"remove its entry from KNOWN_CIRCLES in {os.path.basename(__file__)}")
    return faults, notes


def main(argv):
    parser = argparse.ArgumentParser(description="Checks the includes of src/ against the layers.")
    parser.add_argument("src", nargs="?", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "src"))
    parser.add_argument("--no-known-circles", action="store_true",
                        help="tolerate no circle (for a tree other than this one, such as a test's)")
    args = parser.parse_args(argv[1:])
    src = os.path.normpath(args.src)
    if not os.path.isdir(src):
        print(f"check-includes.py: {src} is not a folder", file=sys.stderr)
        return 2
    graph_files = {path: includes(src, path) for path in source_files(src)}
    faults = check_layers(src, graph_files)
    known = [] if args.no_known_circles else KNOWN_CIRCLES
    circle_faults, notes = check_circles(graph_files, known)
    faults += circle_faults
    for note in notes:
        print(f"note: {note}")
    for fault in faults:
        print(f"error: {fault}")
    if faults:
        return 1
    circles_found = "no include circle but the known ones" if notes else "no include circle"
    print(f"includes: {len(graph_files)} files follow the layers, {circles_found}")
    return 0


if __name__ == "__main__":
    sys.exit(main(sys.argv))
