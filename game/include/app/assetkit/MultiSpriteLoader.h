#pragma once
// The "MultiSprite" mesh tag: pictures with group names, placed by one pivot, anchor and scale;
// the object shows the first and gets a MultiSpriteSceneObjectComponent to switch them.

#include "core/sceneloading/ISceneObjectLoader.h"

class CAABB;
class CoreSystems;

namespace Math
{
class CVector2f;
}

class MultiSpriteLoader : public ISceneObjectLoader
{
public:
    // Borrowed; the sprite templates are reached through it at load time.
    explicit MultiSpriteLoader(CoreSystems* coreSystems) : coreSystems(coreSystems) {}

    bool Load(CSceneResources& resources, const Xml::CXmlNode& node, CSceneObject* object) override;

    // The anchor point of a picture's own rectangle (added to the pivot); null or unknown: none.
    static Math::CVector2f AnchorOffset(const char* anchor, const CAABB& box);

private:
    CoreSystems* coreSystems;
};
