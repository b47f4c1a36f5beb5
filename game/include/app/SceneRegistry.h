#pragma once
// The game's scene ids and the files behind them, registered with the asset manager while the
// application loads: scenes of board objects, effects and templates by file, and the screens
// and dialogs with their layout files.

#include <string>

class AssetManager;

class SceneRegistry
{
public:
    // Entries with a scene file only, and with a scene and a layout file.
    static constexpr int SCENE_ENTRY_COUNT = 64;
    static constexpr int SCENE_AND_LAYOUT_ENTRY_COUNT = 45;
    // The board pieces' pictures by the movie clip ids of the entity files (a clip the scene
    // entries name already is not repeated).
    static constexpr int MOVIE_CLIP_ENTRY_COUNT = 33;
    static constexpr int ENTRY_COUNT = SCENE_ENTRY_COUNT + SCENE_AND_LAYOUT_ENTRY_COUNT + MOVIE_CLIP_ENTRY_COUNT;

    struct SSceneEntry
    {
        const char* id;
        const char* file;
    };
    struct SSceneAndLayoutEntry
    {
        const char* id;
        // "res/scenes/" + stem + ".xml" and + "_layout.xml".
        const char* stem;
    };

    static const SSceneEntry SCENE_ENTRIES[SCENE_ENTRY_COUNT];
    static const SSceneAndLayoutEntry SCENE_AND_LAYOUT_ENTRIES[SCENE_AND_LAYOUT_ENTRY_COUNT];
    static const SSceneEntry MOVIE_CLIP_ENTRIES[MOVIE_CLIP_ENTRY_COUNT];

    // Every entry, in table order: scene-only entries, scenes with layouts, movie clips.
    static void Register(AssetManager& manager);
    // The scene file of an id ("res/scenes/…"), empty for an id of no entry.
    static std::string GetSceneFile(const char* id);
};
