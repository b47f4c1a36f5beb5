#include "app/SpriteTemplates.h"

#include "core/sceneloading/CAtlasSpriteFactory.h"

CSpriteTemplate SpriteTemplates::Create(const char* name, const CAABB* rectangle, const Math::CVector2f* size,
                                        ETexureFlip flip, bool rotated) const
{
    return CAtlasSpriteFactory::Create(atlases, textureManager, fileLocator, name, rectangle, size, flip, rotated);
}
