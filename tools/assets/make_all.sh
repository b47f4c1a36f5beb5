#!/bin/sh
# Rebuilds the whole bundle (res/) from the asset scripts, with Debian's Python.
#   --fixtures  also the tests' pictures and the fuzzers' seeds, after the bundle, since some
#               seeds are copies of bundle files
#   --twice     then runs the same scripts again and fails if any file they wrote changed:
#               every script must give the same bytes from the same sources
#   --check     rebuilds the bundle in a copy of tools/assets/ and res/ and fails naming every file
#               that differs from the bundle here: a script changed without its files, or a
#               file edited by hand, is found before the next rebuild undoes it
# Run from anywhere; it works from the repository's root.
set -eu
cd "$(dirname "$0")/../.."
PYTHON=/usr/bin/python3

# In order where it matters: the game-service data copies the level files the map script writes,
# and the texture properties read every picture.
BUNDLE="make_animations make_board_content make_board_effects make_booster_icons make_buy_dialogs
make_demo_scene make_fonts make_game_over_dialogs make_level_dialogs
make_level_screen_content make_loading_screen make_localization make_main_menu make_map_content
make_messages_view make_particle_textures make_root_bars make_social_dialogs make_sounds
make_store_catalogue make_tutorial_overlays make_ui_atlas make_derar_init_data make_texture_properties"
FIXTURES="make_assetkit_scene make_collection_fuzz_seeds make_compressed_seeds make_font_fuzz_seeds
make_game_level_fuzz_seeds make_image_fixtures make_layer_swatches make_layout_fuzz_seeds
make_model_fuzz_seeds make_picture_fuzz_seeds make_scene_fuzz_seeds make_store_fuzz_seeds
make_texture_fixtures make_texture_image_seeds"

scripts="$BUNDLE"
twice=0
check=0
for option in "$@"; do
    case "$option" in
    --fixtures) scripts="$BUNDLE $FIXTURES" ;;
    --twice) twice=1 ;;
    --check) check=1 ;;
    *)
        echo "make_all.sh: unknown option $option (--fixtures, --twice, --check)" >&2
        exit 2
        ;;
    esac
done

run_all() {
    for script in $scripts; do
        if ! "$PYTHON" "tools/assets/$script.py" >/dev/null; then
            echo "make_all.sh: tools/assets/$script.py failed" >&2
            exit 1
        fi
    done
}

# Every file under the folders the scripts write, with its checksum.
fingerprint() {
    find res game/tests/data libs/core/tests/data libs/core/fuzz/corpus -type f -print0 2>/dev/null |
        sort -z | xargs -0 sha256sum
}

if [ "$check" = 1 ]; then
    copy=$(mktemp -d)
    trap 'rm -rf "$copy"' EXIT
    # The bundle's scripts read only their own folder and res/; Python's caches, which other
    # tests may be writing meanwhile, stay behind.
    tar -cf - --exclude=__pycache__ tools/assets res | tar -xf - -C "$copy"
    (cd "$copy" && scripts="$BUNDLE" && run_all)
    if ! diff -rq res "$copy/res" >&2; then
        echo "make_all.sh: the bundle differs from what its scripts make (files above);" \
            "run tools/assets/make_all.sh and commit what it writes" >&2
        exit 1
    fi
    echo "make_all.sh: the bundle is what its scripts make"
    exit 0
fi

run_all
if [ "$twice" = 1 ]; then
    first=$(mktemp)
    second=$(mktemp)
    fingerprint >"$first"
    run_all
    fingerprint >"$second"
    if ! diff "$first" "$second" >&2; then
        echo "make_all.sh: the second run changed the files above" >&2
        rm -f "$first" "$second"
        exit 1
    fi
    rm -f "$first" "$second"
    echo "make_all.sh: the second run wrote the same bytes"
fi
