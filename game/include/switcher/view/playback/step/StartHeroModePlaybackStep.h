#pragma once
// Announces hero mode: a banner with the moves left slides in while its animals dance, the
// title sound plays and the hero music starts; once the banner has slid out every tile
// sparkles.

#include "core/base/SP.h"
#include "core/strings/CStringId.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"

class IAssetManager;
class ICoreSystems;
class ManagedSceneObject;
class SwitcherView;

namespace Flash
{
class TimerManager;
}

namespace Robotlegs
{
class ServiceLocator;
class View;
} // namespace Robotlegs

class StartHeroModePlaybackStep : public GenericSwitcher::TimelineBasedPlaybackStep
{
public:
    static constexpr CStringId SCENE{"heroswipe"};
    static constexpr CStringId MESSAGE_KEY{"switcher.supergrowthmode.sign.supergrowthmode.message"};
    static constexpr CStringId MESSAGE_KEY_ONE_MOVE{"switcher.supergrowthmode.sign.supergrowthmode.message.1move"};

    StartHeroModePlaybackStep(Robotlegs::ServiceLocator& locator, GenericSwitcher::TimelineManager& timelines,
                              SwitcherView& view, unsigned int movesLeft);
    ~StartHeroModePlaybackStep() override;

    static const CStringId& GetMessageKey(unsigned int movesLeft);

    void Start() override;
    SP<Robotlegs::View> CreateHeroModeStartSign();
    void TriggerAnimations();
    void OnAnimationComplete();

    unsigned int GetMovesLeft() const { return movesLeft; }
    ManagedSceneObject* GetBanner() const { return banner.Get(); }

private:
    IAssetManager* assets;
    SwitcherView& view;
    ICoreSystems* coreSystems;
    Flash::TimerManager& timerManager;
    unsigned int movesLeft;
    SP<ManagedSceneObject> banner;
    SP<Robotlegs::View> bannerView;
};
