#pragma once
// The tutorial overlays: each overlay's scene file and its six aspect-ratio layout files, as
// registered with the asset manager.

#include <string>

class AssetManager;

class TutorialRegistry
{
public:
    static const int OVERLAY_COUNT = 44;
    static const char* const OVERLAYS[OVERLAY_COUNT];
    static const char* const BASE_FOLDER;

    // Every overlay in order: its scene, then its layouts.
    static void AddTutorials(AssetManager& assets);
    // The six layouts of one overlay, in suffix order.
    static void AddTutorialLayouts(AssetManager& assets, const std::string& base, const std::string& name);

    static std::string SceneFile(const std::string& base, const std::string& name);
    static std::string LayoutId(const std::string& name, const char* suffix);
    static std::string LayoutFile(const std::string& base, const std::string& name, const char* suffix);
};
