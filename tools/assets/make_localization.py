#!/usr/bin/python3
"""Writes the localization tables of the bundle (res/localization/mobile*.csv) from the texts
below: one record "key","text" per line, with backslashes and double quotes escaped by a
backslash as the engine's reader expects. Placeholders are names in braces.

Run from the repository root: python3 tools/assets/make_localization.py
"""
import os

OUT = os.path.join("res", "localization")

# key -> text per table ending ("" is the base table, English).
TEXTS = {
    "": {
        "demo_title": "Grell",
        "demo_play": "Play",
        "demo_lives": "{n} lives",
        "demo_welcome": "Welcome, {name}!",
        "demo_score": "Score: {score}",
        "demo_language": "English",
        "hud_reloaded_textures": "Reloaded Textures and Atlases",
        "hud_changed_language": "Changed language",
        "loading_text": "Loading...",
    },
    "_de": {
        "demo_title": "Grell",
        "demo_play": "Spielen",
        "demo_lives": "{n} Leben",
        "demo_welcome": "Willkommen, {name}!",
        "demo_score": "Punkte: {score}",
        "demo_language": "Deutsch",
        "hud_reloaded_textures": "Texturen und Atlanten neu geladen",
        "hud_changed_language": "Sprache gewechselt",
        "loading_text": "Wird geladen...",
    },
    "_ru": {
        "demo_title": "Grell",
        "demo_play": "Играть",
        "demo_lives": "Жизни: {n}",
        "demo_welcome": "Привет, {name}!",
        "demo_score": "Очки: {score}",
        "demo_language": "Русский",
        "hud_reloaded_textures": "Текстуры и атласы загружены заново",
        "hud_changed_language": "Язык изменён",
        "loading_text": "Загрузка...",
    },
}


def escape(text):
    return "".join("\\" + c if c in '\\"' else c for c in text)


def main():
    os.makedirs(OUT, exist_ok=True)
    for ending, texts in TEXTS.items():
        with open(os.path.join(OUT, "mobile%s.csv" % ending), "w", encoding="utf-8", newline="\n") as out:
            for key, text in texts.items():
                out.write('"%s","%s"\n' % (escape(key), escape(text)))


if __name__ == "__main__":
    main()
