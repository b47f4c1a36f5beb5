#include "switcher/view/playback/step/StartSuccessEndGameSequencePlaybackStep.h"

#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "core/base/CLog.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TopBarEvent.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/model/GrellCollectionSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/view/SuccessGameOverDialogViews.h"
#include "switcher/view/SwitcherView.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/sound/SoundService.h"

namespace
{
SP<ManagedSceneObject> CreateScene(IAssetManager* assets, const char* name)
{
    SP<ManagedSceneObject> scene =
        assets != nullptr ? assets->CreateSceneObject(CStringId(name)) : SP<ManagedSceneObject>();
    // Without its scene the dialog is an empty object: the level still reaches its end.
    if (scene.IsNull() || scene->Get() == nullptr)
    {
        CLog::Error("StartSuccessEndGameSequencePlaybackStep: no scene \"%s\"; the dialog is empty", name);
        scene = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    return scene;
}
} // namespace

StartSuccessEndGameSequencePlaybackStep::StartSuccessEndGameSequencePlaybackStep(
    Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, SwitcherView& view,
    GenericSwitcher::TimelineManager& timelines, IAssetManager* assets, unsigned int growth, unsigned int movesLeft,
    unsigned int reward, unsigned int levelId, const CVector<unsigned int>& scoreTargets,
    const GenericSwitcher::GameModeEnum* gameMode, unsigned int stars, GrellSwitcherCommunication* communication)
    : TimelineBasedPlaybackStep(timelines, true)
    , locator(locator)
    , mediatorMap(mediatorMap)
    , view(view)
    , timelines(timelines)
    , assets(assets)
    , growth(growth)
    , movesLeft(movesLeft)
    , reward(reward)
    , levelId(levelId)
    , scoreTargets(scoreTargets)
    , gameMode(gameMode)
    , stars(stars)
    , communication(communication)
{
}

float StartSuccessEndGameSequencePlaybackStep::GetPauseSeconds() const
{
    return gameMode != &GrellGameModeEnum::GRELL_BOSS && reward != 0 ? SHORT_PAUSE_SECONDS : LONG_PAUSE_SECONDS;
}

void StartSuccessEndGameSequencePlaybackStep::Start()
{
    if (GetPauseSeconds() == LONG_PAUSE_SECONDS && communication != nullptr)
        communication->DispatchEvent(TopBarEvent(TopBarEvent::UNFREEZE_SOFT_CURRENCY_VIEW));
    CreateDelayedExecution(GetPauseSeconds() + DIALOG_DELAY_SECONDS, [this]() { ShowLevelCompleteDialog(); });
    // The music may start after the step has ended: its timer is not the step's.
    Flash::TimerManager::Get().CreateDelayedExecution(
        MUSIC_SECONDS,
        []()
        {
            if (WexmoorCommon::SoundService::mInstance != nullptr)
                WexmoorCommon::SoundService::mInstance->StartMusic(GorvaneSounds::LevelWon);
        },
        Flash::Timer::REPEAT_NONE);
}

void StartSuccessEndGameSequencePlaybackStep::ShowLevelCompleteDialog()
{
    CSceneObject* parent = view.GetSceneObject();
    SP<Robotlegs::MediatedView<ModalView>> dialog;
    if (gameMode == &GrellGameModeEnum::GRELL_BOSS)
        dialog = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, SuccessBossGameOverDialogView>(
            locator, mediatorMap,
            new SuccessBossGameOverDialogView(locator, CreateScene(assets, "SuccessBossDialogView"), parent, timelines,
                                              growth, reward, levelId, scoreTargets));
    else if (gameMode == &GrellGameModeEnum::GRELL_COLLECTION)
    {
        // The stars reached are the collectibles won, in the collection's order.
        const GenericSwitcher::ISwitcherLevel* level = locator.Resolve<GenericSwitcher::ISwitcherLevel>();
        const GrellCollectionSwitcherGameModeConfigurationDTO* collection =
            level != nullptr ? dynamic_cast<const GrellCollectionSwitcherGameModeConfigurationDTO*>(
                                   level->GetGameModeConfiguration().Get())
                             : nullptr;
        dialog =
            Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, SuccessCollectionGameOverDialogView>(
                locator, mediatorMap,
                new SuccessCollectionGameOverDialogView(
                    locator, CreateScene(assets, "SuccessCollectionDialogView"), parent, growth, levelId, stars,
                    collection != nullptr ? collection->GetCollectibleDescriptions()
                                          : CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>(),
                    collection != nullptr ? collection->GetOwnedCollectibleIds() : CVector<unsigned int>()));
    }
    else
        dialog = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, SuccessGameOverDialogView>(
            locator, mediatorMap,
            new SuccessGameOverDialogView(locator, CreateScene(assets, "SuccessDialogView"), parent, timelines, growth,
                                          reward, levelId, scoreTargets));
    view.AddModalView(dialog);
    view.SetPanelsVisible(false);
    DispatchStepEvent(GenericSwitcher::PlaybackStepEvent::COMPLETE_AND_DESTROY);
}
