/*
 * Slides a bar in and out by playing its two named animations, with shown keeping a repeated call
 * from restarting one. The object starts hidden, and SlideIn makes it visible before the animation
 * plays.
 */
#include "shell/view/bars/BarSlide.h"

#include "core/animation/CSceneObjectAnimations.h"
#include "core/scene/CSceneObject.h"
#include "core/strings/CStringId.h"

namespace
{
const CStringId SLIDE_IN("SlideIn");
const CStringId SLIDE_OUT("SlideOut");
} // namespace

BarSlide::BarSlide(CSceneObject* object) : object(object), shown(false)
{
    if (object != nullptr)
        object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}

void BarSlide::SlideIn()
{
    if (shown)
        return;
    shown = true;
    if (object == nullptr)
        return;
    object->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    CSceneObjectAnimations::Play(object, SLIDE_IN, 0.0f);
}

void BarSlide::SlideOut()
{
    if (!shown)
        return;
    // Cleared as the animation starts, not when it ends, so SlideIn may be called while the bar is
    // still leaving. The object's visibility is left alone here.
    shown = false;
    CSceneObjectAnimations::Play(object, SLIDE_OUT, 0.0f);
}
