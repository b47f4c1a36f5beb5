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
        "socialrequest.requestLife.title": "Lives, please!",
        "socialrequest.requestLife.message": "Could you send me a life? I want to keep playing Grell.",
        "socialrequest.requestCollaboration.title": "Help me on!",
        "socialrequest.requestCollaboration.message": "I need your help to open the next part of the map.",
        "socialrequest.sendCollaboration.title": "Here is your help",
        "socialrequest.sendCollaboration.message": "I helped you open the next part of the map.",
        "socialrequest.giveLife.title": "A life for you",
        "socialrequest.giveLife.message": "Here is a life for you. Keep playing!",
        "socialrequest.giveBooster.title": "A booster for you",
        "socialrequest.giveBooster.message": "Here is a booster for your next level.",
        "switcher.endgame.title": "Out of moves!",
        "switcher.endgame.buy": "+5 moves",
        "switcher.endgame.offline": "Offline",
        "switcher.endgame.giveUp": "Give up",
        "switcher.goal.title": "Your goals",
        "switcher.moves": "Moves",
        "hud_number": "0",
        "booster.1.name": "Extra moves",
        "booster.1.description": "Five more moves when the moves run out.",
        "booster.2.name": "Plus one",
        "booster.2.description": "Adds one to a piece's bonus.",
        "booster.3.name": "Hunter",
        "booster.3.description": "Clears a row of the board.",
        "booster.4.name": "Tractor",
        "booster.4.description": "Removes every piece of one kind.",
        "booster.5.name": "Shovel",
        "booster.5.description": "Digs out one piece.",
        "booster.7.name": "Clean grumpy",
        "booster.7.description": "Cheers up the grumpy pieces.",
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
        "socialrequest.requestLife.title": "Leben, bitte!",
        "socialrequest.requestLife.message": "Schickst du mir ein Leben? Ich will weiter Grell spielen.",
        "socialrequest.requestCollaboration.title": "Hilf mir weiter!",
        "socialrequest.requestCollaboration.message": "Ich brauche deine Hilfe, um den nächsten Teil der Karte zu öffnen.",
        "socialrequest.sendCollaboration.title": "Hier ist deine Hilfe",
        "socialrequest.sendCollaboration.message": "Ich habe dir geholfen, den nächsten Teil der Karte zu öffnen.",
        "socialrequest.giveLife.title": "Ein Leben für dich",
        "socialrequest.giveLife.message": "Hier ist ein Leben für dich. Spiel weiter!",
        "socialrequest.giveBooster.title": "Ein Booster für dich",
        "socialrequest.giveBooster.message": "Hier ist ein Booster für dein nächstes Level.",
        "switcher.endgame.title": "Keine Züge mehr!",
        "switcher.endgame.buy": "+5 Züge",
        "switcher.endgame.offline": "Offline",
        "switcher.endgame.giveUp": "Aufgeben",
        "switcher.goal.title": "Deine Ziele",
        "switcher.moves": "Züge",
        "hud_number": "0",
        "booster.1.name": "Extra moves",
        "booster.1.description": "Five more moves when the moves run out.",
        "booster.2.name": "Plus one",
        "booster.2.description": "Adds one to a piece's bonus.",
        "booster.3.name": "Hunter",
        "booster.3.description": "Clears a row of the board.",
        "booster.4.name": "Tractor",
        "booster.4.description": "Removes every piece of one kind.",
        "booster.5.name": "Shovel",
        "booster.5.description": "Digs out one piece.",
        "booster.7.name": "Clean grumpy",
        "booster.7.description": "Cheers up the grumpy pieces.",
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
        "socialrequest.requestLife.title": "Жизнь, пожалуйста!",
        "socialrequest.requestLife.message": "Пришли мне жизнь? Хочу играть в Grell дальше.",
        "socialrequest.requestCollaboration.title": "Помоги мне!",
        "socialrequest.requestCollaboration.message": "Мне нужна твоя помощь, чтобы открыть следующую часть карты.",
        "socialrequest.sendCollaboration.title": "Вот твоя помощь",
        "socialrequest.sendCollaboration.message": "Я помог тебе открыть следующую часть карты.",
        "socialrequest.giveLife.title": "Жизнь для тебя",
        "socialrequest.giveLife.message": "Вот тебе жизнь. Играй дальше!",
        "socialrequest.giveBooster.title": "Бустер для тебя",
        "socialrequest.giveBooster.message": "Вот бустер для твоего следующего уровня.",
        "switcher.endgame.title": "Ходы закончились!",
        "switcher.endgame.buy": "+5 ходов",
        "switcher.endgame.offline": "Нет сети",
        "switcher.endgame.giveUp": "Сдаться",
        "switcher.goal.title": "Ваши цели",
        "switcher.moves": "Ходы",
        "hud_number": "0",
        "booster.1.name": "Extra moves",
        "booster.1.description": "Five more moves when the moves run out.",
        "booster.2.name": "Plus one",
        "booster.2.description": "Adds one to a piece's bonus.",
        "booster.3.name": "Hunter",
        "booster.3.description": "Clears a row of the board.",
        "booster.4.name": "Tractor",
        "booster.4.description": "Removes every piece of one kind.",
        "booster.5.name": "Shovel",
        "booster.5.description": "Digs out one piece.",
        "booster.7.name": "Clean grumpy",
        "booster.7.description": "Cheers up the grumpy pieces.",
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
