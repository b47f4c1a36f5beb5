/*
 * Wraps one flight and its follow-up effects in an object that is also an event source. The four
 * listener methods pass straight to a dispatcher the helper owns, so its listeners are registered
 * with this one helper and not shared between birds. The completion event carries a reference back
 * to the helper, which lets a single handler serve several of them and tell which one sent it. The
 * end of the burst and the end of the pulse are kept in separate flags that callers can read.
 */
#pragma once
// One bird of hero mode: it flies in from beside the screen to a board object, bursts on it,
// the object pulses and its bonus badge shows the new quantity; then COMPLETE.

#include "core/base/SP.h"
#include "core/math/CVector3f.h"
#include "core/strings/CStringId.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

class BoardObjectView;
class BoardView;
class CSceneObject;
class IAssetManager;
class ICoreSystems;
class ManagedSceneObject;

namespace GenericSwitcher
{
class AnimationController;
class Timeline;
class TimelineManager;
} // namespace GenericSwitcher

namespace Robotlegs
{
class View;
}

class FlyingTootletHelper : public Flash::IEventDispatcher
{
public:
    class CompleteEvent : public Flash::Event
    {
    public:
        static constexpr CStringId COMPLETE{"FlyingTootletHelper::CompleteEvent::COMPLETE"};

        // The type is fixed here, so this event can only reach listeners registered for COMPLETE.
        explicit CompleteEvent(FlyingTootletHelper& helper) : Flash::Event(COMPLETE), helper(helper) {}

        // A reference that keeps nothing alive: a handler must not use it once the helper has been
        // destroyed.
        FlyingTootletHelper& helper;
    };

    static constexpr CStringId SCENE{"tootlet_heromode"};
    static constexpr CStringId BURST_EFFECT{"hero_mode"};
    static constexpr CStringId TRACK{"FlyingTootletHelper"};
    static constexpr float FLIGHT_SECONDS = 0.4f;
    static constexpr float PULSE_FACTOR = 1.4f;
    static constexpr float PULSE_SECONDS = 0.4f;
    static constexpr float START_DISTANCE = 650.0f;
    static constexpr float Z = 10.0f;

    FlyingTootletHelper(ICoreSystems& coreSystems, IAssetManager& assets, GenericSwitcher::TimelineManager& timelines,
                        BoardView& board, unsigned int objectId, unsigned int bonusQuantity, float delay);
    ~FlyingTootletHelper() override;

    // Keep the returned id: RemoveEventListener needs it together with the same type.
    unsigned long AddEventListener(const CStringId& type, const Listener& listener) override
    {
        return dispatcher.AddEventListener(type, listener);
    }
    void RemoveEventListener(const CStringId& type, unsigned long id) override
    {
        dispatcher.RemoveEventListener(type, id);
    }
    bool HasEventListener(const CStringId& type) override { return dispatcher.HasEventListener(type); }
    void DispatchEvent(const Flash::Event& event) override { dispatcher.DispatchEvent(event); }

    void Start();
    void CreateTootlet();
    void PlayStartSound();
    void PlayEndSound();
    void OnFlyingComplete(const Math::CVector3f& position);
    void OnExplodingComplete(const Flash::Event& event);
    void CheckForComplete();

    // Where a bird for a target at (tx, ty) sets out, given the board's centre and the screen
    // width; mirrored when it comes from the right.
    static Math::CVector3f StartPoint(float tx, float ty, float cx, float cy, int screenWidth);

    CSceneObject* GetBird() const;
    CSceneObject* GetBurst() const { return burst.Get(); }
    bool IsBurstDone() const { return burstDone; }
    bool IsPulseDone() const { return pulseDone; }

private:
    // Declared first and so destroyed last, after the flight and the scene handles below.
    Flash::EventDispatcher dispatcher;
    // Held by reference, like the timelines, assets and board below, so all four must outlive the
    // helper.
    ICoreSystems& coreSystems;
    GenericSwitcher::TimelineManager& timelines;
    IAssetManager& assets;
    BoardView& board;
    SP<BoardObjectView> target;
    SP<ManagedSceneObject> bird;
    SP<CSceneObject> burst;
    SP<Robotlegs::View> birdView;
    // A plain pointer with no ownership, valid only as long as the controller itself exists.
    GenericSwitcher::AnimationController* burstController;
    unsigned long burstListener;
    unsigned int bonusQuantity;
    float delay;
    bool pulseDone;
    bool burstDone;
    bool completed;
    SP<GenericSwitcher::Timeline> flight;
};
