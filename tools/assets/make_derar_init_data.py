#!/usr/bin/python3
"""Writes the game-service data of the bundle from the level files, so that the levels have
one source:

- res/derar_init_data/levels.json: {"levels": [{"id": N, "level": <res/levels/levelN.json>}]},
  the level descriptions the game builds its levels from (the server may replace this file);
- res/derar_init_data/omniverse.json: the world the backend libraries read:
  "starlevel"     star thresholds of every level (growth rate in percent: 100 meets the
                  level's targets, more is collected beyond them);
  "episode"       the levels grouped into episodes of LEVELS_PER_EPISODE;
  "lock"          a star lock opening each next level once the level before has a star; the
                  levels of GATED_LEVELS sit behind an AND lock of that star lock and a
                  collaboration gate (friends' help or a purchase); the star locks of
                  BOOSTER_UNLOCKS also unlock a booster;
  "boosterIds"    the booster item types 6100 to 6109;
  "unlockedBoosterIds" the boosters usable without a lock: the extra moves the out-of-moves
                  offer sells on any level, before any star;
  "collaboration" containers 0 to 10 of three slots each.

Run from the repository root: python3 tools/assets/make_derar_init_data.py
"""
import json
import os
import re

LEVELS_DIR = os.path.join("res", "levels")
OUT_DIR = os.path.join("res", "derar_init_data")

LEVELS_PER_EPISODE = 10
# Where the map shows a collaboration lock (make_map_content.py): the first levels of episodes 2
# and 3.
GATED_LEVELS = [11, 21]
STAR_THRESHOLDS = [100, 125, 150]
BOOSTER_IDS = list(range(6100, 6110))
# The extra-moves booster: bought on any level's out-of-moves offer, so no lock keeps it.
UNLOCKED_BOOSTER_IDS = [6100]
# The booster a level's star unlocks, by level: the level dialog's boosters (whirlwind,
# chameleon, shovel) and the level's own panel (tractor, plus one, hunter) one every few levels,
# each before the level whose tutorial shows it; the clean grumpy before level 15, the first
# that suggests it and holds it in its panel.
BOOSTER_UNLOCKS = {2: 6105, 4: 6106, 7: 6109, 9: 6103, 12: 6107, 14: 6102, 22: 6108}
COLLABORATION_CONTAINERS = 11
COLLABORATION_SLOTS = 3
# A star lock takes the id of the level it reads: a level's new stars re-test only the lock of
# that id. Gate and AND locks stay clear of level ids; a shared id only re-tests a lock more.
GATE_LOCK_BASE = 2000
AND_LOCK_BASE = 3000


def level_ids():
    ids = []
    for name in os.listdir(LEVELS_DIR):
        match = re.fullmatch(r"level(\d+)\.json", name)
        if match:
            ids.append(int(match.group(1)))
    ids.sort()
    if ids != list(range(1, len(ids) + 1)):
        raise SystemExit("level files must be numbered 1 to N without gaps: %s" % ids)
    return ids


def read_level(level_id):
    with open(os.path.join(LEVELS_DIR, "level%d.json" % level_id), encoding="utf-8") as source:
        return json.load(source)


def omniverse(ids):
    starlevel = {str(i): STAR_THRESHOLDS for i in ids}
    episodes = {}
    for i in ids:
        episodes.setdefault(str((i - 1) // LEVELS_PER_EPISODE + 1), []).append({"starlevel": i})
    locks = {}
    for i in ids[1:]:
        gated = i in GATED_LEVELS
        opens = [] if gated else [{"starlevel": i}]
        if i - 1 in BOOSTER_UNLOCKS:
            opens.append({"booster": BOOSTER_UNLOCKS[i - 1]})
        star_lock = ["starlock", {"stars": 1}, [{"starlevel": i - 1}], opens]
        locks[str(i - 1)] = star_lock
        if gated:
            gate = (i - 1) // LEVELS_PER_EPISODE
            locks[str(GATE_LOCK_BASE + i)] = ["collaborationlock", {}, [{"collaboration": gate}]]
            locks[str(AND_LOCK_BASE + i)] = ["andlock", {},
                                            [{"lock": i - 1}, {"lock": GATE_LOCK_BASE + i}],
                                            [{"starlevel": i}]]
    return {
        "starlevel": starlevel,
        "episode": episodes,
        "lock": locks,
        "boosterIds": BOOSTER_IDS,
        "unlockedBoosterIds": UNLOCKED_BOOSTER_IDS,
        "collaboration": {str(c): COLLABORATION_SLOTS for c in range(COLLABORATION_CONTAINERS)},
    }


def compact(value):
    return json.dumps(value, separators=(", ", ": "))


def format_omniverse(world):
    """One member of each section per line."""
    sections = []
    for name, section in world.items():
        if isinstance(section, dict):
            members = ",\n".join("    %s: %s" % (json.dumps(key), compact(value)) for key, value in section.items())
            sections.append('  "%s": {\n%s\n  }' % (name, members))
        else:
            sections.append('  "%s": %s' % (name, compact(section)))
    return "{\n" + ",\n".join(sections) + "\n}\n"


def main():
    ids = level_ids()
    if set(UNLOCKED_BOOSTER_IDS) & set(BOOSTER_UNLOCKS.values()):
        raise SystemExit("a booster unlocked from the start has no lock to open: %s" % UNLOCKED_BOOSTER_IDS)
    if any(level not in ids[:-1] for level in BOOSTER_UNLOCKS):
        raise SystemExit("booster unlocks must sit on levels with a next level: %s" % sorted(BOOSTER_UNLOCKS))
    os.makedirs(OUT_DIR, exist_ok=True)
    with open(os.path.join(OUT_DIR, "omniverse.json"), "w", encoding="utf-8") as out:
        out.write(format_omniverse(omniverse(ids)))
    # One level per line: small, and a diff shows which level changed.
    lines = [json.dumps({"id": i, "level": read_level(i)}, separators=(",", ":")) for i in ids]
    with open(os.path.join(OUT_DIR, "levels.json"), "w", encoding="utf-8") as out:
        out.write('{"levels": [\n' + ",\n".join(lines) + "\n]}\n")


if __name__ == "__main__":
    main()
