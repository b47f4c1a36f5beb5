#pragma once
// The scene loader's handler of the "Animations" object tag: every child element is one track
// that plays an animation of the registry by name.

#include "core/sceneloading/ISceneObjectLoader.h"

class CTransformationAnimations;

class CSceneObjectAnimationLoader : public ISceneObjectLoader
{
public:
    // The registry is borrowed and must outlive the tracks made here.
    explicit CSceneObjectAnimationLoader(CTransformationAnimations* animations) : animations(animations) {}

    bool Load(CSceneResources& resources, const Xml::CXmlNode& element, CSceneObject* object) override;
    // One track from its element; false (logged) for a null object.
    bool LoadAnimation(const Xml::CXmlNode& element, CSceneObject* object);

private:
    CTransformationAnimations* animations;
};
