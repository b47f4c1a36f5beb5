#pragma once
// Behaviour attached to a scene object by another system (animations, texts, input, effects).
// The scene graph never updates components; each system walks its objects and updates them.

#include "core/scene/IComponent.h"

class ISceneObjectComponent : public IComponent
{
public:
    ~ISceneObjectComponent() override {}
    virtual void Update(float dt) = 0;
};
