/*
 * Builds a scene object that shows a sprite at a requested width and height, whatever the sprite's
 * own size.
 */
#include "shared/util/PortraitSprite.h"

#include "core/math/CVector2f.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

CSceneObject* PortraitSprite::Create(const CSpriteTemplate& sprite, CSceneResources& resources, float width,
                                     float height)
{
    const CAABB& box = sprite.GetData().box;
    const float spriteWidth = box.maxX - box.minX;
    const float spriteHeight = box.maxY - box.minY;
    // The object is created without a parent and handed to resources, so the caller still has to
    // place it in the scene.
    CSceneObject* object = resources.AddSceneObject(new CSceneObject(nullptr, -1, 0));
    SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
        *object, sprite, resources, Math::CVector2f(1, 1),
        Math::CVector2f(box.minX + spriteWidth * 0.5f, box.minY + spriteHeight * 0.5f), true, SpriteMeshUtil::BLEND_ON);
    // A 50 wide sprite asked to be 100 wide gets scale 2. An empty box keeps scale 1, which avoids
    // a division by zero.
    const float scaleX = spriteWidth > 0.0f ? width / spriteWidth : 1.0f;
    const float scaleY = spriteHeight > 0.0f ? height / spriteHeight : 1.0f;
    object->GetTransformation().scale = Math::CVector3f(scaleX, scaleY, 1.0f);
    object->GetTransformation().changed = true;
    return object;
}
