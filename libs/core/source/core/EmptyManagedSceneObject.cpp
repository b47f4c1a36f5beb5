/*
 * Allocates a scene object for its base to hold and deletes it again.
 */
#include "core/EmptyManagedSceneObject.h"

#include "core/CSceneObject.h"

EmptyManagedSceneObject::EmptyManagedSceneObject() : ManagedSceneObject(*new CSceneObject(nullptr, -1, 0)) {}

EmptyManagedSceneObject::~EmptyManagedSceneObject()
{
    delete Get();
}
