#pragma once
// Announces a collectible won during the level: the level screen's banner slides in by its own
// height in 0.4 s, holds for 2 s and slides out again, then hides. The queue goes on at once;
// DESTROY when the banner has gone.

#include "core/math/CVector3f.h"
#include "core/strings/CString.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"

class CollectibleAchievedView;
class SwitcherView;

namespace Robotlegs
{
class ServiceLocator;
}

class ShowCollectibleAchievedPlaybackStep : public GenericSwitcher::TimelineBasedPlaybackStep
{
public:
    static constexpr float SLIDE_SECONDS = 0.4f;
    static constexpr float HOLD_SECONDS = 2.0f;

    ShowCollectibleAchievedPlaybackStep(Robotlegs::ServiceLocator& locator, GenericSwitcher::TimelineManager& timelines,
                                        SwitcherView& view, const CString& collectible);
    ~ShowCollectibleAchievedPlaybackStep() override;
    void Start() override;

    const CString& GetCollectible() const { return collectible; }

private:
    void OnShown(const Math::CVector3f& rest, const Math::CVector3f& away);
    void Hide();

    SwitcherView& view;
    CollectibleAchievedView& notice;
    CString collectible;
    unsigned int timelineId;
};
