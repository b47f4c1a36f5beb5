#pragma once
// A managed scene object over a new, empty root object of its own, deleted with the handle
// (which hands its children up or detaches them): the root of views built in code.

#include "core/scene/ManagedSceneObject.h"

class EmptyManagedSceneObject : public ManagedSceneObject
{
public:
    EmptyManagedSceneObject();
    ~EmptyManagedSceneObject() override;
};
