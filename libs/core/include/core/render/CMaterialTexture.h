#pragma once
// One texture of a material with the name it was loaded by and how it is sampled.

#include "core/base/SP.h"
#include "core/strings/CStringId.h"
#include "core/texture/CTextureFilters.h"

class CTexture;

class CMaterialTexture
{
public:
    SP<CTexture> texture;
    // The id of the texture's file name.
    CStringId name;
    CTextureFilters filters;
};
