#!/usr/bin/env python3
"""Checks which folder may use which: the include lines of every source and header, and the
libraries each CMakeLists.txt links. Prints one line per broken rule and exits 1; exits 0 when
every rule holds.

A folder is the directory of a file; tests/ and fuzz/ folders count as their parent's.

    scripts/check_layers.py [--root DIR]
"""

import argparse
import os
import re
import sys
from collections import defaultdict
from dataclasses import dataclass

# Lowest first: a folder may use its own layer and the layers before it.
LAYERS = ["engine", "platform", "framework", "game", "app", "bench"]
SOURCE_SUFFIXES = (".h", ".hpp", ".cpp", ".cc", ".inl")

BACKENDS = ("engine/desktop", "engine/gl", "engine/web")


@dataclass(frozen=True)
class Outside:
    """An outside library that only some folders may include or link."""
    what: str
    header: re.Pattern
    library: re.Pattern
    allowed: tuple


OUTSIDE = [
    Outside("SDL, OpenGL or Emscripten",
            re.compile(r"^(SDL2?/|SDL[_.]|GL/|GLES\d*/|epoxy/|emscripten(/|\.h))"),
            re.compile(r"(^|::)(SDL2?|GL|OpenGL|EPOXY|epoxy)(\b|_|$)"), BACKENDS),
    Outside("Box2D", re.compile(r"^box2d/"), re.compile(r"(^|::)box2d$"), ("engine/physics2d",)),
    Outside("libnotify", re.compile(r"^libnotify/"), re.compile(r"(^|::)LIBNOTIFY$|^notify$"),
            ("platform/desktop_notifications",)),
]

# (folder, folders it must never reach, directly or through others)
UNREACHABLE = [
    ("game/model", ("game/stage", "game/army", "game/screens")),
]

INCLUDE = re.compile(r'^\s*#\s*include\s*([<"])([^>"]+)[>"]')
COMMAND = re.compile(r"\b(\w+)\s*\(([^()]*)\)", re.S)
TARGET_COMMANDS = {"corvath_library", "corvath_test", "corvath_display_test", "corvath_fuzz",
                   "add_library", "add_executable", "target_link_libraries"}
# What follows these names is linked; any other keyword (SOURCES, READERS, ...) ends the list.
LINK_KEYWORDS = {"DEPS", "PUBLIC", "PRIVATE", "INTERFACE", "LINK_PUBLIC", "LINK_PRIVATE"}


@dataclass(frozen=True)
class Use:
    """One folder using another: an include line or a linked library."""
    source: str   # the folder that uses
    target: str   # the folder used
    where: str    # file:line
    what: str     # the include or the link, as written


def owning_folder(directory):
    parts = directory.replace(os.sep, "/").split("/")
    for index, part in enumerate(parts):
        if part in ("tests", "fuzz"):
            return "/".join(parts[:index])
    return "/".join(parts)


def layer_of(folder):
    top = folder.split("/")[0]
    return LAYERS.index(top) if top in LAYERS else None


def within(folder, prefixes):
    return any(folder == prefix or folder.startswith(prefix + "/") for prefix in prefixes)


def walk(root, suffixes=None, name=None):
    """Relative paths of the files under the layer folders, in a stable order."""
    for top in LAYERS:
        for directory, subdirectories, files in os.walk(os.path.join(root, top)):
            subdirectories.sort()
            for file in sorted(files):
                if (suffixes and file.endswith(suffixes)) or file == name:
                    yield os.path.relpath(os.path.join(directory, file), root).replace(os.sep, "/")


def include_lines(text):
    """(line number, delimiter, path) of each include outside block comments."""
    in_comment = False
    for number, line in enumerate(text.splitlines(), 1):
        if in_comment:
            if "*/" not in line:
                continue
            line = line.split("*/", 1)[1]
            in_comment = False
        code = line.split("//", 1)[0]
        if "/*" in code and "*/" not in code.split("/*", 1)[1]:
            in_comment = True
        match = INCLUDE.match(code)
        if match:
            yield number, match.group(1), match.group(2).strip()


def outside_problems(folder, name, place, verb):
    """The broken rules of an outside header or library (verb: "include" or "link") in folder."""
    return [f"{place}: only {', '.join(outside.allowed)} may {verb} {outside.what}"
            for outside in OUTSIDE
            if (outside.header if verb == "include" else outside.library).search(name)
            and not within(folder, outside.allowed)]


def read(path):
    with open(path, encoding="utf-8", errors="replace") as file:
        return file.read()


def scan_includes(root):
    """The uses between folders, and the broken rules about outside headers."""
    uses, problems = [], []
    for path in walk(root, suffixes=SOURCE_SUFFIXES):
        folder = owning_folder(os.path.dirname(path))
        for number, delimiter, header in include_lines(read(os.path.join(root, path))):
            where = f"{path}:{number}"
            written = f"#include {delimiter}{header}{'>' if delimiter == '<' else delimiter}"
            if layer_of(header.split("/")[0]) is not None and "/" in header:
                uses.append(Use(folder, owning_folder(os.path.dirname(header)), where, written))
                continue
            problems += outside_problems(folder, header, f"{where}: {written}", "include")
    return uses, problems


def cmake_commands(text):
    """(command, [(argument, line)]) of each command, comments dropped."""
    text = re.sub(r"#[^\n]*", lambda match: " " * len(match.group(0)), text)
    for match in COMMAND.finditer(text):
        command = match.group(1)
        if command not in TARGET_COMMANDS:
            continue
        arguments = []
        for token in re.finditer(r"\S+", match.group(2)):
            line = text.count("\n", 0, match.start(2) + token.start()) + 1
            arguments.append((token.group(0).strip('"'), line))
        yield command, arguments


def scan_links(root):
    """The uses between folders through target_link_libraries and our library helpers."""
    libraries, links = {}, []
    for path in walk(root, name="CMakeLists.txt"):
        folder = owning_folder(os.path.dirname(path))
        for command, arguments in cmake_commands(read(os.path.join(root, path))):
            if not arguments:
                continue
            name = arguments[0][0]
            if command in ("corvath_library", "add_library") and "IMPORTED" not in [a for a, _ in arguments]:
                libraries[name] = folder
            linking = command == "target_link_libraries"
            for argument, line in arguments[1:]:
                if argument in LINK_KEYWORDS:
                    linking = True
                elif argument.isupper() and argument.isidentifier():
                    linking = False
                elif linking:
                    links.append((folder, argument, f"{path}:{line}"))
    uses, problems = [], []
    for folder, library, where in links:
        if library in libraries:
            uses.append(Use(folder, libraries[library], where, f"links {library}"))
            continue
        problems += outside_problems(folder, library, f"{where}: links {library}", "link")
    return uses, problems


def direction_problems(uses):
    problems = []
    for use in uses:
        source, target = layer_of(use.source), layer_of(use.target)
        if source is not None and target is not None and target > source:
            problems.append(f"{use.where}: {use.what}: {LAYERS[source]}/ must not use {LAYERS[target]}/, "
                            f"a higher layer")
    return problems


def graph_of(uses):
    graph = defaultdict(dict)   # folder -> {folder it uses: the first use}
    for use in uses:
        if use.source != use.target:
            graph[use.source].setdefault(use.target, use)
    return graph


def path_between(graph, start, is_goal, avoid=()):
    """The shortest chain of folders from start to one that is_goal, not through avoid, or None."""
    previous, frontier = {start: None, **{folder: None for folder in avoid}}, [start]
    while frontier:
        following = []
        for folder in frontier:
            if folder != start and is_goal(folder):
                chain = [folder]
                while previous[chain[-1]] is not None:
                    chain.append(previous[chain[-1]])
                return chain[::-1]
            for target in sorted(graph.get(folder, {})):
                if target not in previous:
                    previous[target] = folder
                    following.append(target)
        frontier = following
    return None


def reach_problems(uses, graph):
    problems = []
    for folder, forbidden in UNREACHABLE:
        # A way back through the folder itself is reported at the folder's own use.
        inside = [other for other in graph if within(other, (folder,))]
        for use in uses:
            if not within(use.source, (folder,)) or use.source == use.target:
                continue
            chain = [use.target] if within(use.target, forbidden) else \
                path_between(graph, use.target, lambda other: within(other, forbidden), avoid=inside)
            if chain:
                through = " -> ".join([use.source] + chain)
                problems.append(f"{use.where}: {use.what}: {folder} must not reach "
                                f"{', '.join(forbidden)} ({through})")
    return problems


def cycle_problems(graph):
    """One line per cycle of folders, found through strongly connected components."""
    index, low, stack, on_stack, components = {}, {}, [], set(), []

    def visit(folder):
        index[folder] = low[folder] = len(index)
        stack.append(folder)
        on_stack.add(folder)
        for target in sorted(graph.get(folder, {})):
            if target not in index:
                visit(target)
                low[folder] = min(low[folder], low[target])
            elif target in on_stack:
                low[folder] = min(low[folder], index[target])
        if low[folder] == index[folder]:
            component = []
            while True:
                member = stack.pop()
                on_stack.discard(member)
                component.append(member)
                if member == folder:
                    break
            if len(component) > 1:
                components.append(sorted(component))

    for folder in sorted(graph):
        if folder not in index:
            visit(folder)
    problems = []
    for component in sorted(components):
        start = component[0]
        inside = {source: {t: u for t, u in targets.items() if t in component}
                  for source, targets in graph.items() if source in component}
        chain = None
        for target in sorted(inside[start]):
            back = path_between(inside, target, lambda other: other == start)
            if back and (chain is None or len(back) + 1 < len(chain)):
                chain = [start] + back
        steps = [inside[a][b] for a, b in zip(chain, chain[1:])]
        problems.append(f"{steps[0].where}: {steps[0].what}: folders must not form a cycle: "
                        + " -> ".join(chain) + " (" + ", ".join(step.where for step in steps[1:]) + ")")
    return problems


def check(root):
    include_uses, problems = scan_includes(root)
    link_uses, link_problems = scan_links(root)
    uses = include_uses + link_uses
    graph = graph_of(uses)
    return (direction_problems(uses) + reach_problems(uses, graph) + problems + link_problems
            + cycle_problems(graph))


def uses_table(root):
    """What each folder uses, as the Markdown table of docs/architecture.md; folders that use the same
    set share a row."""
    include_uses, _ = scan_includes(root)
    link_uses, _ = scan_links(root)
    graph = graph_of(include_uses + link_uses)
    rows = defaultdict(list)
    for folder in sorted(graph):
        if folder.split("/")[0] in ("app", "bench"):
            continue
        rows[tuple(sorted(graph[folder]))].append(folder)
    lines = ["| folder | uses |", "|---|---|"]
    for used, folders in sorted(rows.items(), key=lambda row: (len(row[0]), row[1])):
        lines.append(f"| {', '.join(f'`{f}`' for f in folders)} | {', '.join(f'`{u}`' for u in used)} |")
    return "\n".join(lines)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("--root", default=os.path.join(os.path.dirname(os.path.abspath(__file__)), ".."))
    parser.add_argument("--table", action="store_true", help="print what each folder uses, and check nothing")
    arguments = parser.parse_args()
    if arguments.table:
        print(uses_table(os.path.abspath(arguments.root)))
        return 0
    problems = check(os.path.abspath(arguments.root))
    for problem in problems:
        print(problem)
    if problems:
        print(f"check_layers: {len(problems)} broken folder rule(s)", file=sys.stderr)
        return 1
    return 0


if __name__ == "__main__":
    sys.exit(main())
