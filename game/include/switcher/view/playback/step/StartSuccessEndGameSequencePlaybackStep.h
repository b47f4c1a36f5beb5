#pragma once
// The end of a won level: a pause (0.5 s with a reward to show, 2.0 s in boss levels or
// without one), the win music at 2.0 s, then, 0.4 s later, the success dialog of the game mode
// (boss, collection or classic) with the panels hidden. Blocking until the dialog is open. The
// dialog counts its growth up on the level's timeline manager, which outlives this step.

#include "core/containers/CVector.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"

class GrellSwitcherCommunication;
class IAssetManager;
class SwitcherView;

namespace GenericSwitcher
{
class GameModeEnum;
}

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class StartSuccessEndGameSequencePlaybackStep : public GenericSwitcher::TimelineBasedPlaybackStep
{
public:
    static constexpr float SHORT_PAUSE_SECONDS = 0.5f;
    static constexpr float LONG_PAUSE_SECONDS = 2.0f;
    static constexpr float MUSIC_SECONDS = 2.0f;
    static constexpr float DIALOG_DELAY_SECONDS = 0.4f;

    StartSuccessEndGameSequencePlaybackStep(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                                            SwitcherView& view, GenericSwitcher::TimelineManager& timelines,
                                            IAssetManager* assets, unsigned int growth, unsigned int movesLeft,
                                            unsigned int reward, unsigned int levelId,
                                            const CVector<unsigned int>& scoreTargets,
                                            const GenericSwitcher::GameModeEnum* gameMode, unsigned int stars,
                                            GrellSwitcherCommunication* communication);

    void Start() override;
    float GetPauseSeconds() const;

private:
    void ShowLevelCompleteDialog();

    Robotlegs::ServiceLocator& locator;
    Robotlegs::MediatorMap& mediatorMap;
    SwitcherView& view;
    GenericSwitcher::TimelineManager& timelines;
    IAssetManager* assets;
    unsigned int growth;
    unsigned int movesLeft;
    unsigned int reward;
    unsigned int levelId;
    CVector<unsigned int> scoreTargets;
    const GenericSwitcher::GameModeEnum* gameMode;
    unsigned int stars;
    GrellSwitcherCommunication* communication;
};
