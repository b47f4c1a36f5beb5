#!/usr/bin/env python3
"""Writes the seed inputs of the compressed-container fuzzer: the uncompressed size in ASCII
decimal, a colon, then a zlib stream; a few honest containers and a few that lie."""
import os
import zlib

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "libs", "core", "fuzz", "corpus", "compressed")


def container(declared, payload):
    return str(declared).encode() + b":" + zlib.compress(payload, 9)


def main():
    os.makedirs(OUT, exist_ok=True)
    text = b"<scene><object id=\"logo\"/></scene>\n" * 8
    seeds = {
        "exact.bin": container(len(text), text),
        "declares_more.bin": container(len(text) + 100, text),
        "declares_less.bin": container(len(text) - 10, text),
        "empty.bin": container(0, b""),
        "truncated.bin": container(len(text), text)[:20],
        "huge_declaration.bin": container(999999999999999, b"x"),
    }
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as f:
            f.write(data)


if __name__ == "__main__":
    main()
