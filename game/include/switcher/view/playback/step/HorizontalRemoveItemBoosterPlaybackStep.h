#pragma once
// The tractor booster: a tractor drives along the cleared row from beyond the screen's left
// edge to far beyond its right edge in 2 s, and each object's fate is applied as the tractor
// reaches it (crafted objects appear, collected ones fly to their counter, removed ones vanish,
// badges change, creatures are knocked out, destructibles lose health), each object once.
// COMPLETE when the tractor has passed, DESTROY when every animation it started has ended.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "switcher/view/playback/ItemTargetFlight.h"
#include "switcher/view/playback/step/BoardPlaybackStep.h"

#include <memory>

class BoardObjectView;
class BoardView;
class ICoreSystems;
class IAssetManager;
class LoseHealthHelper;
class ManagedSceneObject;

namespace GenericSwitcher
{
class AnimationController;
class ViewFacet;
} // namespace GenericSwitcher

// Filled by the level screen's mediator from the booster's effect event; parallel lists have
// one entry per object.
struct HorizontalRemoveItemBoosterInitialisationParameters
{
    CVector<unsigned int> collectedIds;
    CVector<unsigned int> collectedTypeIds;
    CVector<unsigned int> knockedOutIds;
    CVector<unsigned int> craftedIds;
    // The object whose place decides when the crafted one appears.
    CVector<unsigned int> craftedSourceIds;
    CVector<unsigned int> craftedColumns;
    CVector<SP<GenericSwitcher::ViewFacet>> craftedViewFacets;
    CVector<unsigned int> destructibleIds;
    CVector<CString> damageAnimationNames;
    CVector<SP<GenericSwitcher::ViewFacet>> collectedViewFacets;
    CVector<unsigned int> removedIds;
    CVector<CString> collectedAnimationNames;
    CVector<unsigned int> removedTypeIds;
    CVector<unsigned int> bonusIds;
    CVector<unsigned int> bonusQuantities;
    CVector<unsigned int> collectedItemValues;
    CVector<unsigned int> collectedGrowthRates;
    unsigned int row = 0;
    bool badgeFlag = false;
};

class HorizontalRemoveItemBoosterPlaybackStep : public BoardPlaybackStep
{
public:
    static constexpr float RUN_SECONDS = 2.0f;
    // The tractor reaches an object this far ahead of its origin.
    static constexpr float REACH = 60.0f;
    static constexpr float START_OFFSET = 100.0f;
    static constexpr float END_OFFSET = 900.0f;
    static constexpr float HEIGHT = 40.0f;
    static constexpr float FLIGHT_SECONDS = 0.6f;
    static constexpr float SHRINK_SECONDS = 0.2f;

    HorizontalRemoveItemBoosterPlaybackStep(GenericSwitcher::TimelineManager& timelines, BoardView& boardView,
                                            IAssetManager& assets, ICoreSystems& coreSystems,
                                            const HorizontalRemoveItemBoosterInitialisationParameters& parameters,
                                            const ItemTargetFlightStarter& flights);
    ~HorizontalRemoveItemBoosterPlaybackStep() override;
    void Start() override;

    CSceneObject* GetTractor() const;
    bool IsHandled(unsigned int id) const;
    const HorizontalRemoveItemBoosterInitialisationParameters& GetParameters() const { return parameters; }

private:
    struct SRemoveListener
    {
        unsigned int id;
        GenericSwitcher::AnimationController* controller;
        std::weak_ptr<int> lifetime;
        unsigned long listenerId;
    };

    void CreateOdalieMovieClip();
    void OnOdalieMovieClipUpdate();
    void OnOdalieMovieClipMoved();
    void DestroyOdalieClip();
    float GetBoardObjectX(const SP<BoardObjectView>& view) const;
    // The view when the object is there, not yet handled and reached; empty otherwise.
    SP<BoardObjectView> Reached(unsigned int id, unsigned int reachId) const;
    void HandleCraftedIdIfCloseToOdalie(unsigned int craftedId, unsigned int sourceId, int index);
    void HandleCollectedIdIfCloseToOdalie(unsigned int id, int index);
    void HandleRemovedIdIfCloseToOdalie(unsigned int id);
    void HandleBonusQuantityIdIfCloseToOdalie(unsigned int id, int index);
    void HandleKnockedOutIdIfCloseToOdalie(unsigned int id);
    void HandleAffectedDestructibleIfCloseToOdalie(unsigned int id, int index);
    void OnAnimationComplete(unsigned int id);
    void OnBoardObjectViewScaledDown(unsigned int id);
    void OnLoseHealthHelperComplete(const LoseHealthHelper* helper);
    void OnFlyToAndUpdateFinished();
    void DestroyIfAllComplete();

    BoardView& board;
    IAssetManager& assets;
    ICoreSystems& coreSystems;
    HorizontalRemoveItemBoosterInitialisationParameters parameters;
    ItemTargetFlightStarter flights;
    CVector<unsigned int> handledIds;
    SP<ManagedSceneObject> tractor;
    float tractorX;
    bool tractorGone;
    CVector<SRemoveListener> removeListeners;
    CVector<SP<LoseHealthHelper>> loseHealthHelpers;
    int flightsRunning;
    CVector<unsigned int> scalingDownIds;
    bool destroyed;
    // Expires with the step: a flight may land after it has gone.
    std::shared_ptr<int> alive;
};
