#!/usr/bin/env python3
"""Seed corpora for the fuzz targets from the sample discs and the test fixtures.

Usage: make-seeds.py MANIFEST DISCS REPO OUT

MANIFEST is build-fuzz/fuzz/seeds.txt (one line per target: its name, then its SEEDS entries,
see fuzz/CMakeLists.txt). Each seed lands in OUT/<target>/. A part longer than MAX_PART bytes
is cut (MAX_JOINED_PART for the parts of a joined seed): the readers must cope with a cut file
anyway, and short inputs keep the search fast.
"""
import glob
import hashlib
import os
import struct
import sys
import zlib

SEPARATOR = b"#QMPART#"
MAX_PART = 64 * 1024
MAX_JOINED_PART = 12 * 1024  # formats of several files: short inputs keep the search fast
MAX_RECORDS = 40


def resolve(entry, discs, repo):
    if entry.startswith("disc1/") or entry.startswith("disc2/"):
        disc, rest = entry.split("/", 1)
        return sorted(glob.glob(os.path.join(discs, disc, "info_dat", rest)))
    return sorted(glob.glob(os.path.join(repo, entry)))


def store_entries(base):
    with open(base + ".idx", "rb") as f:
        index = f.read()
    with open(base + ".dat", "rb") as f:
        data = f.read()
    count = struct.unpack(">I", index[4:8])[0]
    for i in range(count):
        key, offset, size, packed = struct.unpack(">iIII", index[8 + 16 * i: 24 + 16 * i])
        yield zlib.decompress(data[offset:offset + packed]), data


def from_store(entry, discs, repo, pick):
    """What `pick(record, data file)` makes of the store's records, up to MAX_RECORDS."""
    base = resolve(entry + ".idx", discs, repo)
    out = []
    if base:
        for record, data in store_entries(base[0][:-4]):
            out.extend(pick(record, data))
            if len(out) >= MAX_RECORDS:
                break
    return out


def picture_components(record, data):
    for at in (88, 100, 112, 124):
        offset, size, packed = struct.unpack(">III", record[at:at + 12])
        if packed and offset + packed <= len(data):
            yield zlib.decompress(data[offset:offset + packed])


def joined(entry, discs, repo):
    parts = []
    for piece in entry.split("+"):
        if piece.startswith("lit:"):
            parts.append(piece[4:].encode("latin-1"))
            continue
        files = resolve(piece, discs, repo)
        if not files:
            return []
        with open(files[0], "rb") as f:
            parts.append(f.read(MAX_JOINED_PART))
    return [SEPARATOR.join(parts)]


def seeds_of(entry, discs, repo):
    entry = entry.replace("\\ ", " ")
    if entry.startswith("records:"):
        return from_store(entry[8:], discs, repo, lambda record, data: [record])
    if entry.startswith("components:"):
        return from_store(entry[11:], discs, repo, picture_components)
    if "+" in entry:
        return joined(entry, discs, repo)
    out = []
    for path in resolve(entry, discs, repo):
        if os.path.isfile(path):
            with open(path, "rb") as f:
                out.append(f.read(MAX_PART))
    return out


def main():
    manifest, discs, repo, out = sys.argv[1:5]
    for line in open(manifest):
        words = line.replace("\\ ", "\0").split()
        if not words:
            continue
        target, entries = words[0], [w.replace("\0", " ") for w in words[1:]]
        folder = os.path.join(out, target)
        os.makedirs(folder, exist_ok=True)
        count = 0
        for entry in entries:
            for seed in seeds_of(entry, discs, repo):
                name = hashlib.sha1(seed).hexdigest()
                with open(os.path.join(folder, name), "wb") as f:
                    f.write(seed)
                count += 1
        print(f"{target}: {count} seeds")


if __name__ == "__main__":
    main()
