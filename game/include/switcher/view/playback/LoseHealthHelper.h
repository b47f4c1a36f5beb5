#pragma once
// Shows damaged destructibles reaching their next health stage: each plays its stage's damage
// animation, and once every one has ended each switches its "sprite" child to the sprite group
// of that stage. Reports COMPLETE once, when all have switched.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <memory>

class IBoardView;

namespace GenericSwitcher
{
class AnimationController;
}

class LoseHealthHelper : public Flash::EventDispatcher
{
public:
    class CompleteEvent : public Flash::Event
    {
    public:
        static constexpr CStringId COMPLETE{"LoseHealthHelper::CompleteEvent::COMPLETE"};
        CompleteEvent(const CStringId& type, LoseHealthHelper& helper) : Flash::Event(type), helper(helper) {}
        LoseHealthHelper& helper;
    };

    // names[i] is object ids[i]'s new stage: its damage animation and its sprite group.
    LoseHealthHelper(IBoardView& boardView, const CVector<unsigned int>& ids, const CVector<CString>& names);
    // Takes its listeners back from the controllers still alive.
    ~LoseHealthHelper() override;
    LoseHealthHelper(const LoseHealthHelper&) = delete;
    LoseHealthHelper& operator=(const LoseHealthHelper&) = delete;

    // Once; with no ids (or none left with a view or an animation) it completes inside.
    void Start();
    bool IsComplete() const { return complete; }

private:
    struct SWatched
    {
        unsigned int id;
        GenericSwitcher::AnimationController* controller;
        std::weak_ptr<int> lifetime;
        unsigned long listenerId;
        bool listening;
        bool done;
    };

    // Counts object index once, and only for its own damage animation: a controller reports a
    // finished animation on every update, and other animations end on the same controller.
    void OnAnimationComplete(int index);
    void StopListening(SWatched& watched);
    void Finish();

    IBoardView& boardView;
    CVector<unsigned int> ids;
    CVector<CString> names;
    CVector<SWatched> watched;
    int completedCount;
    bool started;
    bool complete;
};
