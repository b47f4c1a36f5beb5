#pragma once
// Reads the per-file texture properties ("res/textures.xml") into the texture manager: group,
// mipmaps, conversions, whether the picture may be scaled down and whether it is opaque.

class CTextureManager;

class CTexturePropertiesLoader
{
public:
    // Always true: a missing or malformed file leaves the properties as they were (logged).
    static bool LoadTextureProperties(CTextureManager* manager, const char* path);
};
