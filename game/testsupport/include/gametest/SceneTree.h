#pragma once
// Scenes made in code for views that look their parts up by name. The handle owns its whole
// tree, as the asset manager's copies do: when the last view lets go, the root is detached and
// deleted with everything below it.

#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/strings/CStringId.h"

class SceneTree : public ManagedSceneObject
{
public:
    // A new, empty root of its own.
    SceneTree() : ManagedSceneObject(new CSceneObject(nullptr, -1, 0)) {}
    // A root built already; its children go with it.
    explicit SceneTree(CSceneObject* root) : ManagedSceneObject(root) {}
    ~SceneTree() override { Delete(Get()); }

    // A new object of that name, the last child of parent.
    static CSceneObject* Add(CSceneObject* parent, const char* name)
    {
        CSceneObject* child = new CSceneObject(parent, -1, 0);
        child->SetName(CStringId(name));
        return child;
    }

    // Detaches object and deletes it and every object below it (deleting an object alone leaves
    // its children behind).
    static void Delete(CSceneObject* object)
    {
        if (object == nullptr)
            return;
        while (object->GetNumChildren() > 0)
        {
            CSceneObject* child = object->GetChild(0);
            child->RemoveFromParent();
            Delete(child);
        }
        object->RemoveFromParent();
        delete object;
    }
};
