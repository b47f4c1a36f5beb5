#pragma once
// The end of a level that was not won: the panels slide out, the failure music starts, and
// 0.4 s after the last panel has gone the dialog of the case opens (quit, failed, or failed in
// a collection level); a boss level also hears the boss gloat. Blocking until the dialog is open.

#include "core/base/SP.h"
#include "robotlegs/MediatedView.h"
#include "shell/model/PanelHold.h"
#include "switcher/view/playback/step/SwitcherPlaybackStep.h"

#include <memory>

class AnimationCompleteListener;
class CSceneObject;
class CSceneObjectAnimation;
class IAssetManager;
class ModalView;

namespace GenericSwitcher
{
class GameModeEnum;
class ISwitcherLevel;
} // namespace GenericSwitcher

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class StartFailureEndGameSequencePlaybackStep : public SwitcherPlaybackStep
{
public:
    enum EDialogType
    {
        DIALOG_TYPE_QUIT = 0,
        DIALOG_TYPE_FAILED = 1,
        DIALOG_TYPE_FAILED_COLLECTION = 2,
        // The board could not be made: the level cannot be played now.
        DIALOG_TYPE_UNPLAYABLE = 3,
    };
    static constexpr float DIALOG_DELAY_SECONDS = 0.4f;

    StartFailureEndGameSequencePlaybackStep(SwitcherView& view, Robotlegs::ServiceLocator& locator,
                                            Robotlegs::MediatorMap& mediatorMap, unsigned int levelId,
                                            const GenericSwitcher::GameModeEnum* gameMode, EDialogType type);
    ~StartFailureEndGameSequencePlaybackStep() override;

    void Start() override;
    EDialogType GetDialogType() const { return type; }

private:
    struct SPanel
    {
        std::shared_ptr<AnimationCompleteListener> listener;
        CSceneObjectAnimation* track = nullptr;
    };

    void SlideOut(CSceneObject* panel, SPanel& slot);
    void OnPanelSlidOut(SPanel& slot);
    void OnUiRemoved();
    void ShowDialogue();

    Robotlegs::ServiceLocator& locator;
    // The level's play is over from the sequence's start: nothing of its board stands for a lesson.
    PanelHold playOver;
    Robotlegs::MediatorMap& mediatorMap;
    IAssetManager* assets;
    unsigned int levelId;
    const GenericSwitcher::GameModeEnum* gameMode;
    EDialogType type;
    GenericSwitcher::ISwitcherLevel* level;
    SPanel panels[3];
    int panelsSliding;
};
