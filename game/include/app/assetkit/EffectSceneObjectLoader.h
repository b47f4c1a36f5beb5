#pragma once
// The "Effect" mesh tag: starts a named effect on the object and records it in the object's
// EffectSceneObjectComponent.

#include "core/sceneloading/ISceneObjectLoader.h"

class ICoreSystems;

class EffectSceneObjectLoader : public ISceneObjectLoader
{
public:
    // Borrowed; handed to the components it creates.
    explicit EffectSceneObjectLoader(ICoreSystems* coreSystems) : coreSystems(coreSystems) {}

    bool Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object) override;

private:
    ICoreSystems* coreSystems;
};
