#!/usr/bin/env python3
"""Checks every project include against the layer table of docs/DESIGN.md.

The staged include paths already refuse an upward include when a file is compiled; this also
covers headers no translation unit includes yet and code under a disabled #if. It prints each
include that points up (or a back-end header outside its back end) and fails when there is one.

Usage: check_includes.py [PROJECT_ROOT]
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).resolve().parents[2])

# The engine's graph is the one CMakeLists.txt declares (docs/engine-modules.md draws it).
ENGINE = {}
for m in re.finditer(r"cs_engine_module\((\w+)([^)]*)\)", (ROOT / "CMakeLists.txt").read_text()):
    deps = re.search(r"DEPS((?:\s+\w+)+?)(?:\s+(?:PUBLIC_LIBS|PRIVATE_LIBS)|\s*$)", m.group(2))
    ENGINE["eng_" + m.group(1)] = ["eng_" + d for d in deps.group(1).split()] if deps else []

# The layers above the engine, read from their cs_layer() calls: what each may include (its
# own headers always) is what it links publicly among the project's libraries.
LAYERS = {
    "eng": ["eng_runtime"],
    "tests": ["eng"],  # test helpers: tests/support and headers beside the tests, on the engine
}
_CMAKE = (ROOT / "CMakeLists.txt").read_text()
for m in re.finditer(r"cs_layer\((\w+)\s+[\w/]+([^)]*)\)", _CMAKE):
    public = re.search(r"PUBLIC_LIBS((?:\s+[\w:${}]+)+?)(?:\s+PRIVATE_LIBS|\s*$)", m.group(2))
    LAYERS[m.group(1)] = [lib for lib in (public.group(1).split() if public else [])
                          if "::" not in lib and "$" not in lib]
GRAPH = {**ENGINE, **LAYERS}
TOP = "top"  # app/, bench/, fuzz/ and the desktop front end's tests wire everything

# Which library a file belongs to, by folder; the first match wins.
FOLDERS = [
    ("engine/(\\w+)/", lambda m: "eng_" + m.group(1)),
    ("platform/scenario/", "platform_scenario"),
    ("platform/", "platform"),
    ("game/scenario/", "game_scenario"),
    ("game/", "game"),
    ("frontend/(\\w+)/", lambda m: "frontend_" + m.group(1)),
    ("(app|bench|fuzz)/", TOP),
    ("tests/layering/", None),  # the probes break the rules on purpose
    ("tests/support/", "tests"),
]
# What each test folder links (tests/CMakeLists.txt), plus the test helpers.
TESTS = [
    ("tests/engine/scenario/", "eng_scenario"),
    ("tests/engine/", "eng"),
    ("tests/platform/scenario/", "platform_scenario"),
    ("tests/platform/", "platform"),
    ("tests/game/scenario/", "game_scenario"),
    ("tests/game/", "game"),
    ("tests/frontend/view/", "frontend_view"),
    ("tests/frontend/audio/", TOP),
    ("tests/frontend/", TOP),
    ("tests/app/", "eng_store"),
]
# A back end's own headers stay inside the libraries that wrap it.
BACKENDS = [
    (r"(bt|Bullet|LinearMath)", ["eng_physics"]),
    (r"SDL", ["frontend_sdl", "frontend_desktop"]),
    (r"epoxy/|GL/", ["frontend_gl", "frontend_sdl", "frontend_desktop"]),
    (r"imgui|backends/imgui", ["frontend_ui"]),
    (r"AL/", ["frontend_audio"]),
]


# Test helpers on the game: they see the game and the other helpers, as the game's tests do.
GAME_HELPERS = r"tests/support/Game(Module|Run)\.hpp"


def owner_of(rel):
    if re.match(GAME_HELPERS, rel):
        return "game", True
    for pattern, lib in FOLDERS:
        m = re.match(pattern, rel)
        if m:
            return lib(m) if callable(lib) else lib, False
    for prefix, lib in TESTS:
        if rel.startswith(prefix):
            return lib, True
    return None, False


def header_owner(inc):
    if inc.startswith(("tests/", "support/")):
        return "tests"
    for pattern, lib in FOLDERS[:5]:
        m = re.match(pattern, inc)
        if m:
            return lib(m) if callable(lib) else lib
    return None  # beside the including file


def visible(lib):
    seen, todo = set(), [lib]
    while todo:
        x = todo.pop()
        if x not in seen:
            seen.add(x)
            todo += GRAPH.get(x, [])
    return seen


def main():
    problems, checked = [], 0
    for path in sorted(ROOT.glob("**/*")):
        if path.suffix not in (".cpp", ".hpp") or not path.is_file():
            continue
        rel = path.relative_to(ROOT).as_posix()
        if rel.startswith(("build/", "play/")):
            continue
        lib, is_test = owner_of(rel)
        if lib is None:
            continue
        sees = visible(lib) | ({"tests"} if is_test else set())
        for n, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
            m = re.match(r'\s*#\s*include\s*([<"])([^>"]+)[>"]', line)
            if not m:
                continue
            checked += 1
            inc = m.group(2)
            if m.group(1) == "<":
                for pattern, allowed in BACKENDS:
                    if re.match(pattern, inc) and lib != TOP and lib not in allowed and not (
                            is_test and rel.startswith("tests/engine/physics/") and "eng_physics" in allowed):
                        problems.append(f"{rel}:{n}: <{inc}> belongs to {', '.join(allowed)}, not {lib}")
                continue
            target = header_owner(inc)
            if target and lib != TOP and target not in sees:
                problems.append(f"{rel}:{n}: {lib} includes {inc} ({target}), which it does not link")
    for p in problems:
        print(p)
    print(f"{checked} includes checked, {len(problems)} pointing up or outside their back end")
    return 1 if problems else 0


if __name__ == "__main__":
    sys.exit(main())
