/*
 * Builds the tween that carries a leaf from start to end, after turning the leaf's scene object to
 * face its flight. The pose is set at once, when the tween is created. With no scene object the
 * pose is skipped, but a tween is still returned.
 */
#include "switcher/view/playback/LeafTweenHelper.h"

#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"

#include <algorithm>
#include <cmath>

SP<GenericSwitcher::ITweenTransformationAnimation>
LeafTweenHelper::CreateLeafTween(const SP<ManagedSceneObject>& leaf, const Math::CVector3f& start,
                                 const Math::CVector3f& end, const std::function<void()>& arrived)
{
    CSceneObject* object = leaf ? leaf->Get() : nullptr;
    if (object != nullptr)
    {
        const float dx = start.x - end.x;
        const float dy = start.y - end.y;
        const float dz = start.z - end.z;
        const float length = std::sqrt(dx * dx + dy * dy + dz * dz);
        // A leaf that goes nowhere keeps its look.
        const float ny = length > 0.0f ? std::max(-1.0f, std::min(1.0f, dy / length)) : 1.0f;
        const float base = std::acos(ny);
        CTransformation& transformation = object->GetTransformation();
        // A level flight to the right gives base = pi/2 and angle 0; straight up gives pi and a
        // quarter turn. A level flight to the left gives -2 pi, no visible turn, because the
        // mirrored x scale already reverses the leaf.
        float angle = base - 1.5707964f;
        if (end.x < start.x)
        {
            transformation.scale.x = -transformation.scale.x;
            angle = -(base + 4.712389f);
        }
        transformation.rotation = Math::CQuaternion::FromEulerAnglesXYZ(0.0f, 0.0f, angle);
        transformation.changed = true;
    }
    GenericSwitcher::TweenTransformationAnimationBuilder flight;
    flight.SetTranslation(start, end)
        .SetDuration(FLIGHT_SECONDS)
        .SetEase(&CTweenFunctions::Quad, CTween::EASE_MODE_IN_OUT)
        .SetOnComplete(arrived);
    return flight.Build();
}
