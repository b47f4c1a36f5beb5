#pragma once
// The layout rules of the scene objects of one screen, by object name, and the placements the
// objects were authored with. Applying a list of rule names lays out a tree for the size
// available to it: objects are shown or hidden, scaled to shares of that size, moved to shares
// of it from their parent's origin and rotated; objects without rules for the names get their
// authored placement back.

#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "core/math/CVector2f.h"
#include "core/math/CVector3f.h"
#include "core/strings/CStringId.h"

class CSceneObject;
class CSceneObjectLayout;
class CSceneObjectLayoutRules;

class CSceneObjectLayouts
{
public:
    // The authored placement of one object name, kept the first time a rule moves it.
    struct SCachedObject
    {
        Math::CVector3f scale;
        float translationX;
        float translationY;
    };

    CSceneObjectLayouts();
    ~CSceneObjectLayouts();
    CSceneObjectLayouts(const CSceneObjectLayouts&) = delete;
    CSceneObjectLayouts& operator=(const CSceneObjectLayouts&) = delete;

    // The object's layout, created empty when missing.
    CSceneObjectLayout* CreateSceneObjectLayout(const CStringId& objectName);
    const CSceneObjectLayout* GetSceneObjectLayout(const CStringId& objectName) const;

    // Lays out object and its subtree for availableSize with the rule names in priority order,
    // highest first. Values that would come out infinite or not a number are not written.
    void ApplyLayouts(CSceneObject* object, const Math::CVector2f& availableSize, const CVector<CStringId>& ruleNames);
    // The combination of the object's rule sets of those names; false, leaving out alone, when
    // it has none.
    bool GetCombinedRules(CSceneObjectLayoutRules& out, CSceneObject* object,
                          const CVector<CStringId>& ruleNames) const;

    // Null until a rule has moved an object of that name.
    const SCachedObject* GetCachedObject(const CStringId& objectName) const;

private:
    CStringIdHashMap<CSceneObjectLayout*> layouts;
    CStringIdHashMap<SCachedObject*> cachedObjects;
};
