#pragma once
// A handle on one scene object, shared through SP by the views and steps that use it. The
// handle itself leaves the object alone when it goes; variants that own their object say so.

class CSceneObject;

class ManagedSceneObject
{
public:
    explicit ManagedSceneObject(CSceneObject& object) : object(&object) {}
    // Null makes a handle on nothing: what a scene that could not be built gives.
    explicit ManagedSceneObject(CSceneObject* object) : object(object) {}
    virtual ~ManagedSceneObject() {}
    ManagedSceneObject(const ManagedSceneObject&) = delete;
    ManagedSceneObject& operator=(const ManagedSceneObject&) = delete;

    CSceneObject* Get() const { return object; }

private:
    CSceneObject* object;
};
