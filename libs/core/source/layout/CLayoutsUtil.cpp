#include "core/layout/CLayoutsUtil.h"

#include "core/containers/CVector.h"
#include "core/layout/CSceneObjectLayouts.h"
#include "core/math/CVector2f.h"
#include "core/strings/CStringId.h"

#include <cmath>

void CLayoutsUtil::ApplyDefaultLayouts(CSceneObjectLayouts* layouts, CSceneObject* object, const Math::CVector2f& size)
{
    if (layouts == nullptr)
        return;
    // Whole units compared as floats: a cast of a size beyond the int range would be undefined.
    const bool landscape = std::trunc(size.x) > std::trunc(size.y);
    CVector<CStringId> names(2);
    names.PushBack(landscape ? CStringId("Landscape") : CStringId("Portrait"));
    names.PushBack(CStringId("Default"));
    layouts->ApplyLayouts(object, size, names);
}
