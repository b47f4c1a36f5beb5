#pragma once
// The registry of key-frame animations by name, filled from the animation files. Scene tracks
// look their animation up here on every use, so the registry may be cleared and reloaded while
// scenes are alive.

#include "core/containers/CStringIdHashMap.h"
#include "core/strings/CStringId.h"

class ITransformationAnimation;

class CTransformationAnimations
{
public:
    explicit CTransformationAnimations(int bucketCount = 137, bool autoGrow = true);
    ~CTransformationAnimations();
    CTransformationAnimations(const CTransformationAnimations&) = delete;
    CTransformationAnimations& operator=(const CTransformationAnimations&) = delete;

    // Takes ownership; an animation stored under the same name before is deleted.
    void SetAnimation(const CStringId& name, ITransformationAnimation* animation);
    // Deletes every animation; the bucket count stays.
    void Clear();

    // The animation of that name, or null. A missing name gets an empty entry, which owns
    // nothing, so that the tracks asking for it every frame find it at once.
    ITransformationAnimation* operator[](const CStringId& name) { return animations[name]; }
    // The same without adding an entry.
    ITransformationAnimation* Find(const CStringId& name) const;

    // Entries, the empty ones included, by index in the order they were added.
    int GetSize() const { return animations.GetSize(); }
    ITransformationAnimation* GetAnimation(int index) const { return animations.GetEntry(index).value; }
    int GetBucketCount() const { return animations.GetBucketCount(); }

private:
    CStringIdHashMap<ITransformationAnimation*> animations;
};
