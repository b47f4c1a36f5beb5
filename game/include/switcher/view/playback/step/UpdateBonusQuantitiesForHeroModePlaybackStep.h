/*
 * Declares a step that is built with the ids of the raised objects and their bonus quantities,
 * keeps both lists by value, and keeps a record for each bird it sends. The records and the count
 * of finished birds are the state that the flights and the completion handler share. The board
 * view and the timeline manager are held by reference, so both must outlive the step.
 */
#pragma once
// Hero mode's bonus growth: one bird per raised board object, each 0.1 s after the one before;
// the step ends when every bird has shown its object's new quantity.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "switcher/view/playback/step/SwitcherPlaybackStep.h"

class BoardObjectView;
class BoardView;
class FlyingTootletHelper;
class IAssetManager;
class ICoreSystems;

namespace Flash
{
class Event;
}

namespace GenericSwitcher
{
class TimelineManager;
}

namespace Robotlegs
{
class ServiceLocator;
}

class UpdateBonusQuantitiesForHeroModePlaybackStep : public SwitcherPlaybackStep
{
public:
    // In seconds: the fourth bird sets off 0.3 s after the first.
    static constexpr float BIRD_INTERVAL = 0.1f;

    // Ties a bird to the view it serves and to the listener number on it. The shared handles keep
    // bird and view alive as long as the record exists.
    struct EventDetail
    {
        SP<FlyingTootletHelper> bird;
        SP<BoardObjectView> target;
        unsigned long listener;
    };

    UpdateBonusQuantitiesForHeroModePlaybackStep(Robotlegs::ServiceLocator& locator,
                                                 GenericSwitcher::TimelineManager& timelines, SwitcherView& view,
                                                 BoardView& board, const CVector<unsigned int>& objectIds,
                                                 const CVector<unsigned int>& bonusQuantities);
    ~UpdateBonusQuantitiesForHeroModePlaybackStep() override;

    void Start() override;
    void FlyTootlets();
    void OnHelperComplete(const Flash::Event& event);

    const CVector<unsigned int>& GetObjectIds() const { return objectIds; }
    const CVector<unsigned int>& GetBonusQuantities() const { return bonusQuantities; }
    const CVector<EventDetail>& GetBirds() const { return birds; }

private:
    ICoreSystems* coreSystems;
    BoardView& board;
    CVector<unsigned int> objectIds;
    CVector<unsigned int> bonusQuantities;
    int completedBirds;
    IAssetManager* assets;
    GenericSwitcher::TimelineManager& timelines;
    CVector<EventDetail> birds;
};
