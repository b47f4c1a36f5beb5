#!/usr/bin/env python3
"""Writes the seed inputs of the store-files fuzzer: honest delivered-purchases, store-state,
kept-purchases and open-payments files, and a few that lie about their sizes; then the JSON
files of the pending receipts, the product list and the currency balances."""
import json
import os
import struct

HERE = os.path.dirname(os.path.abspath(__file__))
OUT = os.path.join(HERE, "..", "..", "game", "fuzz", "corpus", "store_files")


def i32(value):
    return struct.pack("<i", value)


def text(value):
    data = value.encode() + b"\0"
    return i32(len(data)) + data


def main():
    os.makedirs(OUT, exist_ok=True)
    gold = "com.quorbix.iap.gorvanetovek.gold.small"
    receipt = "eyJwcm9kdWN0IjoiZ29sZCJ9"
    seeds = {
        "purchases_one.dat": i32(1) + i32(1) + text("p") + text("r"),
        "purchases_two.dat": i32(1) + i32(2) + text(gold) + text(receipt) + text(gold) + text("b3RoZXI="),
        "purchases_version2.dat": i32(2) + i32(1) + text("p") + text("r"),
        "purchases_past_end.dat": i32(1) + i32(1) + i32(4000) + b"p\0",
        "purchases_no_nul.dat": i32(1) + i32(1) + i32(2) + b"pr" + text("r"),
        "storestate_one.dat": i32(1) + i32(1) + b"p",
        "storestate_negative.dat": i32(1) + i32(-7),
        "storestate_short.dat": i32(1) + i32(9) + b"gold",
        "kept_one.dat": i32(1) + i32(1) + text(gold) + text(receipt) + i32(18) + text("local-00ff"),
        "kept_negative_length.dat": i32(1) + i32(1) + text(gold) + text(receipt) + i32(-1) + text("t"),
        "payments_open.dat": i32(1) + i32(1) + text(gold) + text("") + text("") + i32(0),
        "payments_answered.dat": i32(1) + i32(1) + text(gold) + text("local-01") + text(receipt) + i32(18),
        "huge_count.dat": i32(1) + i32(0x7fffffff) + text("p"),
    }
    app_store = {"ProductPackageId": 5125, "productId": gold, "PriceCents": 499, "Currency": "USD",
                 "Receipt": receipt, "TransactionId": "local-1", "Placement": "shop", "StoreBackEnd": 0}
    google = {"ProductPackageId": 5126, "productId": "q", "Receipt": "r", "Signature": "s", "TransactionId": "t",
              "Placement": "map", "StoreBackEnd": 1}
    amazon = {"ProductPackageId": 5127, "productId": "p", "PurchaseToken": "tok", "AmazonUserId": "u",
              "TransactionId": "t", "Placement": "unknown", "StoreBackEnd": 2}
    booster = {"productPackageType": 5024, "hardCurrencyPrice": 0, "softCurrencyPrice": 50000,
               "listHardCurrencyPrice": 0, "listSoftCurrencyPrice": 50000, "products": [{"itemType": 6104}]}
    odd = dict(booster, products=[{"itemType": 6104}, {"itemType": "x"}])
    currency = {"fileVersion": 1, "hardCurrencyAmount": 7, "softCurrencyAmount": 300, "softCurrencyOfflineDelta": -580}
    texts = {
        "pending_empty.dat": {},
        "pending_two.dat": [app_store, google],
        "pending_single.dat": amazon,
        # Backends this build has no store for, between known ones.
        "pending_unknown_backend.dat": [dict(app_store, StoreBackEnd=4), google, dict(amazon, StoreBackEnd=-5)],
        "products_one.dat": [odd],
        "products_dropped.dat": [booster, {"productPackageType": 7}],
        "currency_v1.dat": currency,
        "currency_v2.dat": {"fileVersion": 2, "hardCurrencyAmount": 7},
    }
    for name, value in texts.items():
        seeds[name] = json.dumps(value, separators=(",", ":")).encode()
    for name, data in seeds.items():
        with open(os.path.join(OUT, name), "wb") as out:
            out.write(data)


if __name__ == "__main__":
    main()
