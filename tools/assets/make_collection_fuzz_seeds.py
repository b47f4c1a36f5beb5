#!/usr/bin/env python3
"""Writes the seed inputs of the collection-queues fuzzer: the three queue files and
"appointments.dat" as the game writes them, and a few malformed ones."""
import os

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "game", "fuzz", "corpus", "collection_queues")

SEEDS = {
    "collectibles.dat": '{"collectibles_root":[{"collectibles":[2,3,3],"levelId":7,"placement":"level"}]}',
    "completed.dat": '{"collections_root":[{"collectionItemType":4},{"collectionItemType":5}]}',
    "redeem.dat": '{"collections_root":[{"placement":"map","dto":{"collectionItemType":4}}]}',
    "delivered.dat": "{}",
    "appointments.dat": '{"localState":[{"itemTypeId":6150,"amount":2,"appointmentTime":0,"avail":2},'
                        '{"itemTypeId":6155,"amount":0,"appointmentTime":1700000000,"avail":1}]}',
    "wiped.dat": '{"localState": []}',
    "root_not_array.dat": '{"collections_root":5,"collectibles_root":{"a":1},"localState":"x"}',
    "redeem_without_dto.dat": '{"collections_root":[{"placement":"map"}]}',
    "truncated.dat": '{"collectibles_root":[{"collectibles":[1,',
    "format_text.dat": '{"collections_root":[{"placement":"%s%n%x","dto":{"collectionItemType":1}}]}',
}


def main():
    os.makedirs(OUT, exist_ok=True)
    for name, text in SEEDS.items():
        with open(os.path.join(OUT, name), "w", encoding="utf-8", newline="") as out:
            out.write(text)


if __name__ == "__main__":
    main()
