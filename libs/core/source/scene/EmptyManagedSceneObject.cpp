/*
 * Creates a parentless scene object for its base to refer to and deletes it on destruction.
 */
#include "core/scene/EmptyManagedSceneObject.h"

#include "core/scene/CSceneObject.h"

EmptyManagedSceneObject::EmptyManagedSceneObject() : ManagedSceneObject(*new CSceneObject(nullptr, -1, 0)) {}

EmptyManagedSceneObject::~EmptyManagedSceneObject() { delete Get(); }
