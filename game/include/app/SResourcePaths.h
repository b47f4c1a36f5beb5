/*
 * Gathers relative, slash-separated paths under "res/" as compile-time constants, so callers read
 * them without making an object and a moved file is changed here.
 */
#pragma once
// The resource files the application loads while it starts.

struct SResourcePaths
{
    // The only path here without an ".xml" extension.
    static constexpr const char* TWEAK_DATA = "res/tweakdata.prop";
    // Shares the folder "res/sound/" with MUSIC, so renaming that folder means changing both.
    static constexpr const char* SOUNDS = "res/sound/sounds.xml";
    static constexpr const char* MUSIC = "res/sound/music.xml";
    static constexpr const char* PARTICLES = "res/particles/particles.xml";
    static constexpr const char* EFFECTS = "res/effects.xml";
    static constexpr const char* ANIMATIONS = "res/animations.xml";
    static constexpr const char* ATLASES = "res/atlases.xml";
    static constexpr const char* LANGUAGES = "res/languages.xml";
    static constexpr const char* FONTS = "res/fonts.xml";
    static constexpr const char* SHADERS = "res/shaders.xml";
    static constexpr const char* TEXTURES = "res/textures.xml";
};
