#pragma once
// The named transformation tracks of a scene object. Every frame the tracks advance, and the
// object's transformation is rebuilt from the pose it had when it got the component (its base
// transformation) with every track of positive strength blended on top, so changes made to
// the object's transformation from outside do not last while it has this component.

#include "core/containers/CVector.h"
#include "core/math/CTransformation.h"
#include "core/scene/ISceneObjectComponent.h"
#include "core/strings/CStringId.h"

class CSceneObject;
class CSceneObjectAnimation;
class ITransformationAnimation;

class CSceneObjectAnimations : public ISceneObjectComponent
{
public:
    CSceneObjectAnimations();
    ~CSceneObjectAnimations() override;
    CSceneObjectAnimations(const CSceneObjectAnimations&) = delete;
    CSceneObjectAnimations& operator=(const CSceneObjectAnimations&) = delete;

    // Appends a track owning the animation. Names may repeat; lookups take the first.
    CSceneObjectAnimation* AddAnimation(const CStringId& name, ITransformationAnimation* animation);
    CSceneObjectAnimation* GetAnimation(const CStringId& name) const;
    const CVector<CSceneObjectAnimation*>& GetAnimations() const { return tracks; }

    // At once for a fade time of 0 or less, else a cross-fade; nothing for an absent name.
    void Play(const CStringId& name, float fadeTime);
    // Stops the other tracks of its layer and starts this one.
    void Play(CSceneObjectAnimation* track);
    // Fades the other tracks of its layer out and this one in over fadeTime seconds.
    void CrossFade(CSceneObjectAnimation* track, float fadeTime);

    // Advances every clock and fade by dt seconds.
    void Update(float dt) override;
    // Resets the transformation to the base pose, then blends the tracks in.
    void UpdateTransformation(CTransformation& transformation);

    CTransformation& GetBaseTransformation() { return baseTransformation; }

    // The operations below take any object, null included (nothing happens, null or false).
    // Gives the object the component first when it has none.
    static CSceneObjectAnimation* AddAnimation(CSceneObject* object, const CStringId& name,
                                               ITransformationAnimation* animation);
    static void Play(CSceneObject* object, const CStringId& name, float fadeTime);
    // The object and all its descendants, depth first.
    static void PlayForChildren(CSceneObject* object, const CStringId& name, float fadeTime);
    static bool IsPlaying(CSceneObject* object, const CStringId& name);
    static bool IsPlayingForChildren(CSceneObject* object, const CStringId& name);
    // Hidden objects are advanced too.
    static void Update(CSceneObject* object, float dt);
    // Subtrees that are never drawn are skipped.
    static void UpdateTransformation(CSceneObject* object);

private:
    CTransformation baseTransformation;
    CVector<CSceneObjectAnimation*> tracks;
};
