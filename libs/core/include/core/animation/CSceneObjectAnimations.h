#pragma once
// The transformation-animation component of a scene object: named tracks that advance every
// frame and are blended on top of the pose the object had when it got its first track. While
// an object has it, its transformation is rebuilt from that base pose every frame; layouts
// move the base pose instead.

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
    // The base pose is the default transformation until the owner sets it.
    CSceneObjectAnimations();
    ~CSceneObjectAnimations() override;
    CSceneObjectAnimations(const CSceneObjectAnimations&) = delete;
    CSceneObjectAnimations& operator=(const CSceneObjectAnimations&) = delete;

    // Appends an idle track that owns the animation. Names may repeat; lookups take the first.
    CSceneObjectAnimation* AddAnimation(const CStringId& name, ITransformationAnimation* animation);
    CSceneObjectAnimation* GetAnimation(const CStringId& name) const;
    const CVector<CSceneObjectAnimation*>& GetAnimations() const { return tracks; }

    // At once for a fade time of 0 or less, else cross-faded; nothing for an unknown name.
    void Play(const CStringId& name, float fadeTime);
    // Stops the other tracks of its layer and starts this one at full strength.
    void Play(CSceneObjectAnimation* track);
    // The others of its layer fade out and this one fades in over fadeTime seconds; a fade
    // time of 0 or less plays it at once.
    void CrossFade(CSceneObjectAnimation* track, float fadeTime);

    // Advances every clock and fade.
    void Update(float dt) override;
    // Resets the transformation to the base pose when it differs, then blends every track of
    // positive strength on top in order.
    void UpdateTransformation(CTransformation& transformation) const;

    // The pose the tracks leave once those that move have played out: a running clock that does
    // not loop at its end, a fade at its goal; the others as they stand.
    void GetRestTransformation(CTransformation& transformation) const;

    CTransformation& GetBaseTransformation() { return baseTransformation; }
    const CTransformation& GetBaseTransformation() const { return baseTransformation; }

    // Operations on a tree; a null object does nothing or answers null or false.
    // Takes ownership of the animation (deleted at once when object is null); an object
    // without the component gets one whose base is its transformation.
    static CSceneObjectAnimation* AddAnimation(CSceneObject* object, const CStringId& name,
                                               ITransformationAnimation* animation);
    static void Play(CSceneObject* object, const CStringId& name, float fadeTime);
    // Depth first over the object and its descendants.
    static void PlayForChildren(CSceneObject* object, const CStringId& name, float fadeTime);
    // The first track of that name exists and its clock runs.
    static bool IsPlaying(CSceneObject* object, const CStringId& name);
    static bool IsPlayingForChildren(CSceneObject* object, const CStringId& name);
    // Clocks of the whole tree, hidden objects included.
    static void Update(CSceneObject* object, float dt);
    // Poses of the tree; objects never shown (visibility 3) are skipped with their subtrees.
    static void UpdateTransformation(CSceneObject* object);

private:
    CTransformation baseTransformation;
    CVector<CSceneObjectAnimation*> tracks;
};
