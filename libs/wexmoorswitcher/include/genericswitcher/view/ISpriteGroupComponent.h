#pragma once
// A scene-object component that shows one named group of its sprites at a time (the on and
// off pictures of a switch). The game's multi-sprite component implements it.

#include "core/scene/ISceneObjectComponent.h"
#include "core/strings/CStringId.h"

namespace GenericSwitcher
{
class ISpriteGroupComponent : public ISceneObjectComponent
{
public:
    virtual void SetSpriteGroup(const CStringId& group) = 0;
};
} // namespace GenericSwitcher
