#pragma once
// A portrait picture as a sprite object: centred on its holder and scaled to a given size
// whatever the picture's own size.

class CSceneObject;
class CSceneResources;
class CSpriteTemplate;

class PortraitSprite
{
public:
    // The object belongs to resources; an empty picture keeps its natural size.
    static CSceneObject* Create(const CSpriteTemplate& sprite, CSceneResources& resources, float width, float height);
};
