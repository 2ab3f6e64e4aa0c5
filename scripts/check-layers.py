#!/usr/bin/env python3
"""Checks that every #include in src/ points down the layers listed in docs/architecture.md.

The "## Layers" section numbers the layers from the bottom up; each item names its folders
as `src/...`. A file belongs to the longest listed folder that holds it. It may include its
own folder and the folders of lower layers, never a folder of its own layer or of a higher
one. Exits 1 and lists the offending includes when any points elsewhere."""

import pathlib
import re
import sys

ROOT = pathlib.Path(sys.argv[1] if len(sys.argv) > 1 else pathlib.Path(__file__).parent.parent)


def read_layers():
    text = (ROOT / "docs/architecture.md").read_text(encoding="utf-8")
    section = text.split("## Layers", 1)[1].split("\n## ", 1)[0]
    layers = {}
    number = None
    for line in section.splitlines():
        item = re.match(r"(\d+)\. ", line)
        if item:
            number = int(item.group(1))
        elif not line.startswith(" "):
            number = None
        if number is not None:
            for folder in re.findall(r"`src/([\w/]+)`", line):
                layers[folder.rstrip("/")] = number
    return layers


def folder_of(path, layers):
    parts = path.split("/")
    for n in range(len(parts) - 1, 0, -1):
        folder = "/".join(parts[:n])
        if folder in layers:
            return folder
    return None


def main():
    layers = read_layers()
    if not layers:
        print("check-layers: no layers found in docs/architecture.md")
        return 1
    faults = []
    for source in sorted((ROOT / "src").rglob("*")):
        if source.suffix not in (".h", ".cpp"):
            continue
        rel = source.relative_to(ROOT / "src").as_posix()
        own = folder_of(rel, layers)
        if own is None:
            faults.append(f"src/{rel}: its folder is in no layer")
            continue
        for number, line in enumerate(source.read_text(errors="replace").splitlines(), 1):
            include = re.match(r'\s*#\s*include\s+"([^"]+)"', line)
            if not include or not (ROOT / "src" / include.group(1)).is_file():
                continue
            target = folder_of(include.group(1), layers)
            if target is None or target == own or layers[target] < layers[own]:
                continue
            faults.append(f"src/{rel}:{number}: {own} (layer {layers[own]}) includes "
                          f"{include.group(1)} of {target} (layer {layers[target]})")
    for fault in faults:
        print(fault)
    return 1 if faults else 0


if __name__ == "__main__":
    sys.exit(main())
