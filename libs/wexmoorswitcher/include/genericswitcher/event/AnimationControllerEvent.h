#pragma once
// A bone animation, transformation track or effect played by an animation controller ended.

#include "wexmoorcommon/flash/Event.h"

class CSceneObject;

namespace GenericSwitcher
{
class AnimationControllerEvent : public Flash::Event
{
public:
    // Bone animations and transformation tracks.
    static constexpr CStringId ANIMATION_COMPLETE{"GenericSwitcher::AnimationControllerEvent::ANIMATION_COMPLETE"};
    static constexpr CStringId EFFECT_COMPLETE{"GenericSwitcher::AnimationControllerEvent::EFFECT_COMPLETE"};

    AnimationControllerEvent(const CStringId& type, CSceneObject* sceneObject, const CStringId& animationName)
        : Flash::Event(type), sceneObject(sceneObject), animationName(animationName)
    {
    }

    CSceneObject* sceneObject;
    CStringId animationName;
};
} // namespace GenericSwitcher
