/*
 * Runs the end of a level that was failed, quit or became unplayable. Start slides out up to three
 * UI panels and starts the failure music; when the last panel is out, a delay leads to the dialog
 * that fits the type. The panels share one counter, panelsSliding, whose return to zero moves the
 * sequence on. The step ends once the dialog is handed to the view and does not wait for the
 * player to close it.
 */
#include "switcher/view/playback/step/StartFailureEndGameSequencePlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/DialogView.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ScreenLife.h"
#include "switcher/model/GrellCollectionSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/view/AnimationCompleteListener.h"
#include "switcher/view/FailGameOverDialogViews.h"
#include "switcher/view/SwitcherView.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <cstdlib>

namespace
{
// Returns a usable scene pointer in each case: a null asset manager is treated like a missing
// scene, so the dialogs can be built without a check of their own.
SP<ManagedSceneObject> CreateScene(IAssetManager* assets, const char* name)
{
    SP<ManagedSceneObject> scene =
        assets != nullptr ? assets->CreateSceneObject(CStringId(name)) : SP<ManagedSceneObject>();
    // Without its scene the dialog is an empty object: the level still reaches its end.
    if (scene.IsNull() || scene->Get() == nullptr)
    {
        CLog::Error("StartFailureEndGameSequencePlaybackStep: no scene \"%s\"; the dialog is empty", name);
        scene = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    return scene;
}
} // namespace

// The asset manager and the level are looked up once here and may be null. CreateScene and
// ShowDialogue check for that where they use them.
StartFailureEndGameSequencePlaybackStep::StartFailureEndGameSequencePlaybackStep(
    SwitcherView& view, Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, unsigned int levelId,
    const GenericSwitcher::GameModeEnum* gameMode, EDialogType type)
    : SwitcherPlaybackStep(view, true)
    , locator(locator)
    , mediatorMap(mediatorMap)
    , assets(locator.Resolve<IAssetManager>())
    , levelId(levelId)
    , gameMode(gameMode)
    , type(type)
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , panelsSliding(0)
{
}

// Tracks still playing hold raw pointers to listeners owned by the panel slots. Slots that never
// started or have already finished have a null track and are skipped.
StartFailureEndGameSequencePlaybackStep::~StartFailureEndGameSequencePlaybackStep()
{
    for (SPanel& panel : panels)
    {
        if (panel.track != nullptr && panel.listener)
            panel.track->clock.RemoveListener(panel.listener.get());
    }
}

void StartFailureEndGameSequencePlaybackStep::Start()
{
    playOver.Take(locator.Resolve<OnScreen>(), ELessonPanel::LEVEL_END_DIALOG, ScreenLife::NumberIn(locator));
    SwitcherView& view = GetSwitcherView();
    CSceneObject* info = view.GetInfoPanelView().GetSceneObject();
    CSceneObject* boosters = view.GetBoostersPanelView().GetSceneObject();
    SlideOut(info != nullptr ? info->Find(CStringId("RequirementsPanel")) : nullptr, panels[0]);
    SlideOut(boosters != nullptr ? boosters->Find(CStringId("BoostersPanel")) : nullptr, panels[1]);
    SlideOut(info != nullptr ? info->Find(CStringId("ProgressBar")) : nullptr, panels[2]);
    // With no panel to slide, no listener would ever call OnUiRemoved, so the sequence is moved on
    // from here.
    if (panelsSliding == 0)
        OnUiRemoved();
    // The music starts together with the panels' slide rather than with the dialog.
    if (WexmoorCommon::SoundService::mInstance != nullptr)
        WexmoorCommon::SoundService::mInstance->StartMusic(GorvaneSounds::LevelFail);
}

// Starts one panel's way out and counts it. A missing panel, component or track leaves the slot
// empty and the counter as it was, so the sequence waits only for panels that really move.
void StartFailureEndGameSequencePlaybackStep::SlideOut(CSceneObject* panel, SPanel& slot)
{
    CSceneObjectAnimations* animations = panel != nullptr ? panel->GetComponent<CSceneObjectAnimations>() : nullptr;
    CSceneObjectAnimation* track = animations != nullptr ? animations->GetAnimation(DialogView::SLIDE_OUT) : nullptr;
    if (track == nullptr)
        return;
    slot.track = track;
    // The lambda keeps a reference to the slot, so the slots must not move in memory while a track
    // is playing.
    slot.listener = std::make_shared<AnimationCompleteListener>(
        [this, &slot](const CSceneObject*, const CStringId&) { OnPanelSlidOut(slot); }, DialogView::SLIDE_OUT, nullptr);
    slot.listener->SetTriggerTime(track->GetLength());
    track->clock.AddListener(slot.listener.get());
    track->Start();
    ++panelsSliding;
}

// Clearing the track marks the slot as done, so a second report for the same panel returns early
// and does not lower the counter twice. If two of the three panels have a track, the counter goes
// 2, 1, 0 and the second one to end calls OnUiRemoved.
void StartFailureEndGameSequencePlaybackStep::OnPanelSlidOut(SPanel& slot)
{
    if (slot.track == nullptr)
        return;
    slot.track->clock.RemoveListener(slot.listener.get());
    slot.track = nullptr;
    if (--panelsSliding == 0)
        OnUiRemoved();
}

void StartFailureEndGameSequencePlaybackStep::OnUiRemoved()
{
    CreateDelayedExecution(DIALOG_DELAY_SECONDS, [this]() { ShowDialogue(); });
}

// Builds the dialog for the type, wraps it as a mediated view and hands it to the switcher view.
// Each scene comes from CreateScene, so a missing one gives an empty dialog rather than none.
void StartFailureEndGameSequencePlaybackStep::ShowDialogue()
{
    SwitcherView& view = GetSwitcherView();
    CSceneObject* parent = view.GetSceneObject();
    SP<Robotlegs::MediatedView<ModalView>> dialog;
    switch (type)
    {
    case DIALOG_TYPE_FAILED:
    {
        // The boss scene is chosen by the mode of the resolved level, whereas the sound further
        // down goes by the gameMode given to the constructor. Without a level the plain scene is
        // used.
        const bool boss = level != nullptr && level->GetGameMode() == &GrellGameModeEnum::GRELL_BOSS;
        FailedGameOverDialogView* failed = new FailedGameOverDialogView(
            locator, CreateScene(assets, boss ? "BossModeFailedGameOverDialogView" : "FailedGameOverDialogView"),
            parent, levelId, boss, gameMode);
        dialog = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, FailedGameOverDialogView>(
            locator, mediatorMap, failed);
        break;
    }
    case DIALOG_TYPE_FAILED_COLLECTION:
    {
        // The cast gives null if the level has another kind of configuration. The dialog is then
        // still shown, with empty lists of collectibles and owned ids.
        const GrellCollectionSwitcherGameModeConfigurationDTO* collection =
            level != nullptr ? dynamic_cast<const GrellCollectionSwitcherGameModeConfigurationDTO*>(
                                   level->GetGameModeConfiguration().Get())
                             : nullptr;
        dialog =
            Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, FailedCollectionGameOverDialogView>(
                locator, mediatorMap,
                new FailedCollectionGameOverDialogView(
                    locator, CreateScene(assets, "FailedCollectionGameOverDialogView"), parent, levelId, gameMode,
                    collection != nullptr ? collection->GetCollectibleDescriptions()
                                          : CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>(),
                    collection != nullptr ? collection->GetOwnedCollectibleIds() : CVector<unsigned int>()));
        break;
    }
    // Quitting and an unplayable board share one dialog class and scene; the last argument tells
    // it which of the two happened.
    case DIALOG_TYPE_QUIT:
    case DIALOG_TYPE_UNPLAYABLE:
        dialog = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, QuitGameOverDialogView>(
            locator, mediatorMap,
            new QuitGameOverDialogView(locator, CreateScene(assets, "QuitGameOverDialogView"), parent, levelId,
                                       type == DIALOG_TYPE_UNPLAYABLE));
        break;
    }
    if (!dialog.IsNull())
        view.AddModalView(dialog);
    if (gameMode == &GrellGameModeEnum::GRELL_BOSS && WexmoorCommon::SoundService::mInstance != nullptr)
    {
        // The remainder of a division by 3 is 0, 1 or 2, matching the three entries; the divisor
        // has to change along with the list.
        static const CStringId gloats[3] = {GorvaneSounds::Skulver_Racoon_Win_01, GorvaneSounds::Skulver_Racoon_Win_02,
                                            GorvaneSounds::Skulver_Racoon_Win_03};
        WexmoorCommon::SoundService::mInstance->PlaySound(gloats[std::rand() % 3]);
    }
    // Sent last, since it may end the life of this step; the dialog has been passed to the view by
    // then.
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
