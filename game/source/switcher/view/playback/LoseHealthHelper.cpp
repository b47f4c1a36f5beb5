/*
 * Plays one named animation on each of several board pieces, waits until all have ended, and then
 * switches the pieces' sprite groups together. Start hooks a listener to each controller that has
 * its animation, counts the other entries as done, and only then starts playing. Each end is
 * counted once in OnAnimationComplete, and the last one leads to Finish, which changes the sprites
 * and sends the complete event. An entry's index in watched is also its index in names, so the two
 * must stay in step.
 */
#include "switcher/view/playback/LoseHealthHelper.h"

#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/AnimationControllerEvent.h"
#include "genericswitcher/view/ISpriteGroupComponent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/IBoardView.h"

#include <algorithm>

using GenericSwitcher::AnimationController;
using GenericSwitcher::AnimationControllerEvent;

LoseHealthHelper::LoseHealthHelper(IBoardView& boardView, const CVector<unsigned int>& ids,
                                   const CVector<CString>& names)
    : boardView(boardView), ids(ids), names(names), completedCount(0), started(false), complete(false)
{
    if (ids.GetSize() != names.GetSize())
        CLog::Error("LoseHealthHelper: %d ids but %d stage names; the extra ones are ignored", ids.GetSize(),
                    names.GetSize());
    // Three ids with two names give two watched entries, so names[i] is valid for every index of
    // watched.
    const int count = std::min(ids.GetSize(), names.GetSize());
    watched.Reserve(count > 0 ? count : 1);
    for (int i = 0; i < count; ++i)
        watched.PushBack(SWatched{ids[i], nullptr, std::weak_ptr<int>(), 0, false, false});
}

LoseHealthHelper::~LoseHealthHelper()
{
    for (SWatched& entry : watched)
        StopListening(entry);
}

void LoseHealthHelper::StopListening(SWatched& entry)
{
    // The controller is a plain pointer and may be gone by now. The weak lifetime tells, so an
    // expired one is never touched.
    if (entry.listening && !entry.lifetime.expired())
        entry.controller->RemoveEventListener(AnimationControllerEvent::ANIMATION_COMPLETE, entry.listenerId);
    entry.listening = false;
}

void LoseHealthHelper::Start()
{
    if (started)
        return;
    started = true;
    // Listen to every controller before any plays: an animation that is missing counts at once.
    CVector<int> toPlay;
    for (int i = 0; i < watched.GetSize(); ++i)
    {
        SWatched& entry = watched[i];
        const SP<BoardObjectView> view = boardView.GetBoardObjectViewById(entry.id);
        entry.controller = view.IsNull() ? nullptr : view->GetAnimationController();
        const CStringId name(names[i].Get());
        // Leaves listening false, which the next loop takes as already finished. With three
        // entries and one such gap, completedCount is 1 before anything plays.
        if (entry.controller == nullptr || !entry.controller->HasAnimation(name))
            continue;
        entry.lifetime = entry.controller->GetLifetime();
        CSceneObject* object = view->GetSceneObject();
        entry.listenerId =
            entry.controller->AddEventListener(AnimationControllerEvent::ANIMATION_COMPLETE,
                                               [this, i, object, name](const Flash::Event& event)
                                               {
                                                   const AnimationControllerEvent& ended =
                                                       static_cast<const AnimationControllerEvent&>(event);
                                                   // The controller may report the end of other
                                                   // animations too; only this object with this name
                                                   // counts.
                                                   if (ended.sceneObject == object && ended.animationName == name)
                                                       OnAnimationComplete(i);
                                               });
        entry.listening = true;
        toPlay.PushBack(i);
    }
    for (int i = 0; i < watched.GetSize(); ++i)
    {
        if (!watched[i].listening)
            OnAnimationComplete(i);
    }
    for (int i : toPlay)
    {
        // An entry can be done already if an earlier play in this loop ended it, for instance when
        // two entries share a controller and a name.
        if (!watched[i].done)
            watched[i].controller->PlayAnimationOnce(CStringId(names[i].Get()));
    }
    // With no entries, nothing would ever reach the count, so the finish is called directly.
    if (watched.GetSize() == 0)
        Finish();
}

void LoseHealthHelper::OnAnimationComplete(int index)
{
    SWatched& entry = watched[index];
    if (entry.done || complete)
        return;
    entry.done = true;
    StopListening(entry);
    ++completedCount;
    if (completedCount >= watched.GetSize())
        Finish();
}

void LoseHealthHelper::Finish()
{
    if (complete)
        return;
    complete = true;
    // All stages switch together, after the last animation.
    for (int i = 0; i < watched.GetSize(); ++i)
    {
        // The view is looked up again by id, since the piece may have left the board during the
        // animations. A missing view, sprite or group just skips that piece.
        const SP<BoardObjectView> view = boardView.GetBoardObjectViewById(watched[i].id);
        CSceneObject* object = view.IsNull() ? nullptr : view->GetSceneObject();
        CSceneObject* sprite = object != nullptr ? object->Find(AnimationController::SPRITE_NAME) : nullptr;
        GenericSwitcher::ISpriteGroupComponent* group =
            sprite != nullptr ? sprite->GetComponent<GenericSwitcher::ISpriteGroupComponent>() : nullptr;
        // The same name serves as the animation to play and as the sprite group to show
        // afterwards.
        if (group != nullptr && !names[i].IsNull())
            group->SetSpriteGroup(CStringId(names[i].Get()));
    }
    DispatchEvent(CompleteEvent(CompleteEvent::COMPLETE, *this));
}
