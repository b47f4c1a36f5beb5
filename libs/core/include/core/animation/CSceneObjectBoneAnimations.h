#pragma once
// The bone-animation player of a scene object: named animations that advance every frame and
// are blended lazily into the pose of the object's skinned mesh when the mesh is used.

#include "core/animation/CSceneObjectBoneAnimation.h"
#include "core/containers/CVector.h"

class CMesh;

class CSceneObjectBoneAnimations
{
public:
    // Room for capacity animations.
    explicit CSceneObjectBoneAnimations(int capacity);
    ~CSceneObjectBoneAnimations();

    CSceneObjectBoneAnimations(const CSceneObjectBoneAnimations&) = delete;
    CSceneObjectBoneAnimations& operator=(const CSceneObjectBoneAnimations&) = delete;

    // The index of the new animation.
    int AddAnimation(const CStringId& name, const CStringId& tag, const char* userData, SP<CBoneAnimationData>& data,
                     bool interpolateFrames);
    CSceneObjectBoneAnimation* GetAnimation(int index) const { return animations[index]; }
    int GetAnimationCount() const { return animations.GetSize(); }

    // At once: stops the others of its layer.
    void Play(CSceneObjectBoneAnimation* animation);
    // Fades the others of its layer out and this one in over fadeTime seconds.
    void CrossFade(CSceneObjectBoneAnimation* animation, float fadeTime);
    // The first animation of that name; at once for a fade time of 0 or less.
    void Play(const CStringId& name, float fadeTime);
    bool IsAnimating() const;
    void StopAll();

    // Advances every clock by dt seconds; true when any time changed.
    bool Update(float dt);
    // Blends the animations into the pose of the mesh's skeleton, once per Update.
    void UpdateBones(CMesh* mesh);

private:
    bool bonesNeedUpdate;
    CVector<CSceneObjectBoneAnimation*> animations;
};
