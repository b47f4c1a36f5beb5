#!/usr/bin/python3
"""Writes the seeds of the game-level fuzz target: boards of every cell kind, with and without
a steal creature, followed by swaps and booster uses.

Run from the repository root: python3 tools/assets/make_game_level_fuzz_seeds.py
"""
import os
import random

OUT = os.path.join("game", "fuzz", "corpus", "game_level")


def seed(name, rng, settings, kinds, actions):
    cells = bytes(rng.choice(kinds) for _ in range(64))
    moves = bytearray()
    for _ in range(actions):
        if rng.random() < 0.3:
            # A booster: 4 in the first byte, an id 0 to 8, a tile (some off the board).
            moves += bytes([4, rng.randrange(9), rng.randrange(256)])
        else:
            moves += bytes([1, rng.randrange(64), rng.randrange(4)])
    with open(os.path.join(OUT, name), "wb") as file:
        file.write(bytes([rng.randrange(256), settings]) + cells + bytes(moves))


def main():
    os.makedirs(OUT, exist_ok=True)
    rng = random.Random(7)
    crops = [2, 3, 4, 5, 6, 7]
    seed("crops", rng, 0x0E, crops, 12)
    seed("steals", rng, 0x0F, crops + [8], 16)
    seed("chameleons_and_founts", rng, 0x0C, crops + [9, 10], 16)
    seed("eggs_locks_sprouts", rng, 0x0A, crops + [8, 11, 13], 16)
    seed("grumpy_and_fount_water", rng, 0x09, crops + [12, 15], 16)
    seed("everything", rng, 0x0F, list(range(16)), 30)
    seed("boosters_only", rng, 0x07, crops, 0)
    with open(os.path.join(OUT, "boosters_only"), "ab") as file:
        for booster in range(9):
            file.write(bytes([0, booster, 44]))
            file.write(bytes([0, booster, 255]))


if __name__ == "__main__":
    main()
