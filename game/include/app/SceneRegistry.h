#pragma once
// The game's scene ids and the files behind them, registered with the asset manager while the
// application loads: scenes of board objects, effects and templates by file, and the screens
// and dialogs with their layout files.

class AssetManager;

class SceneRegistry
{
public:
    // Entries with a scene file only, and with a scene and a layout file.
    static constexpr int SCENE_ENTRY_COUNT = 64;
    static constexpr int SCENE_AND_LAYOUT_ENTRY_COUNT = 45;
    static constexpr int ENTRY_COUNT = SCENE_ENTRY_COUNT + SCENE_AND_LAYOUT_ENTRY_COUNT;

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

    // Every entry, in table order, scene-only entries first.
    static void Register(AssetManager& manager);
};
