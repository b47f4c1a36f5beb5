#pragma once
// Plays named transformation tracks on a scene object and its descendants and reports each
// one's end as ANIMATION_COMPLETE with its name (a name started twice is reported twice). A
// track the subtree lacks is reported at the next update, so nothing waits on it for ever.

#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"

#include <memory>

class CSceneObject;

namespace Flash
{
class EventDispatcher;
}

namespace GenericSwitcher
{
class TransformAnimationController
{
public:
    TransformAnimationController(CSceneObject* object, Flash::EventDispatcher* dispatcher,
                                 const std::weak_ptr<int>& lifetime);
    TransformAnimationController(const TransformAnimationController&) = delete;
    TransformAnimationController& operator=(const TransformAnimationController&) = delete;

    void PlayTransformationAnimationOnce(const CStringId& name);
    void Update(float dt);

    static bool HasAnimationForChildren(CSceneObject* object, const CStringId& name);

private:
    CSceneObject* object;
    Flash::EventDispatcher* dispatcher;
    CVector<CStringId> playing;
    CVector<CStringId> reportedMissing;
    std::weak_ptr<int> lifetime;
};
} // namespace GenericSwitcher
