#pragma once
// One picture of a multi-sprite and the group it is shown in.

#include "core/sceneloading/CSpriteTemplate.h"
#include "core/strings/CStringId.h"

struct MultiSpriteSpriteEntry
{
    CSpriteTemplate sprite;
    CStringId group;
};
