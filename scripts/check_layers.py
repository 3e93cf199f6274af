#!/usr/bin/env python3
"""Checks that src/ includes follow the floor order: a file includes only its own floor, the floors
below, and the plain record headers listed here. With --report it also prints the largest circle of
includes and, given a build tree, the largest circle of calls between object files."""
import argparse
import collections
import pathlib
import re
import subprocess
import sys

# Lowest first; folders on one line share a floor.
FLOORS = [
    ["shell-base"],
    ["screen"],
    ["input"],
    ["picture", "palette"],
    ["drawing", "brush"],
    ["engine"],
    ["tools", "ui"],
    ["files", "config"],
    ["menus"],
    ["start-up"],
]
FLOOR_OF = {folder: level for level, folders in enumerate(FLOORS) for folder in folders}

# The shell's base; the rest of shell/ is the start-up, which sees everything.
SHELL_BASE = {"types", "errors", "alloc", "settings", "atomic_file", "version", "old_keys", "paths", "directories", "memory_limit", "lanes"}

# Headers of plain records (no behaviour) that lower floors may read.
RECORD_HEADERS = {
    "brush/brush_record.h",
    "engine/view_state.h",
    "engine/window_corner.h",
    "menus/menu_button.h",
    "palette/drawing_colors.h",
    "picture/composite_image.h",
    "picture/page_format.h",
    "tools/paintbrush_state.h",
    "tools/pipette_state.h",
    "tools/rotation_centre.h",
}

# Upward includes not yet turned into records or hooks; the list only shrinks.
NOT_YET_MOVED: set = set()

INCLUDE = re.compile(r'^\s*#\s*include\s+"([^"]+)"', re.M)


def floor_of(path):
    """path is relative to src/, like "engine/view.h"."""
    parts = path.split("/")
    if len(parts) < 2:
        return FLOOR_OF["start-up"]
    folder = parts[0]
    if folder == "shell":
        stem = parts[-1].split(".")[0]
        return FLOOR_OF["shell-base" if stem in SHELL_BASE else "start-up"]
    if folder == "files":
        return FLOOR_OF["files"]
    return FLOOR_OF.get(folder)


def sources(src):
    return sorted(p for p in src.rglob("*") if p.suffix in (".h", ".cpp"))


def includes(src):
    for path in sources(src):
        name = path.relative_to(src).as_posix()
        for target in INCLUDE.findall(path.read_text()):
            if (src / target).exists():
                yield name, target


def upward(src):
    """Includes of a higher floor that are not record headers."""
    return [(name, target) for name, target in includes(src)
            if target not in RECORD_HEADERS and floor_of(target) > floor_of(name)]


def module(name):
    return name.rsplit(".", 1)[0]


def circles(edges):
    """Tarjan's strongly connected components of more than one file, largest first."""
    graph = collections.defaultdict(set)
    for a, b in edges:
        if a != b:
            graph[a].add(b)
            graph.setdefault(b, set())
    index, low, stack, on_stack, found = {}, {}, [], set(), []
    counter = [0]
    sys.setrecursionlimit(100000)

    def visit(v):
        index[v] = low[v] = counter[0]
        counter[0] += 1
        stack.append(v)
        on_stack.add(v)
        for w in graph[v]:
            if w not in index:
                visit(w)
                low[v] = min(low[v], low[w])
            elif w in on_stack:
                low[v] = min(low[v], index[w])
        if low[v] == index[v]:
            component = []
            while True:
                w = stack.pop()
                on_stack.discard(w)
                component.append(w)
                if w == v:
                    break
            if len(component) > 1:
                found.append(sorted(component))
    for v in list(graph):
        if v not in index:
            visit(v)
    return sorted(found, key=len, reverse=True)


def call_edges(build, src):
    """Which object file calls which: an undefined symbol of one resolved by another's definition."""
    # Objects of sources that moved or went away stay in the build tree: only today's count.
    objects = sorted(o for o in (build / "CMakeFiles" / "tessel_core.dir" / "src").rglob("*.o")
                     if (src / o.relative_to(build / "CMakeFiles" / "tessel_core.dir" / "src").as_posix()[:-2]).exists())
    defined, wanted = {}, collections.defaultdict(set)
    for obj in objects:
        name = obj.relative_to(build / "CMakeFiles" / "tessel_core.dir" / "src").as_posix()
        name = name[: -len(".cpp.o")]
        out = subprocess.run(["nm", "--defined-only", "-g", str(obj)], capture_output=True, text=True).stdout
        for line in out.splitlines():
            fields = line.split()
            if len(fields) == 3 and fields[1] in "TDBRV" and fields[1] != "V":
                defined.setdefault(fields[2], name)
        out = subprocess.run(["nm", "-u", str(obj)], capture_output=True, text=True).stdout
        for line in out.splitlines():
            wanted[name].add(line.split()[-1])
    for name, symbols in wanted.items():
        for symbol in symbols:
            if symbol in defined:
                yield name, defined[symbol]


def describe(circle):
    folders = sorted({c.split("/")[0] for c in circle})
    return f"{len(circle)} files across {len(folders)} folders ({', '.join(folders)})"


def main():
    parser = argparse.ArgumentParser()
    parser.add_argument("--src", default=pathlib.Path(__file__).resolve().parent.parent / "src", type=pathlib.Path)
    parser.add_argument("--report", action="store_true", help="print the figures, not only the faults")
    parser.add_argument("--build", type=pathlib.Path, help="build tree whose objects give the calls")
    args = parser.parse_args()
    against = upward(args.src)
    bad = [pair for pair in against if pair not in NOT_YET_MOVED]
    for name, target in bad:
        print(f"{name}: includes {target}, a higher floor")
    stale = sorted(NOT_YET_MOVED - set(against))
    for name, target in stale:
        print(f"{name} no longer includes {target}: take it off NOT_YET_MOVED")
    if args.report:
        print(f"upward includes: {len(against)} ({len(NOT_YET_MOVED)} listed as not yet moved)")
        edges = [(module(a), module(b)) for a, b in includes(args.src)]
        found = circles(edges)
        print("largest include circle:", describe(found[0]) if found else "none")
        if args.build:
            found = circles(call_edges(args.build, args.src))
            print("largest call circle:", describe(found[0]) if found else "none")
            for circle in found:
                if len({c.split("/")[0] for c in circle}) > 1:
                    print("call circle across folders:", describe(circle))
                    print("  " + " ".join(circle))
        return 0
    return 1 if bad or stale else 0


if __name__ == "__main__":
    sys.exit(main())
