#!/usr/bin/env python3
"""Fails on any include that looks up the layer order, on includes between the
modules of one floor, on a layer's target that links one of its own floor or
above, and on game words in engine/ and net/ (comments too).

The global include path would let any file include any other; the check keeps
the layers honest. Run from anywhere: python3 tools/check_layers.py
"""
import pathlib
import re
import sys

ROOT = pathlib.Path(__file__).resolve().parent.parent

# Bottom first; the modules of one floor share a level and do not include each other.
FLOORS = [
    ["base"],
    ["net"],
    ["garden_wire"],
    ["engine"],
    ["data"],
    ["access"],
    ["garden_protocol"],
    ["ui"],
    ["field", "economy", "secret_garden"],
    ["shell"],
    ["scene"],
    ["apps"],
]
LEVEL = {module: level for level, floor in enumerate(FLOORS) for module in floor}
# Services sit beside the client: they share the wire, the garden messages,
# the tables and the keys.
SERVICES_MAY_INCLUDE = {"base", "net", "garden_wire", "data", "config", "services"}

INCLUDE = re.compile(r'^\s*#\s*include\s*"([^"/]+)/')
LINKED = re.compile(r"\bbloomlet_(\w+)")

# Words of the game: the reusable layers know none of them. The net layer
# knows the garden session's cipher and marker (wire facts), so "garden" is
# only banned in engine/.
GAME_WORDS = [
    r"plants?", r"flowers?", r"couples?", r"harvest\w*", r"fertili[sz]\w*", r"wedding\w*",
    r"marri\w*", r"partners?", r"mandrake\w*", r"\w*ServerManager", r"DZServerInfo",
    r"szGarden\w*", r"wGarden\w*", r"RestoreLogin", r"gacha\w*", r"secret\s*garden\w*",
]
ENGINE_ONLY_WORDS = [r"\w*garden\w*", r"\w*login\w*", r"relay\w*", r"vip"]


def module_of(path):
    parts = path.relative_to(ROOT).parts
    if parts[0] == "apps":
        return "apps"
    return parts[0]


def sources(folder):
    base = ROOT / folder
    if not base.is_dir():
        return []
    return sorted(p for p in base.rglob("*") if p.suffix in (".h", ".cpp") and p.is_file())


def check_includes(errors):
    for module in list(LEVEL) + ["services"]:
        for path in sources(module):
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                match = INCLUDE.match(line)
                if not match:
                    continue
                target = match.group(1)
                where = f"{path.relative_to(ROOT)}:{number}"
                if module == "services":
                    if target not in SERVICES_MAY_INCLUDE:
                        errors.append(f"{where}: services may not include {target}/")
                    continue
                if target == module or target not in LEVEL and target != "services":
                    continue
                if target == "services":
                    if module == "apps":
                        continue
                    errors.append(f"{where}: {module}/ includes services/")
                elif LEVEL[target] > LEVEL[module]:
                    errors.append(f"{where}: {module}/ includes {target}/, a layer above it")
                elif LEVEL[target] == LEVEL[module]:
                    errors.append(f"{where}: {module}/ includes {target}/ of the same floor")


def check_links(errors):
    for module, level in LEVEL.items():
        cmake = ROOT / module / "CMakeLists.txt"
        if module == "apps" or not cmake.is_file():
            continue
        text = re.sub(r"#.*", "", cmake.read_text(errors="replace"))
        for target in LINKED.findall(text):
            if target != module and target in LEVEL and LEVEL[target] >= level:
                errors.append(f"{cmake.relative_to(ROOT)}: bloomlet_{module} links "
                              f"bloomlet_{target}, " + ("a layer above it" if LEVEL[target] > level
                                                        else "of the same floor"))


def check_words(errors):
    for module, words in (("engine", GAME_WORDS + ENGINE_ONLY_WORDS), ("net", GAME_WORDS)):
        pattern = re.compile(r"\b(" + "|".join(words) + r")\b", re.IGNORECASE)
        for path in sources(module) + [ROOT / module / "CMakeLists.txt"]:
            if not path.is_file():
                continue
            for number, line in enumerate(path.read_text(errors="replace").splitlines(), 1):
                found = pattern.search(line)
                if found:
                    errors.append(f"{path.relative_to(ROOT)}:{number}: game word "
                                  f"\"{found.group(1)}\" in {module}/")


def main():
    errors = []
    check_includes(errors)
    check_links(errors)
    check_words(errors)
    for error in errors:
        print(error)
    if errors:
        print(f"layer check: {len(errors)} problems")
        return 1
    print("layer check: clean")
    return 0


if __name__ == "__main__":
    sys.exit(main())
