#pragma once
// Switches a sprite object between named groups of pictures (the states of a board piece, the
// on and off looks of a toggle), showing one picture of the current group at a time.

#include "app/assetkit/MultiSpriteSpriteEntry.h"
#include "core/containers/CStringIdHashMap.h"
#include "core/containers/CVector.h"
#include "genericswitcher/view/ISpriteGroupComponent.h"

class CSceneObject;

class MultiSpriteSceneObjectComponent : public GenericSwitcher::ISpriteGroupComponent
{
public:
    MultiSpriteSceneObjectComponent();

    void Update(float) override {}

    // Appends each entry to its group, then makes the first entry's group current; the shown
    // picture does not change.
    void SetSpriteEntries(const CVector<MultiSpriteSpriteEntry>& entries);
    // Borrowed: the object whose sprite mesh is rewritten.
    void SetSceneObject(CSceneObject* object) { sceneObject = object; }
    // Shows entry index of the current group, clamped into it; nothing without a current group.
    void SetSprite(int index);
    // Makes an existing group current and shows one of its pictures at random; an unknown group
    // changes nothing.
    void SetSpriteGroup(const CStringId& group) override;

    int GetSpriteIndex() const { return spriteIndex; }
    const CStringId& GetSpriteGroup() const { return currentGroup; }
    // Null for an unknown group.
    const CVector<MultiSpriteSpriteEntry>* GetGroup(const CStringId& group) const { return groups.Get(group); }

private:
    CStringIdHashMap<CVector<MultiSpriteSpriteEntry>> groups;
    CSceneObject* sceneObject;
    int spriteIndex;
    CStringId currentGroup;
};
