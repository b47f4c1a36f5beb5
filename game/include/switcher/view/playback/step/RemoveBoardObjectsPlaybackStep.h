#pragma once
// Takes removed objects' views off the board. Not animated (item targets, which fly to the
// targets elsewhere): at once. Animated: each plays its "remove" animation and is hidden at its
// end, or pops (a swell to 1.2 and a shrink to nothing over 0.3 s) and is removed.

#include "core/containers/CHashMap.h"
#include "core/containers/CVector.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

#include <memory>

class CSceneObject;

namespace GenericSwitcher
{
class AnimationController;
}

namespace Flash
{
class Event;
}

class RemoveBoardObjectsPlaybackStep : public BoardPlaybackStep
{
public:
    static constexpr float SWELL_SECONDS = 0.1f;
    static constexpr float SHRINK_SECONDS = 0.2f;
    static constexpr float SWELL_FACTOR = 1.2f;

    RemoveBoardObjectsPlaybackStep(GenericSwitcher::TimelineManager& timelines, IBoardView& boardView,
                                   const CVector<unsigned int>& ids, bool animate);
    ~RemoveBoardObjectsPlaybackStep() override;
    void Start() override;

    bool IsAnimated() const { return animate; }
    const CVector<unsigned int>& GetIds() const { return ids; }

private:
    void OnAnimationComplete(const Flash::Event& event, int index);
    void OnBoardObjectViewScaledDown(unsigned int id);
    // Each id once; the last one ends the step.
    void MarkDone(unsigned int id);
    void RemoveListeners();

    static unsigned long HashSceneObject(const CSceneObject* object)
    {
        return static_cast<unsigned long>(reinterpret_cast<unsigned long long>(object));
    }

    CVector<unsigned int> ids;
    CVector<unsigned int> doneIds;
    CHashMap<const CSceneObject*, unsigned long> listenerIds;
    // The controllers listened to, to take the listeners back from those still alive when the
    // step goes first.
    struct SListened
    {
        GenericSwitcher::AnimationController* controller;
        std::weak_ptr<int> lifetime;
        unsigned long listenerId;
    };
    CVector<SListened> listened;
    bool animate;
    bool completed;
};
