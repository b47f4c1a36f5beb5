/*
 * Holds sprites by group and puts one of them on the scene object. Entries are sorted into groups
 * first, and the first entry's group becomes the current one. After that a sprite is chosen by
 * index within the current group, or at random when the group changes.
 */
#include "app/assetkit/MultiSpriteSceneObjectComponent.h"

#include "core/math/CRand.h"
#include "core/scene/CSceneObject.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

MultiSpriteSceneObjectComponent::MultiSpriteSceneObjectComponent()
    : groups(20, true), sceneObject(nullptr), spriteIndex(0), currentGroup()
{
}

void MultiSpriteSceneObjectComponent::SetSpriteEntries(const CVector<MultiSpriteSpriteEntry>& entries)
{
    for (const MultiSpriteSpriteEntry& entry : entries)
    {
        // A group is created at its first entry, so a stored group is not empty and keeps the
        // order of the entries.
        CVector<MultiSpriteSpriteEntry>* group = groups.Get(entry.group);
        if (group == nullptr)
            group = groups.Set(entry.group, CVector<MultiSpriteSpriteEntry>());
        group->PushBack(entry);
    }
    if (entries.GetSize() > 0)
        currentGroup = entries[0].group;
}

void MultiSpriteSceneObjectComponent::SetSprite(int index)
{
    const CVector<MultiSpriteSpriteEntry>* group = groups.Get(currentGroup);
    if (group == nullptr || group->GetSize() == 0)
        return;
    // A negative index shows the first picture rather than reading before the group.
    index = index < 0 ? 0 : (index < group->GetSize() ? index : group->GetSize() - 1);
    spriteIndex = index;
    if (sceneObject != nullptr)
        SpriteMeshUtil::SetSpriteMeshAndMaterialOnSceneObject(*sceneObject, (*group)[index].sprite,
                                                              SpriteMeshUtil::BLEND_ON);
}

void MultiSpriteSceneObjectComponent::SetSpriteGroup(const CStringId& group)
{
    // An unknown group changes nothing, and the size check also keeps the modulo below from
    // dividing by zero.
    const CVector<MultiSpriteSpriteEntry>* entries = groups.Get(group);
    if (entries == nullptr || entries->GetSize() == 0)
        return;
    // The group has to change first, because SetSprite looks its sprites up through currentGroup.
    currentGroup = group;
    SetSprite(CRand::Rand() % entries->GetSize());
}
