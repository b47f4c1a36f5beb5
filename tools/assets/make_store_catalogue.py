#!/usr/bin/python3
"""Writes the local store's catalogue (res/store_catalogue.json): the five gold-bar packs the
game sells for real money, with the title, description, price and price text a platform store
would return for them. Prices are US dollars.

Run from the repository root: python3 tools/assets/make_store_catalogue.py
"""
import json
import os

OUT = os.path.join("res", "store_catalogue.json")

PREFIX = "com.quorbix.iap.gorvanetovek.gold."

# (id suffix, title, price in dollars). How many bars a pack credits is the backend's to say,
# so the texts name no amount.
PACKS = [
    ("extra.small", "Pouch of Gold Bars", 0.99),
    ("small", "Bag of Gold Bars", 4.99),
    ("medium", "Sack of Gold Bars", 9.99),
    ("large", "Chest of Gold Bars", 19.99),
    ("extra.large", "Vault of Gold Bars", 49.99),
]


def main():
    products = []
    for suffix, title, price in PACKS:
        products.append({
            "id": PREFIX + suffix,
            "title": title,
            "description": "Gold bars to spend on boosters and lives.",
            "price": price,
            "priceText": "$%.2f" % price,
            "currencyCode": "USD",
        })
    with open(OUT, "w", encoding="utf-8") as out:
        json.dump({"products": products}, out, indent=2)
        out.write("\n")


if __name__ == "__main__":
    main()
