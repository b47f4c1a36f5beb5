#pragma once
// An asset manager for board views built in tests: every scene id gives a new empty object of
// its own (named after the id), and the ids asked for are recorded in order.

#include "app/IAssetManager.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"

#include <vector>

class TestBoardAssets : public IAssetManager
{
public:
    bool HasSceneObject(const CStringId&) const override { return true; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        requested.push_back(id);
        EmptyManagedSceneObject* made = new EmptyManagedSceneObject();
        made->Get()->SetName(id);
        return SP<ManagedSceneObject>(made);
    }
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }

    std::vector<CStringId> requested;
};
