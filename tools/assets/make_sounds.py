#!/usr/bin/python3
"""Writes the bundle's sounds: one short WAV per effect id (sox; most 16-bit mono, the chain
plucks 8-bit, the passing sounds stereo; variants of one sound share a file), a few seconds of
music for each music id (sox, then lame: low-bitrate mono MP3), and the two tables
res/sound/sounds.xml and res/sound/music.xml. It also writes the WAV and MP3 fixtures of the
tests and the seeds of the two sound fuzz targets.

Run from the repository root with the system Python: /usr/bin/python3 tools/assets/make_sounds.py
"""
import os
import shutil
import struct
import subprocess
import tempfile
from xml.sax.saxutils import quoteattr

OUT = os.path.join("res", "sound")
RATE = "16000"

# file -> (sox synth and effect arguments, bits, channels)
EFFECT_FILES = {
    "click": (["synth", "0.05", "square", "1800", "fade", "0", "0.05", "0.04", "vol", "0.3"], 16, 1),
    "swap": (["synth", "0.25", "pinknoise", "band", "1200", "600", "fade", "q", "0.05", "0.25", "0.15"], 16, 1),
    "match4": (["synth", "0.4", "pluck", "C5", "pluck", "E5", "remix", "-", "fade", "0", "0.4", "0.2"], 16, 1),
    "match5": (["synth", "0.5", "pluck", "C5", "pluck", "G5", "remix", "-", "fade", "0", "0.5", "0.25"], 16, 1),
    "match_tl": (["synth", "0.4", "pluck", "D5", "pluck", "A5", "remix", "-", "fade", "0", "0.4", "0.2"], 16, 1),
    "plus_one": (["synth", "0.12", "sine", "1320", "fade", "0", "0.12", "0.06", "vol", "0.5"], 16, 1),
    "happy_apple": (["synth", "0.3", "sine", "600-900", "fade", "0", "0.3", "0.1", "vol", "0.5"], 16, 1),
    "happy_carrot": (["synth", "0.3", "sine", "500-800", "fade", "0", "0.3", "0.1", "vol", "0.5"], 16, 1),
    "happy_onion": (["synth", "0.3", "triangle", "450-700", "fade", "0", "0.3", "0.1", "vol", "0.5"], 16, 1),
    "happy_strawberry": (["synth", "0.3", "sine", "700-1000", "fade", "0", "0.3", "0.1", "vol", "0.5"], 16, 1),
    "happy_sun": (["synth", "0.3", "triangle", "800-1200", "fade", "0", "0.3", "0.1", "vol", "0.5"], 16, 1),
    "happy_rain": (["synth", "0.3", "sine", "400-650", "fade", "0", "0.3", "0.1", "vol", "0.5"], 16, 1),
    "grumpy_apple": (["synth", "0.3", "sawtooth", "300-200", "fade", "0", "0.3", "0.1", "vol", "0.3"], 16, 1),
    "grumpy_carrot": (["synth", "0.3", "sawtooth", "260-180", "fade", "0", "0.3", "0.1", "vol", "0.3"], 16, 1),
    "grumpy_transform": (["synth", "0.35", "square", "220-140", "fade", "0", "0.35", "0.1", "vol", "0.25"], 16, 1),
    "crack": (["synth", "0.15", "whitenoise", "highpass", "2000", "fade", "0", "0.15", "0.12", "vol", "0.5"], 16, 1),
    "egg_crack": (["synth", "0.12", "brownnoise", "highpass", "1500", "fade", "0", "0.12", "0.1"], 16, 1),
    "egg_hatch": (["synth", "0.35", "sine", "900-1500", "fade", "0", "0.35", "0.1", "vol", "0.5"], 16, 1),
    "hero_title": (["synth", "0.6", "pluck", "G4", "pluck", "D5", "remix", "-", "fade", "0", "0.6", "0.3"], 16, 1),
    "cart": (["synth", "0.6", "brownnoise", "lowpass", "400", "fade", "q", "0.1", "0.6", "0.3"], 16, 2),
    "hunter": (["synth", "0.3", "square", "200-600", "fade", "0", "0.3", "0.1", "vol", "0.25"], 16, 1),
    "level_complete": (["synth", "0.7", "pluck", "C5", "pluck", "E5", "remix", "-", "fade", "0", "0.7", "0.3"], 16, 1),
    "shovel": (["synth", "0.25", "pinknoise", "lowpass", "900", "fade", "0", "0.25", "0.2"], 16, 1),
    "racoon_defeated": (["synth", "0.5", "sawtooth", "400-120", "fade", "0", "0.5", "0.2", "vol", "0.3"], 16, 1),
    "racoon_win": (["synth", "0.4", "sawtooth", "150-300", "fade", "0", "0.4", "0.15", "vol", "0.3"], 16, 1),
    "chick_delight": (["synth", "0.25", "sine", "1400-2000", "fade", "0", "0.25", "0.1", "vol", "0.4"], 16, 1),
    "toot_explode": (["synth", "0.3", "brownnoise", "fade", "0", "0.3", "0.25", "vol", "0.7"], 16, 1),
    "toot_rush": (["synth", "0.3", "pinknoise", "bandpass", "800", "400", "fade", "q", "0.2", "0.3", "0.1"], 16, 1),
    "tractor": (["synth", "0.7", "sawtooth", "60", "lowpass", "300", "fade", "q", "0.2", "0.7", "0.3"], 16, 2),
    "whirlwind": (["synth", "0.6", "pinknoise", "bandpass", "1000", "500", "fade", "q", "0.2", "0.6", "0.3"], 16, 2),
    "whirlwind_small": (["synth", "0.4", "pinknoise", "bandpass", "2000", "600", "fade", "q", "0.1", "0.4", "0.2"],
                        16, 2),
    "chime": (["synth", "0.4", "sine", "1760", "fade", "0", "0.4", "0.3", "vol", "0.4"], 16, 1),
    "hum": (["synth", "0.5", "sine", "110", "vol", "0.3"], 16, 1),
}
for step, note in enumerate(["C4", "D4", "E4", "F4", "G4", "A4", "B4", "C5"], start=1):
    EFFECT_FILES["chain_%02d" % step] = (["synth", "0.15", "pluck", note, "fade", "0", "0.15", "0.1"], 8, 1)

# effect id -> file
EFFECTS = [
    ("Button_Clicked", "click"),
    ("Swap_Tuberky", "swap"),
    ("Match4", "match4"),
    ("Match5", "match5"),
    ("MatchTL", "match_tl"),
    ("Plus_One", "plus_one"),
]
EFFECTS += [("Match_Chain_%02d" % step, "chain_%02d" % step) for step in range(1, 9)]
for crop, file in [("Apple", "happy_apple"), ("Carrot", "happy_carrot"), ("Onion", "happy_onion"),
                   ("Stawberry", "happy_strawberry"), ("Sun", "happy_sun"), ("Rain", "happy_rain")]:
    EFFECTS += [("Tuberky_%s_Happy_%02d" % (crop, variant), file) for variant in range(1, 4)]
EFFECTS += [
    ("Tuberky_Apple_Grumpy", "grumpy_apple"),
    ("Tuberky_Carrot_Grumpy", "grumpy_carrot"),
    ("Tuberky_Transform_Grumpy", "grumpy_transform"),
    ("Alligator_Crack_01", "crack"),
    ("Alligator_Crack_02", "crack"),
    ("Alligator_Crack_03", "crack"),
    ("Egg_Crack_Chick", "egg_crack"),
    ("Egg_Hatch_Chick", "egg_hatch"),
    ("HeroModeTitle", "hero_title"),
    ("Heroes_Cart_Sequence", "cart"),
    ("Hunter_Booster", "hunter"),
    ("Level_Complete", "level_complete"),
    ("Shovel", "shovel"),
    ("Skulver_Racoon_Defeated", "racoon_defeated"),
    ("Skulver_Racoon_Win_01", "racoon_win"),
    ("Skulver_Racoon_Win_02", "racoon_win"),
    ("Skulver_Racoon_Win_03", "racoon_win"),
    ("TootChick_Delight_01", "chick_delight"),
    ("Toot_Explode_01", "toot_explode"),
    ("Toot_Explode_02", "toot_explode"),
    ("Toot_Explode_03", "toot_explode"),
    ("Toot_Rush_In_01", "toot_rush"),
    ("Toot_Rush_In_02", "toot_rush"),
    ("Toot_Rush_In_03", "toot_rush"),
    ("Tractor_Pass", "tractor"),
    ("Whirlwind", "whirlwind"),
    ("Whirlwind_Tuberkins", "whirlwind_small"),
    ("Chime", "chime"),
    ("Hum", "hum"),
]

# music id -> (file, notes of the tune, seconds per note, instrument)
MUSIC = [
    ("Map", "map", ["C4", "E4", "G4", "E4", "F4", "A4", "G4", "E4"], 0.45, "pluck"),
    ("InGame", "in_game", ["A3", "C4", "E4", "C4", "D4", "F4", "E4", "C4"], 0.4, "pluck"),
    ("Boss_InGame", "boss_in_game", ["D3", "F3", "D3", "G#3", "D3", "F3", "A3", "G#3"], 0.4, "pluck"),
    ("LevelFail", "level_fail", ["E4", "D#4", "D4", "C#4"], 0.7, "triangle"),
    ("LevelWon", "level_won", ["C4", "E4", "G4", "C5", "G4", "C5"], 0.45, "pluck"),
    ("HeroMode", "hero_mode", ["G4", "B4", "D5", "G5", "D5", "B4", "G4", "D5"], 0.3, "pluck"),
]

CORE_DATA = os.path.join("libs", "core", "tests", "data", "sound")
PLATFORM_DATA = os.path.join("platform", "tests", "data", "sound")
WAVE_CORPUS = os.path.join("libs", "core", "fuzz", "corpus", "wave_file")
MP3_CORPUS = os.path.join("platform", "fuzz", "corpus", "mp3_music")


def sox(args):
    # No dither (-D) and fixed random numbers (-R): the same script always writes the same
    # bytes. Only errors are shown (-V1).
    subprocess.run(["sox", "-D", "-R", "-V1"] + args, check=True)


def make_wave(path, synth, bits, channels, rate=RATE):
    sox(["-n", "-r", rate, "-b", str(bits), "-c", str(channels), "-e",
         "unsigned-integer" if bits == 8 else "signed-integer", path] + synth)


def make_mp3(wave, path, kbps):
    # At these rates a frame has room for the encoder's header, whose frame count lets the
    # game tell a file cut short; lower bitrates leave it out.
    subprocess.run(["lame", "--quiet", "-m", "m", "-b", str(kbps), "--noreplaygain", wave, path], check=True)


def make_tune(path, notes, seconds, instrument, work):
    parts = []
    for i, note in enumerate(notes):
        part = os.path.join(work, "note%02d.wav" % i)
        sox(["-n", "-r", RATE, "-b", "16", "-c", "1", part, "synth", str(seconds), instrument, note, "fade", "0",
             str(seconds), str(seconds * 0.6), "vol", "0.6"])
        parts.append(part)
    tune = os.path.join(work, "tune.wav")
    sox(parts + [tune])
    make_mp3(tune, path, 40)


def write_table(path, entries, comment):
    with open(path, "w") as out:
        out.write('<?xml version="1.0" encoding="utf-8"?>\n')
        out.write("<!-- %s Written by tools/assets/make_sounds.py. -->\n" % comment)
        out.write("<Sounds>\n")
        for name, filename in entries:
            out.write("\t<Sound name=%s filename=%s/>\n" % (quoteattr(name), quoteattr(filename)))
        out.write("</Sounds>\n")


def make_bundle(work):
    if os.path.isdir(OUT):
        shutil.rmtree(OUT)
    os.makedirs(os.path.join(OUT, "music"))
    for file, (synth, bits, channels) in sorted(EFFECT_FILES.items()):
        make_wave(os.path.join(OUT, file + ".wav"), synth, bits, channels)
    write_table(os.path.join(OUT, "sounds.xml"), [(name, "res/sound/%s.wav" % file) for name, file in EFFECTS],
                "Sound effects by id; variants of a sound may share a file.")
    for name, file, notes, seconds, instrument in MUSIC:
        make_tune(os.path.join(OUT, "music", file + ".mp3"), notes, seconds, instrument, work)
    write_table(os.path.join(OUT, "music.xml"), [(name, "res/sound/music/%s.mp3" % file)
                                                  for name, file, _, _, _ in MUSIC], "Music by id.")


def make_fixtures(work):
    for folder in (CORE_DATA, PLATFORM_DATA, WAVE_CORPUS, MP3_CORPUS):
        os.makedirs(folder, exist_ok=True)
    tone = ["synth", "0.1", "sine", "440"]
    make_wave(os.path.join(CORE_DATA, "mono16.wav"), tone, 16, 1, "8000")
    make_wave(os.path.join(CORE_DATA, "mono8.wav"), tone, 8, 1, "8000")
    make_wave(os.path.join(CORE_DATA, "stereo16.wav"), tone, 16, 2, "8000")
    # Formats an effect does not take.
    make_wave(os.path.join(CORE_DATA, "mono24.wav"), tone, 24, 1, "8000")
    make_wave(os.path.join(CORE_DATA, "quad16.wav"), tone, 16, 4, "8000")
    # Coded 8-bit samples, which read as PCM would be noise.
    for coding in ("u-law", "a-law"):
        sox(["-n", "-r", "8000", "-b", "8", "-c", "1", "-e", coding,
             os.path.join(CORE_DATA, coding.replace("-", "") + "8.wav")] + tone)

    # Effects for the sound manager: long enough to be still playing while a test looks.
    make_wave(os.path.join(PLATFORM_DATA, "long.wav"), ["synth", "3", "sine", "440", "vol", "0.1"], 16, 1, "8000")
    make_wave(os.path.join(PLATFORM_DATA, "short.wav"), ["synth", "0.05", "sine", "880"], 8, 1, "8000")
    # Music: a short tune for play counts and a longer one that is still playing when looked at.
    short_tune = os.path.join(work, "short_tune.wav")
    sox(["-n", "-r", "8000", "-b", "16", "-c", "1", short_tune, "synth", "0.3", "sine", "330", "vol", "0.3"])
    make_mp3(short_tune, os.path.join(PLATFORM_DATA, "short.mp3"), 32)
    long_tune = os.path.join(work, "long_tune.wav")
    sox(["-n", "-r", "8000", "-b", "16", "-c", "1", long_tune, "synth", "3", "sine", "330", "vol", "0.3"])
    make_mp3(long_tune, os.path.join(PLATFORM_DATA, "long.mp3"), 32)

    for name in ("mono16.wav", "mono8.wav", "stereo16.wav", "mono24.wav", "ulaw8.wav", "alaw8.wav"):
        shutil.copy(os.path.join(CORE_DATA, name), os.path.join(WAVE_CORPUS, name))
    with open(os.path.join(CORE_DATA, "mono16.wav"), "rb") as source:
        wave = source.read()
    # An odd-sized chunk and its pad byte before the format and the data.
    odd = b"LIST" + struct.pack("<I", 3) + b"abc\0"
    with open(os.path.join(WAVE_CORPUS, "odd_chunk.wav"), "wb") as out:
        out.write(b"RIFF" + struct.pack("<I", len(wave) - 8 + len(odd)) + b"WAVE" + odd + wave[12:])
    shutil.copy(os.path.join(PLATFORM_DATA, "short.mp3"), os.path.join(MP3_CORPUS, "short.mp3"))
    with open(os.path.join(PLATFORM_DATA, "short.mp3"), "rb") as source:
        mp3 = source.read()
    with open(os.path.join(MP3_CORPUS, "cut.mp3"), "wb") as out:
        out.write(mp3[: len(mp3) // 2])
    with open(os.path.join(MP3_CORPUS, "header_only.mp3"), "wb") as out:
        out.write(mp3[:4])
    # The encoder's header counts one frame where seven follow: libmpg123 then trims a freshly
    # opened stream to another length than a rewound one.
    miscounted = bytearray(mp3)
    frames = miscounted.find(b"Info") + 8
    miscounted[frames:frames + 4] = (1).to_bytes(4, "big")
    with open(os.path.join(MP3_CORPUS, "tag_miscounts_frames.mp3"), "wb") as out:
        out.write(miscounted)
    # One frame's header turned into another layer's (a 384-sample frame among 576-sample ones),
    # with the header counting one frame and with its own count: libmpg123 yields another length
    # from a fresh stream than from one it has read before, shorter in one, longer in the other.
    frame_bytes = 288
    for name, count, frame in (("tag_one_frame_other_layer.mp3", 1, 5), ("other_layer_reads_longer.mp3", 7, 2)):
        mixed = bytearray(mp3)
        mixed[frames:frames + 4] = count.to_bytes(4, "big")
        assert mixed[frame * frame_bytes] == 0xFF and mixed[frame * frame_bytes + 1] == 0xE3
        mixed[frame * frame_bytes + 1] = 0xE7
        with open(os.path.join(MP3_CORPUS, name), "wb") as out:
            out.write(mixed)


def main():
    with tempfile.TemporaryDirectory() as work:
        make_bundle(work)
        make_fixtures(work)


if __name__ == "__main__":
    main()
