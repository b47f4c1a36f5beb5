/*
 * Runs whole levels with their screen, but without pictures, and checks what a player or the shell
 * would notice: the playback steps queued, the dialogs on the modal layer and the events sent out.
 * A typical test builds an SScreenLevel, runs it until the playback queue is empty, because the
 * level's start queues steps of its own, then dispatches an event or taps a button and looks at
 * the result. Queued steps are compared through the short texts Describe makes of them. Time
 * passes when a test asks for frames, and the timer manager and the scene's tracks run at
 * different speeds there, so the frame counts in the expectations depend on which of the two
 * carries a delay.
 */
#include "switcher/view/SwitcherView.h"

#include "app/CoreSystems.h"
#include "app/GorvaneSounds.h"
#include "app/IAssetManager.h"
#include "boss/model/BossDifficultySelectionEnum.h"
#include "boss/view/BossDifficultySelectionDialogView.h"
#include "boss/view/BossDifficultySelectionDialogViewMediator.h"
#include "boss/view/BossEvent.h"
#include "core/animation/CSceneObjectAnimation.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/base/CAutoPointer.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ISceneObjectComponent.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/ui/CButtonLogic.h"
#include "coretest/LogCapture.h"
#include "gametest/SceneTree.h"
#include "gametest/StillTrack.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/event/BoardObjectsCollectedEvent.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/GameOverDialogClosedEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PlaybackStepEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/SwitcherEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/model/GameResultEnum.h"
#include "genericswitcher/model/IGameRules.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "genericswitcher/view/playback/Timeline.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "robotlegs/ContextEvent.h"
#include "robotlegs/MediatorMap.h"
#include "shared/event/BoosterEvent.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/ConnectionViewEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/QuitModuleEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/view/DialogView.h"
#include "shared/view/LevelInfoDialogView.h"
#include "shared/view/LevelSettingsView.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/OnScreen.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/service/IProductAndItemTypeHandler.h"
#include "switcher/GrellSwitcherCommunication.h"
#include "switcher/GrellSwitcherContext.h"
#include "switcher/GrellSwitcherModule.h"
#include "switcher/GrellSwitcherStartupParameters.h"
#include "switcher/event/BonusAccumulatorsUpdatedForSuperGrowthEvent.h"
#include "switcher/event/BoosterPanelViewEvent.h"
#include "switcher/event/BoosterSelectViewEvent.h"
#include "switcher/event/BoosterSuggestionFinishedEvent.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/GoalSwipeFinishedEvent.h"
#include "switcher/event/HeroModeEvent.h"
#include "switcher/event/ProgressUpdatedInViewEvent.h"
#include "switcher/event/QuitButtonClickedEvent.h"
#include "switcher/event/RetryButtonClickedEvent.h"
#include "switcher/event/effect/HorizontalRemoveItemBoosterEffectEvent.h"
#include "switcher/event/effect/RemoveAllItemsWithSameIdBoosterEffectEvent.h"
#include "switcher/event/effect/RemovedObjectsOfSameTypeFromAMatchEvent.h"
#include "switcher/event/effect/ShovelBoosterEffectEvent.h"
#include "switcher/model/GrellBossSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellClassicSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellCollectionSwitcherGameModeConfigurationDTO.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherBoosterDTO.h"
#include "switcher/model/GrellSwitcherLevelDTO.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/model/IHeroModeModel.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/model/facet/ItemValueFacet.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/model/tutorial/SwitcherTutorialHookDispatcher.h"
#include "switcher/util/GrellBoosterFile.h"
#include "switcher/util/StealHelper.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/BoosterSelectConfirmView.h"
#include "switcher/view/BoosterSelectConfirmViewMediator.h"
#include "switcher/view/BoosterViewController.h"
#include "switcher/view/BoostersPanelViewMediator.h"
#include "switcher/view/BossInfoSubPanelView.h"
#include "switcher/view/EndGameSwipeView.h"
#include "switcher/view/EndGameSwipeViewMediator.h"
#include "switcher/view/FailGameOverDialogViews.h"
#include "switcher/view/GoalSwipeView.h"
#include "switcher/view/InfoPanelView.h"
#include "switcher/view/InfoSubPanelViewBase.h"
#include "switcher/view/LevelSettingsViewMediator.h"
#include "switcher/view/PlayerQuitSwipeView.h"
#include "switcher/view/SuccessGameOverDialogViews.h"
#include "switcher/view/SuggestedBoosterView.h"
#include "switcher/view/SuggestedBoosterViewMediator.h"
#include "switcher/view/SwitcherLevelInfoDialogViewMediator.h"
#include "switcher/view/SwitcherViewMediator.h"
#include "switcher/view/playback/FlyingTootletHelper.h"
#include "switcher/view/playback/step/DisableInteractionsPlaybackStep.h"
#include "switcher/view/playback/step/EnableInteractionsPlaybackStep.h"
#include "switcher/view/playback/step/FlyToAndUpdateItemTargetsPlaybackStep.h"
#include "switcher/view/playback/step/HorizontalRemoveItemBoosterPlaybackStep.h"
#include "switcher/view/playback/step/NotifyTutorialHookDispatcherPlaybackStep.h"
#include "switcher/view/playback/step/PlaySoundPlayBackStep.h"
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdBoosterPlaybackStep.h"
#include "switcher/view/playback/step/RemoveAllItemsWithSameIdMatchPlaybackStep.h"
#include "switcher/view/playback/step/ShovelBoosterCrackEggPlaybackStep.h"
#include "switcher/view/playback/step/ShovelBoosterRemoveItemPlaybackStep.h"
#include "switcher/view/playback/step/ShowCollectibleAchievedPlaybackStep.h"
#include "switcher/view/playback/step/ShowCongratulatoryMessagePlaybackStep.h"
#include "switcher/view/playback/step/ShowGoalSwipePlaybackStep.h"
#include "switcher/view/playback/step/ShowMatchSumPlaybackStep.h"
#include "switcher/view/playback/step/SlideInUIFromSidesPlaybackStep.h"
#include "switcher/view/playback/step/StartHeroModePlaybackStep.h"
#include "switcher/view/playback/step/StartSuccessEndGameSequencePlaybackStep.h"
#include "switcher/view/playback/step/UpdateBonusQuantitiesForHeroModePlaybackStep.h"
#include "switcher/view/playback/step/UpdateMovesPlaybackStep.h"
#include "vedozorari-common/money/Money.h"
#include "wexmoorcommon/flash/ButtonPressedEvent.h"
#include "wexmoorcommon/flash/TimerManager.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Turns a queued step into a short text, so that a whole sequence can be compared as strings. The
// types are tried one after the other and the first cast that succeeds decides. Where a value
// matters it is appended: a hero step with five moves left reads "hero 5". A type without a branch
// reads "other", so a test that wants to recognise a new kind of step needs a branch here first.
std::string Describe(const PlaybackStep& step)
{
    if (dynamic_cast<const DisableInteractionsPlaybackStep*>(&step) != nullptr)
        return "disable";
    if (dynamic_cast<const EnableInteractionsPlaybackStep*>(&step) != nullptr)
        return "enable";
    if (dynamic_cast<const SlideInUIFromSidesPlaybackStep*>(&step) != nullptr)
        return "slide in";
    if (dynamic_cast<const ShowGoalSwipePlaybackStep*>(&step) != nullptr)
        return "goals";
    if (const StartHeroModePlaybackStep* hero = dynamic_cast<const StartHeroModePlaybackStep*>(&step))
        return "hero " + std::to_string(hero->GetMovesLeft());
    if (const ShowMatchSumPlaybackStep* sum = dynamic_cast<const ShowMatchSumPlaybackStep*>(&step))
        return "sum " + std::to_string(sum->GetSum());
    if (const ShowCollectibleAchievedPlaybackStep* won =
            dynamic_cast<const ShowCollectibleAchievedPlaybackStep*>(&step))
        return std::string("collectible ") + won->GetCollectible().Get();
    if (const ShowCongratulatoryMessagePlaybackStep* chain =
            dynamic_cast<const ShowCongratulatoryMessagePlaybackStep*>(&step))
        return "chain " + std::to_string(chain->GetTotal());
    if (dynamic_cast<const HorizontalRemoveItemBoosterPlaybackStep*>(&step) != nullptr)
        return "tractor";
    if (dynamic_cast<const RemoveAllItemsWithSameIdBoosterPlaybackStep*>(&step) != nullptr)
        return "hunter";
    if (dynamic_cast<const RemoveAllItemsWithSameIdMatchPlaybackStep*>(&step) != nullptr)
        return "remove-all match";
    if (dynamic_cast<const ShovelBoosterRemoveItemPlaybackStep*>(&step) != nullptr)
        return "shovel remove";
    if (dynamic_cast<const ShovelBoosterCrackEggPlaybackStep*>(&step) != nullptr)
        return "shovel crack";
    if (dynamic_cast<const ShovelBoosterKnockOutStealPlaybackStep*>(&step) != nullptr)
        return "shovel knock out";
    if (dynamic_cast<const ShovelBoosterDecreaseDestructibleHealthPlaybackStep*>(&step) != nullptr)
        return "shovel damage";
    // Only the Match5 sound is told apart. A step with another sound reads "sound", so a test
    // cannot tell those from each other by the text.
    if (const PlaySoundPlayBackStep* sound = dynamic_cast<const PlaySoundPlayBackStep*>(&step))
        return sound->GetSoundId() == GorvaneSounds::Match5 ? "sound Match5" : "sound";
    // Two pauses are possible in the texts: the one equal to SHORT_PAUSE_SECONDS, and anything
    // else, which reads as the long one.
    if (const StartSuccessEndGameSequencePlaybackStep* won =
            dynamic_cast<const StartSuccessEndGameSequencePlaybackStep*>(&step))
        return won->GetPauseSeconds() == StartSuccessEndGameSequencePlaybackStep::SHORT_PAUSE_SECONDS
                   ? "won, short pause"
                   : "won, long pause";
    if (const UpdateMovesPlaybackStep* moves = dynamic_cast<const UpdateMovesPlaybackStep*>(&step))
        return "moves " + std::to_string(moves->GetMovesLeft());
    if (const NotifyTutorialHookDispatcherPlaybackStep* hook =
            dynamic_cast<const NotifyTutorialHookDispatcherPlaybackStep*>(&step))
    {
        // GetParameter fills value inside the conditions. A NEW_TURN, SWITCHER_STARTED or
        // HERO_MODE_STARTED hook that lacks its parameter fails its condition, passes the later
        // ones and ends as plain "hook", so a missing parameter shows up as a changed text rather
        // than as a zero.
        unsigned int value = 0;
        if (hook->GetHook() == TutorialHooks::NEW_TURN && hook->GetParameters().GetParameter("turn", value))
            return "turn " + std::to_string(value);
        if (hook->GetHook() == TutorialHooks::SWITCHER_STARTED && hook->GetParameters().GetParameter("levelId", value))
            return "started " + std::to_string(value);
        if (hook->GetHook() == TutorialHooks::STEAL_CREATED)
            return "steal";
        if (hook->GetHook() == TutorialHooks::HERO_MODE_STARTED && hook->GetParameters().GetParameter("levelId", value))
            return "hero started " + std::to_string(value);
        return "hook";
    }
    return "other";
}

// Scenes with the children the level screen's views look for, without pictures.
class LevelScreenAssets : public IAssetManager
{
public:
    // Every scene is reported as present. An id that has no branch in CreateSceneObject still gets
    // a scene, namely a named root without children.
    bool HasSceneObject(const CStringId&) const override { return true; }
    SP<ManagedSceneObject> CreateSceneObject(const CStringId& id) override
    {
        // The tree is held by a bare pointer until the SP at the end takes it over. root points
        // into it, so the children added below belong to what is returned.
        SceneTree* made = new SceneTree();
        CSceneObject* root = made->Get();
        // The root carries the scene's id as its name. Tests that search the screen's tree by
        // name, for the cart or the banner at a level's end, can find a scene this way once it has
        // been attached.
        root->SetName(id);
        if (id == CStringId("end_game_swipe_view"))
        {
            for (const char* name : {"buy_button", "buy_button_offline", "give_up_button"})
                SceneTree::Add(root, name);
        }
        if (id == CStringId("quit_game_swipe_view"))
        {
            for (const char* name : {"continue_button", "quit_button", "SwipeLifeText"})
                SceneTree::Add(root, name);
        }
        if (id == CStringId("FailedGameOverDialogView") || id == CStringId("QuitGameOverDialogView"))
        {
            for (const char* name : {"RetryButton", "CloseButton"})
                SceneTree::Add(root, name);
        }
        if (id == CStringId("SuccessDialogView"))
            SceneTree::Add(root, "RewardAmount");
        if (id == CStringId("SuccessBossDialogView"))
        {
            for (const char* name : {"Star1", "Star2", "Star3"})
                SceneTree::Add(root, name);
        }
        if (id == SuggestedBoosterView::DIALOG_NAME)
        {
            for (const char* name : {"button_buy", "button_exit"})
                SceneTree::Add(root, name);
        }
        if (id == LevelSettingsView::SCENE_NAME)
        {
            for (const char* name : {"button_green_0", "button_green_2", "button_green_3", "button_back_to_game"})
                SceneTree::Add(root, name);
            // Find looks for buttons that the loop above has just added, so the icons have to come
            // after it. They hang under their buttons and not beside them under the root.
            SceneTree::Add(root->Find(CStringId("button_green_0")), "icon_sound");
            SceneTree::Add(root->Find(CStringId("button_green_2")), "icon_music");
        }
        if (id == StartHeroModePlaybackStep::SCENE)
        {
            SceneTree::Add(root, "messageText");
            // The hen is looked up again by the hero banner test, which expects it to have been
            // given an animation controller. The two animals stand under their own node, one level
            // below the root.
            CSceneObject* animals = SceneTree::Add(root, "animals");
            SceneTree::Add(animals, "hen");
            SceneTree::Add(animals, "pig");
        }
        if (id == BoosterSelectConfirmView::SCENE)
        {
            // Its slides take a quarter of a second.
            CSceneObject* slid = SceneTree::Add(root, "BoosterSelectConfirmViewTransformed");
            // A quarter of a second is 15 frames of a sixtieth. The confirm panel test gives the
            // slide in 20 frames and then watches the panel for 41, with its latest second Cancel
            // at frame 8, so longer tracks here would need longer loops there.
            for (const char* track : {"SlideIn", "SlideOut"})
                CSceneObjectAnimations::AddAnimation(slid, CStringId(track), new StillTrack(0.25f))->clock.loopCount =
                    0;
            for (const char* name : {"AcceptButton", "CancelButton", "BoosterShowButton", "BottomLayer"})
                SceneTree::Add(slid, name);
        }
        if (id == CStringId("BoosterPanelView"))
        {
            CSceneObject* panel = SceneTree::Add(root, "BoostersPanel");
            char name[32];
            // Makes BoosterButton0 to BoosterButton4. The booster tap test expects five
            // controllers: the slots of boosters 5, 4, 2 and 3 and one contextual slot. The
            // longest name has 14 characters, so the buffer of 32 has room.
            for (int i = 0; i < 5; ++i)
            {
                std::snprintf(name, sizeof(name), "BoosterButton%d", i);
                CSceneObject* button = SceneTree::Add(panel, name);
                for (const char* part : {"Quantity", "QuantityBackground", "TimerMask", "BoosterButtonMesh"})
                    SceneTree::Add(button, part);
            }
            SceneTree::Add(panel, "SettingsButton");
        }
        return SP<ManagedSceneObject>(made);
    }
    // This class keeps no list of what it made, so there is nothing to give back here.
    void ReleaseSceneObject(CSceneObject&) override {}
    CSceneObjectLayouts* GetSceneObjectLayouts(const CStringId&) override { return nullptr; }
};

// A level with its screen, as the shell lends it core systems; every step the level screen's
// mediator queues is recorded.
struct SScreenLevel
{
    // With boosters: the shipped ones, two of each, but booster 2 (none left, a quarter
    // refilled) and booster 3 (locked).
    explicit SScreenLevel(bool boosters = false, const std::vector<std::string>& board = TestLevelHost::AppleBoard(),
                          const SP<const GenericSwitcher::ISwitcherGameModeConfiguration>& configuration =
                              SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(),
                          unsigned int suggestedBooster = 0)
        : SScreenLevel(MakeDescription(board, configuration, suggestedBooster), boosters)
    {
    }
    SScreenLevel(const SP<GrellSwitcherLevelDTO>& description, bool boosters) : coreSystems(Systems())
    {
        // The order of these calls matters. The screen goes to the host before the level is built,
        // the boosters are exchanged once Build has run and before Startup, and the queue observer
        // is hooked to STARTUP before Startup sends it. A listener added later would miss the
        // opening steps that the level start test reads from queued.
        host.SetScreen(&coreSystems, &assets);
        host.Build(description);
        if (boosters)
        {
            // given is a reference into the host's parameters, so the loop below changes what the
            // level will start with, not a copy. The check is an EXPECT because a fatal gtest
            // assertion returns from its function and cannot be used in a constructor.
            CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& given = host.Parameters().GetBoosters();
            EXPECT_TRUE(GrellBoosterFile::Read((std::string(GRELL_RES_DIR) + "/boosters.json").c_str(), 2, given));
            for (int i = 0; i < given.GetSize(); ++i)
            {
                // Both boosters are rebuilt with none left, keeping their effects and names. The
                // last argument alone differs: it locks booster 3 and leaves booster 2 open. That
                // difference is why a tap on 2 offers a purchase while a tap on 3 does nothing.
                const unsigned int id = given[i]->GetTypeId();
                if (id == 2 || id == 3)
                    given[i] = SP<GenericSwitcher::SwitcherBoosterDTO>(
                        new GrellSwitcherBoosterDTO(id, 0, true, given[i]->GetEffectClassNames(), false,
                                                    given[i]->GetName(), 5010, 5011, 25, 0, false, id == 3));
            }
        }
        host.LevelDispatcher().AddEventListener(Robotlegs::ContextEvent::STARTUP,
                                                [this](const Flash::Event&)
                                                {
                                                    if (Context().GetSwitcherViewMediator() == nullptr)
                                                        return;
                                                    Context().GetSwitcherViewMediator()->SetQueueObserver(
                                                        [this](const PlaybackStep& step)
                                                        { queued.push_back(Describe(step)); });
                                                });
        host.Startup();
    }
    // Stops the level while all members still exist. Members are destroyed in reverse order of
    // declaration, so heard, queued and coreSystems go before host. The listeners and the observer
    // write into the first two through this, and the host was given the address of the third.
    ~SScreenLevel() { host.Stop(); }
    static SP<GrellSwitcherLevelDTO>
    MakeDescription(const std::vector<std::string>& board,
                    const SP<const GenericSwitcher::ISwitcherGameModeConfiguration>& configuration,
                    unsigned int suggestedBooster)
    {
        // Level 4 with five moves, a target of thirty pieces of kind 1 and star thresholds at 50,
        // 75 and 100 percent. Several expected texts come from these numbers: "started 4", "hero
        // 5" and "0/30". One match of three is far from thirty, so a single swap leaves such a
        // level undecided.
        const SP<GrellSwitcherLevelDTO> description = TestLevelHost::MakeLevel(
            4, 5, {{1, 30}}, board, &GrellGameModeEnum::GRELL_CLASSIC, {50, 75, 100}, {}, configuration);
        description->SetSuggestedBoosterId(suggestedBooster);
        return description;
    }
    static CoreSystems::SSystems Systems()
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(640, 1136);
        return systems;
    }
    GrellSwitcherContext& Context() { return host.Module().GetSwitcherContext(); }
    SwitcherView& View() { return *Context().GetSwitcherView(); }
    int IndexOf(const std::string& name, int from = 0) const
    {
        // Returns the first position at or after from, or -1. A result of 0 or more therefore
        // proves that a step was queued, and comparing two results proves the order of two steps.
        // Passing an earlier result as from finds the next occurrence after it.
        for (size_t i = static_cast<size_t>(from); i < queued.size(); ++i)
        {
            if (queued[i] == name)
                return static_cast<int>(i);
        }
        return -1;
    }
    bool Settled()
    {
        // The three counts together must be nought, so steps that have completed but are still
        // held keep this false. It is also true when nothing has been queued yet. Some tests
        // therefore ask for a later sign as well, such as "turn 2" in queued, before they take a
        // move as played out.
        PlaybackQueue& queue = host.Resolve<PlaybackQueue>();
        return queue.GetPendingCount() + queue.GetRunningCount() + queue.GetCompletedCount() == 0;
    }

    // A frame of the level with the process-wide timer manager advanced twice, as the game
    // does.
    void Frame()
    {
        host.Frame();
        // Update is called twice with the same timer, so it adds two sixtieths to the timer
        // manager in one frame. Delays that run on the manager pass at double speed: half a second
        // takes 15 frames and two seconds take 60. Scene tracks are not advanced here at all.
        timer.Advance(1.0f / 60.0f);
        Flash::TimerManager::Get().Update(timer);
        Flash::TimerManager::Get().Update(timer);
    }
    bool RunUntil(const std::function<bool()>& condition, int maxFrames)
    {
        // The condition is tested before each frame, so no frame runs when it already holds, and
        // once more at the end, so that one met by the last frame still counts. It is evaluated
        // again after it has succeeded and must bear that. Conditions that store a found dialog in
        // a variable do.
        for (int frame = 0; frame < maxFrames && !condition(); ++frame)
            Frame();
        return condition();
    }
    // With the scene's tracks, which carry the tweens, and the animation controllers advanced
    // too.
    bool RunAnimatedUntil(const std::function<bool()>& condition, int maxFrames)
    {
        // Works like RunUntil, with three more updates after each frame: tracks, animation
        // controllers, then the transformations, so that the positions a condition reads belong to
        // the frame just run. Tracks advance by one sixtieth, half of what the timer manager gets.
        // With a condition that is always false this simply runs maxFrames frames, and many tests
        // use it so.
        for (int frame = 0; frame < maxFrames && !condition(); ++frame)
        {
            Frame();
            CSceneObject* scene = View().GetSceneObject();
            CSceneObjectAnimations::Update(scene, 1.0f / 60.0f);
            GenericSwitcher::AnimationController::Update(scene, 1.0f / 60.0f);
            CSceneObjectAnimations::UpdateTransformation(scene);
        }
        return condition();
    }
    // Records the events of these types on the level's dispatcher, in order.
    void Record(const std::vector<CStringId>& types)
    {
        // The listeners stay for the level's whole life and heard keeps growing until a test
        // clears it. A type should be recorded once per level, since a second listener for it
        // would enter the same event twice and spoil the counts that Heard gives.
        for (const CStringId& type : types)
            host.LevelDispatcher().AddEventListener(type, [this](const Flash::Event& event)
                                                    { heard.push_back(event.GetType()); });
    }
    int Heard(const CStringId& type) const
    {
        int count = 0;
        for (const CStringId& each : heard)
            count += each == type ? 1 : 0;
        return count;
    }
    // The quit swipe on top of the screen once it has slid in, with its quit button; null when
    // it does not come.
    PlayerQuitSwipeView* SlidInQuitSwipe()
    {
        // Two waits of at most ten frames: first for a dialog of whatever kind, then for the slide
        // in. Null comes back when no dialog opens, when the top one is not the quit swipe, when
        // it does not arrive, or when it has no quit button. The swipe belongs to the modal layer,
        // so the caller must not delete it.
        if (!RunUntil([this]() { return Context().HasModalViews(); }, 10))
            return nullptr;
        PlayerQuitSwipeView* swipe = dynamic_cast<PlayerQuitSwipeView*>(View().GetModalLayerView().GetTopModalView());
        if (swipe == nullptr || !RunUntil([swipe]() { return swipe->GetHasSlidIn(); }, 10))
            return nullptr;
        return swipe->GetQuitButton() != nullptr ? swipe : nullptr;
    }
    BoostersPanelViewMediator& BoostersMediator()
    {
        // The cast is not checked at run time. It holds as long as the view's boosters panel is
        // given a BoostersPanelViewMediator.
        return *static_cast<BoostersPanelViewMediator*>(View().GetBoostersPanelMediator());
    }

    LevelScreenAssets assets;
    CTimer timer;
    TestLevelHost host;
    CoreSystems coreSystems;
    std::vector<std::string> queued;
    std::vector<CStringId> heard;
};

// Sends one touch event straight to the button, without a hit test and without a frame. A tap in
// these tests is the UP event alone; no DOWN comes before it. The results are checked directly
// after the call. With a type other than UP the touch reports the button as down.
void Tap(GenericSwitcher::ButtonViewController& button, const CStringId& type = Flash::TouchEvent::UP)
{
    CAppTouch touch;
    button.DispatchEvent(
        Flash::TouchEvent(touch, type == Flash::TouchEvent::UP ? CTouchButton::BUTTON_UP : CTouchButton::BUTTON_DOWN));
}

// The level's completion as the shell heard it; an empty event when it heard none.
HeadlessLevelHost::SShellEvent Completion(const HeadlessLevelHost& host)
{
    // Takes the first completion in the list, so it cannot reveal a second one. Tests that care
    // about that count LEVEL_COMPLETED as well. The event is returned as a copy.
    for (const HeadlessLevelHost::SShellEvent& heard : host.ShellEvents())
    {
        if (heard.type == GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED)
            return heard;
    }
    return HeadlessLevelHost::SShellEvent();
}

// Made before the dialog that shows it, gone after it.
struct SDialogObject
{
    CSceneObject object{nullptr, -1, 0};
};

// Bases are built in the order they are listed, so the private base holding the object comes
// first: DialogView's constructor is handed a ManagedSceneObject around that object. Destruction
// runs the other way, and DialogView is gone before the object is. Swapping the two bases would
// break both.
class ScreenDialog : private SDialogObject, public DialogView
{
public:
    ScreenDialog(Robotlegs::ServiceLocator& locator, CSceneObject* parent)
        : DialogView(locator, SP<ManagedSceneObject>(new ManagedSceneObject(SDialogObject::object)), parent, false,
                     false, LOCATION_CENTRE)
    {
    }
    // Takes the object out of the tree while it still exists. It is a member of a base and dies
    // with the dialog, and its parent must not keep a child that is gone.
    ~ScreenDialog() override { SDialogObject::object.RemoveFromParent(); }

    CSceneObject& Object() { return SDialogObject::object; }
};

// All six identifiers are left unset. The button works on the object it is given and does not own
// it, so the tests drop the button before the object goes.
std::unique_ptr<GenericSwitcher::ButtonViewController> MakeButton(CSceneObject& object)
{
    const CStringId none;
    return std::make_unique<GenericSwitcher::ButtonViewController>(object, false, none, none, none, none, none, none);
}
} // namespace

namespace
{
// The panels of a kind the level told the lessons of: opened less closed.
int OpenPanels(HeadlessLevelHost& host, ELessonPanel kind) { return host.Screen().Count(kind); }
} // namespace

TEST(SwitcherView, HeadlessLevelHasNoScreenAndOneWithCoreSystemsHasItsBoard)
{
    // The same kind of level, but with no core systems handed to the host. Its context then
    // answers null for the view, which is why code that asks for the view of a level that may run
    // headless has to check the pointer.
    TestLevelHost headless;
    headless.Start(TestLevelHost::MakeLevel(4, 5, {{1, 30}}, TestLevelHost::AppleBoard()));
    EXPECT_EQ(nullptr, headless.Module().GetSwitcherContext().GetSwitcherView());

    SScreenLevel level;
    ASSERT_NE(nullptr, level.Context().GetSwitcherView());
    EXPECT_EQ(level.View().GetSceneObject()->GetParent(), level.Context().GetRootSceneObject());
    EXPECT_EQ(level.View().GetBoardView().GetSceneObject()->GetParent()->GetParent(), level.View().GetSceneObject());
}

TEST(SwitcherView, LevelStartTakesInputAwayShowsThePanelsAndHooksThenTheFirstTurnGivesItBack)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    // The steps after "disable" are checked as direct neighbours, not merely in order, so a step
    // inserted between them breaks this test. The search for "enable" starts at the position of
    // "disable" so that an earlier one could not be taken for it.
    const int disable = level.IndexOf("disable");
    ASSERT_GE(disable, 0);
    EXPECT_EQ("slide in", level.queued[disable + 1]);
    EXPECT_EQ("goals", level.queued[disable + 2]);
    EXPECT_EQ("started 4", level.queued[disable + 3]);
    const int enable = level.IndexOf("enable", disable);
    ASSERT_GT(enable, disable);
    EXPECT_EQ("turn 1", level.queued[enable + 1]);
    EXPECT_TRUE(level.Context().GetSwitcherViewMediator()->IsQuitAllowed());
}

TEST(SwitcherView, TurnHookCountsSwapMovesStartedNotBoosterMoves)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    Flash::IEventDispatcher& dispatcher = level.host.LevelDispatcher();
    // The turn number follows the swaps started and not the NEW_TURN events. The level stands at
    // turn 1 after its start; two swaps make it 3, the booster move adds nothing, and the single
    // NEW_TURN dispatched below reports "turn 3".
    dispatcher.DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::STARTED, PlayerMoveEvent::SWAP));
    // A move that has started forbids leaving. In the next test a NEW_TURN lifts this again, and
    // the quit click refused before it is then accepted.
    EXPECT_FALSE(level.Context().GetSwitcherViewMediator()->IsQuitAllowed());
    dispatcher.DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::STARTED, PlayerMoveEvent::SWAP));
    dispatcher.DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::STARTED, PlayerMoveEvent::BOOSTER));
    level.queued.clear();
    dispatcher.DispatchEvent(GameTurnEvent(GameTurnEvent::NEW_TURN));
    EXPECT_EQ(std::vector<std::string>({"enable", "turn 3"}), level.queued);
}

// The settings' leave holds the quit swipe's place from their close, so that no lesson shows in
// the moment before the swipe. A quit refused (a move plays) gives the place back; one while a
// swipe is already on its way leaves it to that swipe, which gives it back as it goes.
TEST(SwitcherView, AQuitRefusedGivesBackThePlaceHeldForItsSwipe)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    SwitcherTutorialHookDispatcher& hooks = level.host.Resolve<SwitcherTutorialHookDispatcher>();
    Flash::IEventDispatcher& dispatcher = level.host.LevelDispatcher();

    // Puts the level in the state in which a quit is refused. The place for the swipe is then held
    // by hand, as the settings do when they close, so the click below has something to give back.
    dispatcher.DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::STARTED, PlayerMoveEvent::SWAP));
    hooks.HoldPanel(ELessonPanel::QUIT_SWIPE);
    dispatcher.DispatchEvent(QuitButtonClickedEvent(QuitButtonClickedEvent::CLICKED));
    EXPECT_EQ(0, OpenPanels(level.host, ELessonPanel::QUIT_SWIPE)) << "refused, it still holds the swipe's place";

    dispatcher.DispatchEvent(GameTurnEvent(GameTurnEvent::NEW_TURN));
    dispatcher.DispatchEvent(QuitButtonClickedEvent(QuitButtonClickedEvent::CLICKED));
    // The count is read after the accepted press instead of being written as a number, and the
    // second press is compared with it. A lower value afterwards would mean that the refused press
    // had released a place that belongs to the swipe already coming.
    const int held = OpenPanels(level.host, ELessonPanel::QUIT_SWIPE);
    EXPECT_GT(held, 0);
    dispatcher.DispatchEvent(QuitButtonClickedEvent(QuitButtonClickedEvent::CLICKED));
    EXPECT_EQ(held, OpenPanels(level.host, ELessonPanel::QUIT_SWIPE)) << "a second press let go of the swipe's place";
}

// The end dialog's close is the failed level's lesson's step: the lessons hear it before the
// shell, which leaves the level at once and ends whatever lesson still stands on it.
TEST(SwitcherView, TheEndDialogsCloseReachesTheLessonsBeforeTheShell)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.host.LevelDispatcher().DispatchEvent(
        GenericSwitcher::GameOverDialogClosedEvent(GenericSwitcher::GameOverDialogClosedEvent::CLOSED));
    const std::vector<HeadlessLevelHost::SShellEvent>& heard = level.host.ShellEvents();
    // Hooks and shell events arrive in one list in the order they were heard, so the first
    // position of each is enough to compare. Both start at -1, and the two assertions after the
    // loop keep a missing entry from passing as an early one.
    int hook = -1;
    int closed = -1;
    for (int i = 0; i < static_cast<int>(heard.size()); ++i)
    {
        if (hook < 0 && heard[i].hook == TutorialHooks::GAME_OVER_DIALOG_RETRY)
            hook = i;
        if (closed < 0 && heard[i].type == GenericSwitcher::GameOverDialogClosedEvent::CLOSED)
            closed = i;
    }
    ASSERT_GE(hook, 0);
    ASSERT_GE(closed, 0);
    EXPECT_LT(hook, closed);
}

TEST(SwitcherView, NothingOfTheLevelTakesTouchesWhileADialogIsOpen)
{
    SScreenLevel level;
    // Stands for a control of the level behind the dialog. It is the test's own: it is taken off
    // its parent and deleted at the end, after its button. touch refers to a component of this
    // object and must not be used beyond that point.
    CSceneObject* underDialog = new CSceneObject(level.View().GetSceneObject(), -1, 0);
    std::unique_ptr<GenericSwitcher::ButtonViewController> button = MakeButton(*underDialog);
    const CTouchButton& touch = underDialog->GetComponent<SceneObjectInput>()->GetTouchButton();
    EXPECT_NE(CButtonLogic::STATE_DISABLED, touch.state);

    Robotlegs::ServiceLocator& locator = level.host.LevelLocator();
    // The dialog goes under the same parent as the control above, so the difference in input
    // between them comes from the modal layer and not from their place in the tree. Once added, it
    // is ended through Close and is not deleted by the test.
    ScreenDialog* dialog = new ScreenDialog(locator, level.View().GetSceneObject());
    std::unique_ptr<GenericSwitcher::ButtonViewController> dialogButton = MakeButton(dialog->Object());
    level.View().AddModalView(ModalLayerView::ModalViewEntry(
        new Robotlegs::MediatedView<ModalView>(locator, level.View().GetMediatorMap(), dialog)));
    EXPECT_EQ(CButtonLogic::STATE_DISABLED, touch.state);
    EXPECT_NE(CButtonLogic::STATE_DISABLED, dialog->Object().GetComponent<SceneObjectInput>()->GetTouchButton().state);
    EXPECT_TRUE(level.Context().HasModalViews());

    // The quit request of the shell does nothing while the dialog is up.
    int quitClicks = 0;
    level.host.LevelDispatcher().AddEventListener(QuitButtonClickedEvent::CLICKED,
                                                  [&quitClicks](const Flash::Event&) { ++quitClicks; });
    level.host.LevelDispatcher().DispatchEvent(QuitModuleEvent(QuitModuleEvent::QUIT));
    EXPECT_EQ(0, quitClicks);

    // The button refers to the dialog's own object, so it has to go before Close. After that the
    // dialog is out of the test's hands.
    dialogButton.reset();
    {
        const LogCapture quiet;
        dialog->Close();
    }
    // Two effects with different timing. The controls underneath take touches again as soon as
    // Close returns, while the modal stack needs one more frame before it reports no dialog. Code
    // that runs directly after a close can therefore still see HasModalViews true.
    EXPECT_NE(CButtonLogic::STATE_DISABLED, touch.state);
    level.host.Frame();
    EXPECT_FALSE(level.Context().HasModalViews());
    button.reset();
    underDialog->RemoveFromParent();
    delete underDialog;
}

TEST(SwitcherView, BoosterTapsSelectUnselectSwitchAndOfferToBuy)
{
    SScreenLevel level(true);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.Record({BoosterSelectEvent::SELECTED_IN_VIEW, BoosterSelectEvent::UNSELECTED_IN_VIEW,
                  PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW});
    BoostersPanelViewMediator& mediator = level.BoostersMediator();

    // The slots 5, 4, 2, 3 and the contextual booster (none here); the locked one's picture.
    const CVector<SP<BoosterViewController>>& buttons = level.View().GetBoostersPanelView().GetBoosterViewControllers();
    // The number matches the five buttons the boosters panel scene provides. The order is that of
    // the panel and not of the booster ids, so an index here must not be read as an id.
    ASSERT_EQ(5, buttons.GetSize());
    EXPECT_EQ(5u, buttons[0]->GetBoosterId());
    EXPECT_EQ(4u, buttons[1]->GetBoosterId());
    EXPECT_STREQ("booster_shovel", buttons[0]->GetPicture());
    EXPECT_STREQ("booster_locked", buttons[3]->GetPicture());
    EXPECT_STREQ("booster_locked", buttons[4]->GetPicture());

    // A locked booster at none does nothing.
    mediator.OnBoosterPanelClicked(3);
    // The purchase request is among the recorded types, so an empty list rules out an offer to buy
    // as well as a selection.
    EXPECT_TRUE(level.heard.empty());
    mediator.OnBoosterPanelClicked(5);
    EXPECT_EQ(std::vector<CStringId>({BoosterSelectEvent::SELECTED_IN_VIEW}), level.heard);
    level.heard.clear();
    // Another booster is still selected here. The list is compared as a whole, which fixes the
    // order: the old booster is unselected first and the new one selected after that. Listeners
    // rely on never having two selected at once.
    mediator.OnBoosterPanelClicked(4);
    EXPECT_EQ(std::vector<CStringId>({BoosterSelectEvent::UNSELECTED_IN_VIEW, BoosterSelectEvent::SELECTED_IN_VIEW}),
              level.heard);
    level.heard.clear();
    mediator.OnBoosterPanelClicked(4);
    EXPECT_EQ(std::vector<CStringId>({BoosterSelectEvent::UNSELECTED_IN_VIEW}), level.heard);
    level.heard.clear();
    // Booster 2 is open but has none left, so the tap becomes a request to buy. No selection is
    // announced; the list must hold the payment event alone.
    mediator.OnBoosterPanelClicked(2);
    EXPECT_EQ(std::vector<CStringId>({PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW}), level.heard);
}

// A booster touched while the board plays is picked once the turn begins, unless the
// out-of-moves offer came and went in between: that touch was made before the offer.
TEST(SwitcherView, ABoosterTouchKeptWhileTheBoardPlaysIsNotCarriedPastTheOutOfMovesOffer)
{
    SScreenLevel level(true);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.Record({BoosterSelectEvent::SELECTED_IN_VIEW});
    BoostersPanelViewMediator& mediator = level.BoostersMediator();
    BoostersPanelView& panel = level.View().GetBoostersPanelView();
    // Puts the panel in the state it has while pieces move. A tap is then remembered instead of
    // answered, and EnableInteractions carries it out, so SELECTED_IN_VIEW appears only after the
    // call further down.
    panel.DisableInteractions();
    mediator.OnBoosterPanelClicked(5);
    EXPECT_TRUE(level.heard.empty());
    panel.EnableInteractions();
    EXPECT_EQ(std::vector<CStringId>({BoosterSelectEvent::SELECTED_IN_VIEW}), level.heard);
    // Unselected again.
    mediator.OnBoosterPanelClicked(5);
    // The booster was unselected just before and the list is emptied, so the second half starts
    // without a selection. Otherwise a remembered tap on the same booster would come out as an
    // unselection and the empty list expected at the end would prove less.
    level.heard.clear();

    panel.DisableInteractions();
    mediator.OnBoosterPanelClicked(5);
    level.host.LevelDispatcher().DispatchEvent(EndGameSwipeEvent(EndGameSwipeEvent::SHOW_END_GAME_SWIPE));
    // A second tap, this time with the offer up. Neither this one nor the one from before the
    // offer may survive: after the offer has gone and the panel takes input again, nothing is
    // heard.
    mediator.OnBoosterPanelClicked(5);
    level.host.LevelDispatcher().DispatchEvent(EndGameSwipeEvent(EndGameSwipeEvent::HIDE_END_GAME_SWIPE));
    panel.EnableInteractions();
    EXPECT_TRUE(level.heard.empty());
}

// The settings button touched while the board plays opens the settings once the turn begins, in
// place of a booster touched before it; a touch from before the level's end opens nothing.
TEST(SwitcherView, TheSettingsTouchedWhileTheBoardPlaysOpenOnceTheTurnBegins)
{
    SScreenLevel level(true);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    // The settings the lessons stand behind: opened less closed, as told.
    const auto settingsHeld = [&level]() { return OpenPanels(level.host, ELessonPanel::LEVEL_SETTINGS); };
    level.Record({BoosterSelectEvent::SELECTED_IN_VIEW});
    BoostersPanelViewMediator& mediator = level.BoostersMediator();
    BoostersPanelView& panel = level.View().GetBoostersPanelView();
    panel.DisableInteractions();
    // The booster is tapped first and the settings second, and only the later wish is kept. That
    // is why heard is still empty after the panel takes input again, although a booster tap on its
    // own would have been carried out.
    mediator.OnBoosterPanelClicked(5);
    EXPECT_FALSE(mediator.OnLevelSettingsMenuButtonClicked());
    EXPECT_FALSE(level.View().HasModalViews());
    EXPECT_EQ(1, settingsHeld()) << "the lessons not told";
    panel.EnableInteractions();
    LevelSettingsView* settings = dynamic_cast<LevelSettingsView*>(level.View().GetModalLayerView().GetTopModalView());
    ASSERT_NE(nullptr, settings);
    // The counter rises when the settings open, not when they are asked for. The touch above
    // returned false and was kept; it is counted here because it has now been carried out.
    EXPECT_EQ(1, mediator.GetSettingsRequests());
    EXPECT_TRUE(level.heard.empty());
    // Still 1 and not 2. The place taken when the settings were asked for becomes that of the open
    // panel, and closing the panel gives it back once, down to 0.
    EXPECT_EQ(1, settingsHeld()) << "the lessons back over the settings";
    // Once only.
    panel.DisableInteractions();
    panel.EnableInteractions();
    EXPECT_EQ(1, mediator.GetSettingsRequests());
    ASSERT_NE(nullptr, settings->GetBackButton());
    Tap(*settings->GetBackButton());
    for (int i = 0; i < 60 && level.View().HasModalViews(); ++i)
        level.host.Frame();
    ASSERT_FALSE(level.View().HasModalViews());
    EXPECT_EQ(0, settingsHeld());

    // A touch dropped, for a booster's or by the level's end, gives the lessons back.
    panel.DisableInteractions();
    // Two ways of losing the kept touch are tried in a row. The booster tap replaces it and gives
    // the place back at once; then the settings are asked for again and the end of the game drops
    // that request. Both must bring the count back to 0, or lessons would go on waiting for a
    // panel that never opens.
    EXPECT_FALSE(mediator.OnLevelSettingsMenuButtonClicked());
    EXPECT_EQ(1, settingsHeld());
    mediator.OnBoosterPanelClicked(5);
    EXPECT_EQ(0, settingsHeld());
    EXPECT_FALSE(mediator.OnLevelSettingsMenuButtonClicked());
    level.host.LevelDispatcher().DispatchEvent(GameEvent(GameEvent::GAME_ENDED));
    EXPECT_EQ(0, settingsHeld());
    panel.EnableInteractions();
    EXPECT_FALSE(level.View().HasModalViews());
    // Four touches were made on the settings in this test at most and one was carried out, so the
    // counter has not moved since the first panel opened.
    EXPECT_EQ(1, mediator.GetSettingsRequests());
}

TEST(SwitcherView, SettingsOpenOnlyWhileTheGameRunsWithNoDialogUp)
{
    SScreenLevel level;
    BoostersPanelViewMediator& mediator = level.BoostersMediator();
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    EXPECT_TRUE(mediator.OnLevelSettingsMenuButtonClicked());
    // The settings panel is up; going back to the game closes it.
    ModalView* settings = level.View().GetModalLayerView().GetTopModalView();
    ASSERT_NE(nullptr, dynamic_cast<LevelSettingsView*>(settings));
    ASSERT_NE(nullptr, static_cast<LevelSettingsView*>(settings)->GetBackButton());
    Tap(*static_cast<LevelSettingsView*>(settings)->GetBackButton());
    // One frame is enough for the stack to drop the closed panel here. The dialog added next has
    // to find the stack empty, or the refusal it causes could be due to the old panel.
    level.host.Frame();
    EXPECT_FALSE(level.View().HasModalViews());

    Robotlegs::ServiceLocator& locator = level.host.LevelLocator();
    ScreenDialog* dialog = new ScreenDialog(locator, level.View().GetSceneObject());
    level.View().AddModalView(ModalLayerView::ModalViewEntry(
        new Robotlegs::MediatedView<ModalView>(locator, level.View().GetMediatorMap(), dialog)));
    EXPECT_FALSE(mediator.OnLevelSettingsMenuButtonClicked());
    {
        const LogCapture quiet;
        dialog->Close();
    }
    level.host.Frame();
    EXPECT_TRUE(mediator.OnLevelSettingsMenuButtonClicked());

    // The end of the game refuses the settings for good, with no dialog up. The total of 2 at the
    // end counts the two calls that returned true; the two refused ones, behind the dialog and
    // after the end, are not in it.
    level.host.LevelDispatcher().DispatchEvent(GameEvent(GameEvent::GAME_ENDED));
    EXPECT_FALSE(mediator.OnLevelSettingsMenuButtonClicked());
    EXPECT_EQ(2, mediator.GetSettingsRequests());
}

TEST(SwitcherView, OnlyTheSettingsLeaveButtonQuitsAndOnlyOnceThePanelHasGone)
{
    const struct
    {
        const char* button;
        int quits;
    } cases[] = {{"button_back_to_game", 0}, {"button_green_3", 1}};
    // Each button gets a level of its own, since leaving changes what the level will accept
    // afterwards.
    for (const auto& c : cases)
    {
        SScreenLevel level;
        ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
        level.Record({QuitButtonClickedEvent::CLICKED});
        ASSERT_TRUE(level.BoostersMediator().OnLevelSettingsMenuButtonClicked());
        LevelSettingsView* settings =
            dynamic_cast<LevelSettingsView*>(level.View().GetModalLayerView().GetTopModalView());
        ASSERT_NE(nullptr, settings);
        GenericSwitcher::ButtonViewController* button =
            std::string(c.button) == "button_green_3" ? settings->GetLeaveButton() : settings->GetBackButton();
        ASSERT_NE(nullptr, button);
        // Two taps in a row, so a button that fired twice would show as two quits. The list of
        // recorded events holds the quit click and nothing else, so its size is the number of
        // quits.
        Tap(*button);
        Tap(*button);
        // A fixed run of 60 frames instead of waiting for the first quit: a second one that came
        // late, or one after going back to the game, would be caught too.
        for (int i = 0; i < 60; ++i)
            level.host.Frame();
        EXPECT_EQ(c.quits, static_cast<int>(level.heard.size())) << c.button;
        // Leaving brings the quit swipe up in the panel's place.
        EXPECT_EQ(c.quits == 1,
                  dynamic_cast<PlayerQuitSwipeView*>(level.View().GetModalLayerView().GetTopModalView()) != nullptr)
            << c.button;
        EXPECT_EQ(c.quits == 1, level.View().HasModalViews()) << c.button;
    }
}

TEST(SwitcherView, ARetryWithoutASuggestionAndTheSuggestionsEndOpenTheLevelsInformation)
{
    // Two different starting points must end in the same dialog: a retry, and the end of a
    // suggestion. This level names no suggested booster and has no shop registered, so the retry
    // has nothing to offer and goes straight to the level's information.
    const CStringId events[] = {RetryButtonClickedEvent::RETRY_BUTTON_CLICKED,
                                BoosterSuggestionFinishedEvent::FINISHED};
    for (const CStringId& type : events)
    {
        SScreenLevel level;
        ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
        {
            const LogCapture quiet;
            if (type == RetryButtonClickedEvent::RETRY_BUTTON_CLICKED)
                level.host.LevelDispatcher().DispatchEvent(RetryButtonClickedEvent(type));
            else
                level.host.LevelDispatcher().DispatchEvent(BoosterSuggestionFinishedEvent(type));
        }
        const LevelInfoDialogView* info =
            dynamic_cast<LevelInfoDialogView*>(level.View().GetModalLayerView().GetTopModalView());
        ASSERT_NE(nullptr, info);
        EXPECT_EQ(level.Context().GetSwitcherLevel()->GetId(), info->GetLevelId());
        EXPECT_FALSE(info->IsBossLevel());
        const CVector<unsigned int>& scores = info->GetScoreTargets();
        EXPECT_EQ(std::vector<unsigned int>({50, 75, 100}), std::vector<unsigned int>(scores.begin(), scores.end()));
    }
}

TEST(SwitcherView, EachNewStarOfACollectionLevelAnnouncesItsRewardUnlessItIsOwned)
{
    // One reward for each star: 11 for the first, 12 for the second and 13 for the third. Owning
    // 12 makes the second star the silent one, between two that are announced.
    CVector<SP<GrellSwitcherCollectibleDescriptionDTO>> rewards;
    rewards.PushBack(SP<GrellSwitcherCollectibleDescriptionDTO>(new GrellSwitcherCollectibleDescriptionDTO(11, "cow")));
    rewards.PushBack(SP<GrellSwitcherCollectibleDescriptionDTO>(new GrellSwitcherCollectibleDescriptionDTO(12, "pig")));
    rewards.PushBack(SP<GrellSwitcherCollectibleDescriptionDTO>(new GrellSwitcherCollectibleDescriptionDTO(13, "hen")));
    CVector<unsigned int> owned;
    owned.PushBack(12);
    SScreenLevel level(false, TestLevelHost::AppleBoard(),
                       SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
                           new GrellCollectionSwitcherGameModeConfigurationDTO(rewards, owned)));
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    CSceneObject* notice = level.View().GetCollectibleAchievedView().GetSceneObject();
    ASSERT_NE(nullptr, notice);
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, notice->GetVisibility());
    // Progress to 15, 23 and 30 of 30 passes the thresholds 50, 75 and 100; the same count
    // again announces nothing.
    const struct
    {
        int progress;
        const char* announced;
    } steps[] = {{15, "collectible cow"}, {0, nullptr}, {8, nullptr}, {7, "collectible hen"}};
    for (const auto& step : steps)
    {
        level.queued.clear();
        // The progress is raised directly in the model, without a match, so the growth rate has to
        // be brought up to date by hand before the event. The event makes the mediator compare
        // stars with what it has announced; sent earlier, it would still see the old growth.
        level.host.Resolve<GenericSwitcher::IItemTargetProgressModel>().IncreaseItemTargetProgress(1, step.progress);
        level.host.Resolve<GrowthRateModel>().UpdateGrowthRate();
        level.host.LevelDispatcher().DispatchEvent(ProgressUpdatedInViewEvent(ProgressUpdatedInViewEvent::UPDATED));
        if (step.announced == nullptr)
        {
            // The first queued name in the message is read only when the expectation fails, which
            // means the list is not empty, so the index is valid there.
            EXPECT_TRUE(level.queued.empty()) << step.progress << ": " << level.queued[0];
            continue;
        }
        EXPECT_EQ(std::vector<std::string>{step.announced}, level.queued);
        // The banner comes, holds and goes again within three seconds.
        EXPECT_EQ(CSceneObject::VISIBILITY_INHERIT, notice->GetVisibility());
        EXPECT_TRUE(level.RunAnimatedUntil(
            [notice]() { return notice->GetVisibility() == CSceneObject::VISIBILITY_NEVER; }, 200));
        EXPECT_TRUE(level.Settled());
    }
    // The star whose reward is owned is counted too. 15 of 30 gives 50 percent and the first star,
    // 23 of 30 about 76 and the second, silently, and 30 of 30 the third. Were the owned one left
    // out, the count would be 2.
    EXPECT_EQ(3u, level.Context().GetSwitcherViewMediator()->GetStarsAnnounced());
}

TEST(SwitcherView, ALevelWonByAMoveWhoseShuffleFailsOpensTheSuccessDialog)
{
    // One row and nothing to refill it: the apples' match leaves pieces no shuffle makes playable.
    std::vector<std::string> board(7, "########");
    // Swapping columns 2 and 3 turns the row into "aaabcbcd": three apples side by side, which
    // meets the target of 3 in the first of three moves. What stays is b, c, b, c, d, with no pair
    // that a swap could complete.
    board.push_back("aabacbcd");
    SScreenLevel level(TestLevelHost::MakeLevel(4, 3, {{1, 3}}, board), false);
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 600));
    const LogCapture quiet;
    level.host.Swap(2, 7, 3, 7);
    // Waits for either end dialog, the won or the failed one. A wrong outcome then stops the loop
    // at once and fails at the expectation below, instead of running through all 1500 frames and
    // looking like a level that hangs.
    ASSERT_TRUE(level.RunAnimatedUntil(
        [&level]()
        {
            return dynamic_cast<SuccessGameOverDialogView*>(level.View().GetModalLayerView().GetTopModalView()) !=
                       nullptr ||
                   dynamic_cast<FailedGameOverDialogView*>(level.View().GetModalLayerView().GetTopModalView()) !=
                       nullptr;
        },
        1500));
    EXPECT_NE(nullptr, dynamic_cast<SuccessGameOverDialogView*>(level.View().GetModalLayerView().GetTopModalView()));
    EXPECT_EQ(1, level.host.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED));
}

TEST(SwitcherView, ABossIsBeatenWhenItsCountersAreAllFullAndTheyCountItsMatchBonus)
{
    // The apples' match and its bonus of 20 grow the level far past 100, with the carrots
    // still to collect.
    SScreenLevel level(TestLevelHost::MakeLevel(4, 20, {{1, 1}, {2, 10}}, TestLevelHost::AppleBoard(),
                                                &GrellGameModeEnum::GRELL_BOSS, {50, 75, 100}, {},
                                                SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
                                                    new GrellBossSwitcherGameModeConfigurationDTO(20, {}))),
                       false);
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 600));
    // The cast doubles as a check that a boss level has been given the boss's panel. The counters
    // and the health are read from it throughout the test.
    const BossInfoSubPanelView* panel =
        dynamic_cast<const BossInfoSubPanelView*>(&level.View().GetInfoPanelView().GetSubPanel());
    ASSERT_NE(nullptr, panel);
    const GenericSwitcher::IItemTargetProgressModel& progress =
        level.host.Resolve<GenericSwitcher::IItemTargetProgressModel>();
    // Each counter reads what the rules count, once the pieces have landed.
    const auto expectCountersShowTheProgress = [&]()
    {
        for (const ItemTargetView& counter : panel->GetItemTargetViews())
            EXPECT_EQ(progress.GetItemTargetProgressAmount(counter.itemTypeId), static_cast<int>(counter.count))
                << "kind " << counter.itemTypeId;
    };
    // Counts wins and failures together, so the loop below also stops if the level is lost. The
    // assertion on LEVEL_COMPLETED after the loop tells the two apart.
    const auto ended = [&level]()
    {
        return level.host.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED) +
                   level.host.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED) >
               0;
    };
    const LogCapture quiet;
    level.host.Swap(2, 6, 2, 7);
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 1500));
    // The growth is already past 100 while the carrots are short of their 10. A boss level decided
    // by the growth alone would have ended here, so these two lines set up the situation that the
    // following expectations are about.
    ASSERT_GT(level.host.Resolve<GrowthRateModel>().GetGrowthRate(), 99u);
    ASSERT_LT(progress.GetItemTargetProgressAmount(2), 10);
    EXPECT_FALSE(ended());
    EXPECT_TRUE(level.host.Resolve<GenericSwitcher::IGameRules>().IsMoveAvailable());
    expectCountersShowTheProgress();
    // Three apples and the bonus of 20 make at least 23, although one was required, and the
    // counter shows the full number. The meter does not: it takes the apples as 1 of 1, so with
    // the carrots it works out the growth of 1 plus the carrots out of 11, and the health is 100
    // less that.
    EXPECT_GE(progress.GetItemTargetProgressAmount(1), 3 + 20);
    // The meter falls with the counters, each counted up to its amount.
    EXPECT_EQ(
        100 - static_cast<int>(GrowthRateModel::CalculateGrowthRate(11, 1 + progress.GetItemTargetProgressAmount(2))),
        panel->GetHealth());

    // Carrots first, until the boss is beaten.
    for (int move = 0; move < 19 && !ended(); ++move)
    {
        // The swaps are asked for again on each pass, since the last move has changed the board.
        // The first one serves when none matches kind 2; otherwise the last swap found with
        // carrots wins. The loop allows 19 moves because one of the 20 has been spent already.
        const CVector<SP<GenericSwitcher::PossibleSwap>> swaps =
            level.host.Resolve<GenericSwitcher::PossibleSwapsModel>().GetPossibleSwaps();
        ASSERT_GT(swaps.GetSize(), 0);
        SP<GenericSwitcher::PossibleSwap> chosen = swaps[0];
        for (const SP<GenericSwitcher::PossibleSwap>& swap : swaps)
        {
            if (swap->GetMatch()->GetMatchables()[0]->GetTypeId() == 2)
                chosen = swap;
        }
        level.host.Swap(chosen);
        ASSERT_TRUE(level.RunAnimatedUntil([&level, &ended]() { return level.Settled() || ended(); }, 1500));
        if (!ended())
        {
            EXPECT_GT(panel->GetHealth(), 0);
        }
    }
    ASSERT_EQ(1, level.host.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED));
    // The condition is always false, so this runs 240 frames. The win is reported before the last
    // pieces have reached their counters, and the panel is compared with the model only after they
    // had time to land.
    level.RunAnimatedUntil([]() { return false; }, 240);
    EXPECT_GT(level.host.Resolve<GrowthRateModel>().GetGrowthRate(), 99u);
    expectCountersShowTheProgress();
    for (const ItemTargetView& counter : panel->GetItemTargetViews())
        EXPECT_GE(counter.count, counter.required) << "kind " << counter.itemTypeId;
    EXPECT_EQ(0, panel->GetHealth());
}

// A boss beaten with moves to spare is worth its growth and five a move left. The shell hears
// the stars of that value, which the boss's dialog lights too, and each match of a target shows
// the rules' match bonus in its sum.
TEST(SwitcherView, ABossBeatenWithMovesToSpareReportsTheStarsItsDialogLights)
{
    // The three apples and their bonus of 2 fill the target of 5: growth 100, one star of
    // 100, 125 and 150 on its own; with ten moves left the value is 150, three stars.
    SScreenLevel level(TestLevelHost::MakeLevel(4, 11, {{1, 5}}, TestLevelHost::AppleBoard(),
                                                &GrellGameModeEnum::GRELL_BOSS, {100, 125, 150}, {},
                                                SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
                                                    new GrellBossSwitcherGameModeConfigurationDTO(2, {}))),
                       false);
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 600));
    const LogCapture quiet;
    // Clears the steps of the level's start. "sum 5" must then come from this swap: three apples
    // and the match bonus of 2.
    level.queued.clear();
    level.host.Swap(2, 6, 2, 7);
    ASSERT_TRUE(level.host.RunUntilShellReceives(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED, 1500));
    EXPECT_GE(level.IndexOf("sum 5"), 0);
    ASSERT_EQ(100u, level.host.Resolve<GrowthRateModel>().GetGrowthRate());
    ASSERT_EQ(1u, level.host.Resolve<GrowthRateModel>().GetNumberOfStars());
    ASSERT_EQ(1, level.host.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED));
    // Growth 100 and ten moves left at five each give 100 + 10 * 5 = 150, which reaches the third
    // threshold. The growth model itself still says 100 and one star, so the extra is added for
    // the report and must not be looked for in the model.
    EXPECT_EQ(150u, Completion(level.host).score);
    EXPECT_EQ(3u, Completion(level.host).stars);
    // The pointer is set again on each evaluation of the condition, which waits for the dialog and
    // also for its count-up to end at the reported value.
    SuccessBossGameOverDialogView* dialog = nullptr;
    ASSERT_TRUE(level.RunAnimatedUntil(
        [&level, &dialog]()
        {
            dialog = dynamic_cast<SuccessBossGameOverDialogView*>(level.View().GetModalLayerView().GetTopModalView());
            return dialog != nullptr && std::string(dialog->GetGrowthText()) == "150%";
        },
        2500));
    // The text can reach 150% before the last star has fired, so another second of frames is
    // given. The value checked next is 1110 in binary: bits 1, 2 and 3 stand for the three stars
    // and bit 0 is unset.
    level.RunAnimatedUntil([]() { return false; }, 60);
    // Stars 1 to 3 lit.
    EXPECT_EQ(0xEu, dialog->GetFiredStars());
}

TEST(SwitcherView, TheBossDifficultyChoiceOpensAtOnceAboveTheLevelsInformation)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    const LogCapture quiet;
    level.host.LevelDispatcher().DispatchEvent(RetryButtonClickedEvent(RetryButtonClickedEvent::RETRY_BUTTON_CLICKED));
    level.host.LevelDispatcher().DispatchEvent(
        BossEvent(BossEvent::SHOW_DIFFICULTY_SELECTION, 4, &BossDifficultySelectionEnum::EASY));
    const BossDifficultySelectionDialogView* choice =
        dynamic_cast<BossDifficultySelectionDialogView*>(level.View().GetModalLayerView().GetTopModalView());
    ASSERT_NE(nullptr, choice);
    EXPECT_EQ(4u, choice->GetLevelId());
    // The information opened by the retry stays beneath the choice, which makes two dialogs on the
    // stack with the choice on top.
    EXPECT_EQ(2u, level.View().GetModalLayerView().GetStack().size());
}

// A level left ends its dialogs as every screen does: a boss retry's difficulty choice and the
// level's information over it stand and count no more on the shell's dialog counter, and one it
// still opens after the next screen is shown is refused.
TEST(SwitcherView, ALevelLeftEndsItsDialogs)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    const LogCapture quiet;
    level.host.LevelDispatcher().DispatchEvent(RetryButtonClickedEvent(RetryButtonClickedEvent::RETRY_BUTTON_CLICKED));
    level.host.LevelDispatcher().DispatchEvent(
        BossEvent(BossEvent::SHOW_DIFFICULTY_SELECTION, 4, &BossDifficultySelectionEnum::EASY));
    ASSERT_EQ(2u, level.View().GetModalLayerView().GetStack().size());
    ASSERT_TRUE(level.host.ModalViews().HasModalViews());
    ASSERT_EQ(1, level.host.Screen().Count(ELessonPanel::BOSS_DIFFICULTY));

    // Left as the switch leaves it: the owner first, by the level's number, then the level's end.
    level.host.Screen().Leave();
    EXPECT_EQ(0, level.host.Screen().Count(ELessonPanel::BOSS_DIFFICULTY)) << "it stands over the next screen";
    // Two records are cleared by two different calls. Leave took the panel out of the count kept
    // for the screen; Shutdown empties the level's own modal stack and takes its dialogs out of
    // the shell's counter. The expectations are spread over both calls, so the order of the two
    // must stay as it is.
    level.Context().Shutdown();
    EXPECT_TRUE(level.View().GetModalLayerView().GetStack().empty());
    EXPECT_FALSE(level.host.ModalViews().HasModalViews()) << "a dialog of the level left still counts";
    // The next screen shown, a dialog the level left still opens stands nowhere.
    level.host.Screen().SwitchTo(EScreen::MAP);
    level.host.LevelDispatcher().DispatchEvent(
        BossEvent(BossEvent::SHOW_DIFFICULTY_SELECTION, 4, &BossDifficultySelectionEnum::EASY));
    EXPECT_EQ(0, level.host.Screen().Count(ELessonPanel::BOSS_DIFFICULTY)) << "the level left stands over the map";
}

TEST(SwitcherView, TheLevelScreensDialogsHaveTheirMediators)
{
    SScreenLevel level;
    Robotlegs::ServiceLocator& locator = level.host.LevelLocator();
    Robotlegs::MediatorMap& map = level.View().GetMediatorMap();
    // The map is asked by view type, so no dialog has to be opened. CAutoPointer owns the mediator
    // it gets back, and the casts check that the type registered for each view is the one the
    // level screen needs.
    const CAutoPointer<Robotlegs::Mediator> info = map.CreateMediator<LevelInfoDialogView>(locator);
    EXPECT_NE(nullptr, dynamic_cast<SwitcherLevelInfoDialogViewMediator*>(info.Get()));
    const CAutoPointer<Robotlegs::Mediator> suggestion = map.CreateMediator<SuggestedBoosterView>(locator);
    EXPECT_NE(nullptr, dynamic_cast<SuggestedBoosterViewMediator*>(suggestion.Get()));
    const CAutoPointer<Robotlegs::Mediator> settings = map.CreateMediator<LevelSettingsView>(locator);
    EXPECT_NE(nullptr, dynamic_cast<LevelSettingsViewMediator*>(settings.Get()));
    const CAutoPointer<Robotlegs::Mediator> boss = map.CreateMediator<BossDifficultySelectionDialogView>(locator);
    EXPECT_NE(nullptr, dynamic_cast<BossDifficultySelectionDialogViewMediator*>(boss.Get()));
}

// The shop of a suggestion: every booster comes three in package 5010 for 15 gold bars.
class SuggestionShop : public IProductAndItemTypeHandler
{
public:
    CVector<Vedozorari::ItemType> GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType) const override
    {
        // The answers below do not look at the package or booster asked about. Item 2 agrees with
        // the booster this level suggests.
        CVector<Vedozorari::ItemType> items;
        items.PushBack(2);
        return items;
    }
    Vedozorari::ProductPackageType GetProductPackageIdForCollaboration(unsigned int) const override { return 0; }
    SP<Vedozorari::Money> GetPriceToUseForPackage(Vedozorari::ProductPackageType) const override
    {
        // The amount is in hundredths: 1500 is read back from the dialog as a price of 15.
        return SP<Vedozorari::Money>(new Vedozorari::Money(1500, "GB"));
    }
    int GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType, Vedozorari::ProductPackageType) const override
    {
        return 3;
    }
    Vedozorari::ProductPackageType GetProductPackageForBoosterId(unsigned int) const override { return 5010; }
    bool CanAfford(Vedozorari::ProductPackageType) const override { return true; }
    bool IsOnline() const override { return true; }
};

TEST(SwitcherView, ARetryOffersTheSuggestedBoosterAndItsEndOpensTheLevelsInformation)
{
    // Declared before the level so that it outlives it. The locator is given its address only and
    // does not take ownership.
    SuggestionShop shop;
    // Booster 2 is offered in the level and none is left.
    SScreenLevel level(true, TestLevelHost::AppleBoard(), SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(),
                       2);
    level.host.LevelLocator().RegisterUnmanagedSingleton<IProductAndItemTypeHandler, SuggestionShop>(&shop);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.Record({TopBarEvent::SHOW_TOP_BAR, BoosterSuggestionFinishedEvent::FINISHED});
    const LogCapture quiet;
    // Everything the suggestion needs is in place: the level names booster 2, none of it is left,
    // the shop has a price and says it can be afforded. The dialog is read directly after the
    // event, without a frame, so it opens within this call.
    level.host.LevelDispatcher().DispatchEvent(RetryButtonClickedEvent(RetryButtonClickedEvent::RETRY_BUTTON_CLICKED));
    SuggestedBoosterView* suggestion =
        dynamic_cast<SuggestedBoosterView*>(level.View().GetModalLayerView().GetTopModalView());
    ASSERT_NE(nullptr, suggestion);
    EXPECT_EQ(2u, suggestion->GetBoosterId());
    EXPECT_EQ(15u, suggestion->GetPrice());
    EXPECT_EQ(3u, suggestion->GetAmount());
    EXPECT_EQ(std::vector<CStringId>{TopBarEvent::SHOW_TOP_BAR}, level.heard);
    ASSERT_NE(nullptr, suggestion->GetExitButton());
    // Leaving the suggestion is not the end of the retry. The dialog slides away over some frames,
    // and the level's information opens in its place, which is why this wait runs the scene's
    // tracks too.
    Tap(*suggestion->GetExitButton());
    ASSERT_TRUE(level.RunAnimatedUntil(
        [&level]()
        { return dynamic_cast<LevelInfoDialogView*>(level.View().GetModalLayerView().GetTopModalView()) != nullptr; },
        120));
}

TEST(SwitcherView, EndGameSwipeComesAfterTwoSecondsAndGivingUpEndsTheGameOnce)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.Record({GameEvent::GAME_ENDED});
    const LogCapture quiet;
    level.host.LevelDispatcher().DispatchEvent(EndGameSwipeEvent(EndGameSwipeEvent::SHOW_END_GAME_SWIPE));
    // Leaving is forbidden from the moment the offer is announced, two seconds before its swipe
    // can be seen.
    EXPECT_FALSE(level.Context().GetSwitcherViewMediator()->IsQuitAllowed());
    // Two seconds of the timer manager, which the game advances twice a frame: 60 frames.
    for (int frame = 0; frame < 57; ++frame)
        level.Frame();
    EXPECT_FALSE(level.Context().HasModalViews());
    // 57 frames are 1.9 seconds on the timer manager and must not be enough. Up to six more reach
    // 2.1 seconds, by which time the swipe has to be there. The window allows for rounding and
    // still catches a delay that is clearly shorter or longer.
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Context().HasModalViews(); }, 6));
    EndGameSwipeView* swipe = dynamic_cast<EndGameSwipeView*>(level.View().GetModalLayerView().GetTopModalView());
    ASSERT_NE(nullptr, swipe);
    // Without the shell's product helper nothing is priced: only the offline button offers moves.
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, swipe->GetBuyButton()->GetSceneObject()->GetVisibility());
    EXPECT_NE(CSceneObject::VISIBILITY_NEVER, swipe->GetOfflineBuyButton()->GetSceneObject()->GetVisibility());
    EXPECT_EQ(CSceneObject::VISIBILITY_NEVER, level.View().GetInfoPanelView().GetSceneObject()->GetVisibility());

    // Three attempts to end the game, two taps and the back button. GAME_ENDED and the shell's
    // LEVEL_FAILED must each come once, or the failure would be counted more than once.
    Tap(*swipe->GetGiveUpButton());
    Tap(*swipe->GetGiveUpButton());
    level.host.LevelDispatcher().DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    EXPECT_EQ(1, level.Heard(GameEvent::GAME_ENDED));
    EXPECT_EQ(1, level.host.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));
}

namespace
{
// Prices the extra-moves bundle as told and sells booster 1 in package 5107.
class PricedProducts : public IProductAndItemTypeHandler
{
public:
    PricedProducts(long long cents, bool online) : cents(cents), online(online) {}
    CVector<Vedozorari::ItemType> GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType) const override
    {
        return CVector<Vedozorari::ItemType>();
    }
    Vedozorari::ProductPackageType GetProductPackageIdForCollaboration(unsigned int) const override
    {
        return static_cast<Vedozorari::ProductPackageType>(0);
    }
    SP<Vedozorari::Money> GetPriceToUseForPackage(Vedozorari::ProductPackageType package) const override
    {
        // A negative amount means that there is no price, and so does a package other than 5100;
        // both are answered with a null pointer. Zero would be a price.
        if (cents < 0 || package != static_cast<Vedozorari::ProductPackageType>(5100))
            return SP<Vedozorari::Money>();
        return SP<Vedozorari::Money>(new Vedozorari::Money(cents, "USD"));
    }
    int GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType, Vedozorari::ProductPackageType) const override
    {
        return 0;
    }
    Vedozorari::ProductPackageType GetProductPackageForBoosterId(unsigned int boosterId) const override
    {
        // Booster 1 belongs to package 5107, and other ids get package 0. This is not the package
        // priced above: the swipe shows the price of 5100 and asks to buy 5107.
        return static_cast<Vedozorari::ProductPackageType>(boosterId == 1 ? 5107 : 0);
    }
    bool CanAfford(Vedozorari::ProductPackageType) const override { return true; }
    bool IsOnline() const override { return online; }

private:
    long long cents;
    bool online;
};
} // namespace

TEST(SwitcherView, EndGameSwipeSellsExtraMovesAtTheShellsPriceOnlineOrOnlyOffersTheOfflineButton)
{
    // Offline, a price kept from an earlier run sells nothing.
    struct SCase
    {
        long long cents;
        bool online;
        bool priced;
    } const cases[] = {
        {300, true, true}, {1999, true, true}, {50, true, false}, {-1, true, false}, {300, false, false}};
    // What the swipe shows is cents / 100 in whole units. 300 gives 3 and 1999 gives 19, and both
    // are sold. 50 gives 0 and counts as unpriced. A negative amount and the offline case give -1.
    // Without a price the offline button stands in for the buy button.
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.online ? "online" : "offline");
        SScreenLevel level;
        ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
        PricedProducts products(c.cents, c.online);
        level.host.LevelLocator().RegisterUnmanagedSingleton<IProductAndItemTypeHandler, PricedProducts>(&products);
        level.Record({BoosterEvent::USE_AS_SOON_AS_AVAILABLE, ConnectionViewEvent::NO_NETWORK});
        std::vector<int> bought;
        // Collects the package of each purchase request, so the list shows both how many were made
        // and for which package.
        level.host.LevelDispatcher().AddEventListener(
            BuyProductPackageEvent::TRY_BUY,
            [&bought](const Flash::Event& event) {
                bought.push_back(
                    static_cast<int>(static_cast<const BuyProductPackageEvent&>(event).productPackageType));
            });
        const LogCapture quiet;
        level.host.LevelDispatcher().DispatchEvent(EndGameSwipeEvent(EndGameSwipeEvent::SHOW_END_GAME_SWIPE));
        ASSERT_TRUE(level.RunUntil([&level]() { return level.Context().HasModalViews(); }, 200));
        EndGameSwipeView* swipe = dynamic_cast<EndGameSwipeView*>(level.View().GetModalLayerView().GetTopModalView());
        ASSERT_NE(nullptr, swipe);
        EXPECT_EQ(c.priced, swipe->GetBuyButton()->GetSceneObject()->GetVisibility() != CSceneObject::VISIBILITY_NEVER)
            << c.cents;
        // Exactly one of the two buttons is visible in each case, so this is the reverse of the
        // check above. A swipe with both or neither would fail one of them.
        EXPECT_EQ(!c.priced,
                  swipe->GetOfflineBuyButton()->GetSceneObject()->GetVisibility() != CSceneObject::VISIBILITY_NEVER)
            << c.cents;
        // Whole units: half a unit is no price to show.
        EXPECT_EQ(c.cents < 0 || !c.online ? -1 : c.cents / 100, EndGameSwipeViewMediator::GetBundlePrice(&products))
            << c.cents;
        Tap(*(c.priced ? swipe->GetBuyButton() : swipe->GetOfflineBuyButton()));
        // No extra-moves booster is owned: a buy is asked for the booster's package, and the
        // swipe stays open.
        EXPECT_EQ(c.priced ? 1 : 0, level.Heard(BoosterEvent::USE_AS_SOON_AS_AVAILABLE)) << c.cents;
        EXPECT_EQ(c.priced ? std::vector<int>{5107} : std::vector<int>(), bought) << c.cents;
        EXPECT_EQ(c.priced ? 0 : 1, level.Heard(ConnectionViewEvent::NO_NETWORK)) << c.cents;
        // The same swipe object must still be on top. Neither a purchase that has only been
        // requested nor a missing network ends the offer.
        EXPECT_EQ(swipe, level.View().GetModalLayerView().GetTopModalView());
    }
}

TEST(SwitcherView, GivingUpOpensTheFailedDialogAfterThePanelsHaveSlidOutAndItsRetryIsHeard)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.Record({RetryButtonClickedEvent::RETRY_BUTTON_CLICKED});
    const LogCapture quiet;
    level.host.LevelDispatcher().DispatchEvent(EndGameSwipeEvent(EndGameSwipeEvent::SHOW_END_GAME_SWIPE));
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Context().HasModalViews(); }, 200));
    EndGameSwipeView* swipe = dynamic_cast<EndGameSwipeView*>(level.View().GetModalLayerView().GetTopModalView());
    ASSERT_NE(nullptr, swipe);
    Tap(*swipe->GetGiveUpButton());
    // The condition of the wait stores the dialog here, so once the assertion has passed the
    // pointer is the dialog that is open now.
    FailedGameOverDialogView* failed = nullptr;
    ASSERT_TRUE(level.RunUntil(
        [&level, &failed]()
        {
            failed = dynamic_cast<FailedGameOverDialogView*>(level.View().GetModalLayerView().GetTopModalView());
            return failed != nullptr;
        },
        300));
    EXPECT_FALSE(failed->IsBoss());
    // The end of the level queues a tutorial hook for which Describe has no text of its own, so it
    // appears as plain "hook".
    EXPECT_GE(level.IndexOf("hook"), 0);
    ASSERT_NE(nullptr, failed->GetRetryButton());
    // Two taps and one retry: the button must not act a second time while the dialog is still
    // there.
    Tap(*failed->GetRetryButton());
    Tap(*failed->GetRetryButton());
    EXPECT_EQ(1, level.Heard(RetryButtonClickedEvent::RETRY_BUTTON_CLICKED));
}

TEST(SwitcherView, RetryWithoutAShopAndTheEndOfASuggestionShowTheLevelInfo)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    std::vector<SwitcherViewMediator::RetryDialog> shown;
    // The observer is told of each retry offer with the dialog chosen for it. The two events below
    // reach it one after the other, so the order in shown is the order in which they were
    // dispatched. No frames are needed in between.
    level.Context().GetSwitcherViewMediator()->SetRetryObserver([&shown](const SwitcherViewMediator::RetryOffer& offer)
                                                                { shown.push_back(offer.dialog); });
    level.host.LevelDispatcher().DispatchEvent(RetryButtonClickedEvent(RetryButtonClickedEvent::RETRY_BUTTON_CLICKED));
    level.host.LevelDispatcher().DispatchEvent(
        BoosterSuggestionFinishedEvent(BoosterSuggestionFinishedEvent::FINISHED));
    EXPECT_EQ((std::vector<SwitcherViewMediator::RetryDialog>{SwitcherViewMediator::RetryDialog::LEVEL_INFO,
                                                              SwitcherViewMediator::RetryDialog::LEVEL_INFO}),
              shown);
}

TEST(SwitcherView, TwoQuitPressesGiveOneSwipeAndQuittingEndsOnTheQuitDialog)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.Record({GameEvent::GAME_ENDED});
    const LogCapture quiet;
    // The swipe comes as a step in the playback queue, so a second swipe can be noticed there
    // before a frame has run. Two presses may add one entry.
    const size_t before = level.queued.size();
    level.host.LevelDispatcher().DispatchEvent(QuitButtonClickedEvent(QuitButtonClickedEvent::CLICKED));
    level.host.LevelDispatcher().DispatchEvent(QuitButtonClickedEvent(QuitButtonClickedEvent::CLICKED));
    EXPECT_EQ(before + 1, level.queued.size());
    PlayerQuitSwipeView* swipe = level.SlidInQuitSwipe();
    ASSERT_NE(nullptr, swipe);
    Tap(*swipe->GetQuitButton());
    Tap(*swipe->GetQuitButton());
    EXPECT_EQ(1, level.Heard(GameEvent::GAME_ENDED));
    EXPECT_EQ(1, level.host.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));
    // The quit dialog follows the end of the game after a while, as the failed dialog does after
    // giving up. Plain frames are enough here; the scene's tracks need not run.
    ASSERT_TRUE(level.RunUntil(
        [&level]() {
            return dynamic_cast<QuitGameOverDialogView*>(level.View().GetModalLayerView().GetTopModalView()) != nullptr;
        },
        300));
}

// Every target met and moves left, the level plays on in hero mode; leaving it then ends it won
// with the stars reached, on the success dialog, where leaving before that is a failure.
TEST(SwitcherView, LeavingALevelInHeroModeWinsItWithTheStarsReached)
{
    // The target is three apples, exactly what the swap below matches, with four of the five moves
    // left over. That is the way into hero mode.
    SScreenLevel level(TestLevelHost::MakeLevel(4, 5, {{1, 3}}, TestLevelHost::AppleBoard()), false);
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 600));
    const LogCapture quiet;
    level.host.Swap(2, 6, 2, 7);
    // Both parts are needed. The queue can be empty for a moment before the new turn is queued,
    // and the quit press is accepted only once a new turn has begun.
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled() && level.IndexOf("turn 2") >= 0; }, 1500));
    ASSERT_TRUE(level.host.Resolve<IHeroModeModel>().IsInHeroMode());
    level.host.LevelDispatcher().DispatchEvent(QuitButtonClickedEvent(QuitButtonClickedEvent::CLICKED));
    PlayerQuitSwipeView* swipe = level.SlidInQuitSwipe();
    ASSERT_NE(nullptr, swipe);
    Tap(*swipe->GetQuitButton());
    // The checks directly after the tap show that the result is reported at once, as a completion
    // and not as a failure. The dialog follows later, and the wait for it is at the end.
    EXPECT_EQ(0, level.host.Count(GenericSwitcher::SwitcherEvent::LEVEL_FAILED));
    ASSERT_EQ(1, level.host.Count(GenericSwitcher::SwitcherEvent::LEVEL_COMPLETED));
    // Growth 100 of the thresholds 50, 75 and 100.
    EXPECT_EQ(100u, Completion(level.host).score);
    EXPECT_EQ(3u, Completion(level.host).stars);
    EXPECT_TRUE(Completion(level.host).result == GameResultEnum::FINISHED_SUCCESS);
    EXPECT_TRUE(level.RunAnimatedUntil(
        [&level]() {
            return dynamic_cast<SuccessGameOverDialogView*>(level.View().GetModalLayerView().GetTopModalView()) !=
                   nullptr;
        },
        1500));
}

// Leaving costs a life only where the shell lends the level its lives (a level file run has
// none), and only while a target is still short: leaving a level whose targets are met wins it,
// and the line says so instead.
TEST(SwitcherView, TheQuitSwipeSaysALifeIsLostOnlyWhenTheLevelSpendsOne)
{
    class Lives : public ILifeModel
    {
    public:
        unsigned int GetLives() const override { return 5; }
        unsigned int GetMaxLives() const override { return 5; }
        void SetLives(unsigned int) override {}
        void SetMaxLives(unsigned int) override {}
        bool HasMaxLives() const override { return true; }
        float GetTimeToNextLifeRegeneration() const override { return 0.0f; }
        void SetTimeToNextRegeneration(float) override {}
        unsigned int GetSoftCurrencyAmountPerLife() const override { return 0; }
    } lives;
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    Robotlegs::ServiceLocator& locator = level.host.LevelLocator();
    CSceneObject parent(nullptr, -1, 0);
    const struct
    {
        const char* name;
        bool withLives;
        int progress;
        bool shown;
    } cases[] = {
        {"without lives", false, 0, false},
        {"with lives", true, 0, true},
        {"with lives, the target met", true, 30, true},
    };
    // All cases share one level, so the order of the rows matters. Lives stay registered after the
    // second row, and progress added by one row stays for the next. A row without lives has to
    // come first, and the met target last.
    for (const auto& c : cases)
    {
        if (c.withLives)
            locator.RegisterUnmanagedSingleton<ILifeModel, Lives>(&lives);
        level.host.Resolve<GenericSwitcher::IItemTargetProgressModel>().IncreaseItemTargetProgress(1, c.progress);
        level.host.Resolve<GrowthRateModel>().UpdateGrowthRate();
        // The swipe is built on its own under a bare parent, not through the playback queue, so
        // what is checked is the state its constructor leaves behind. It is taken off the parent
        // at the end of the pass, so the next case starts with an empty one.
        PlayerQuitSwipeView swipe(locator, &parent);
        ASSERT_NE(nullptr, swipe.GetSceneObject());
        const CSceneObject* line = swipe.GetSceneObject()->Find(CStringId("SwipeLifeText"));
        ASSERT_NE(nullptr, line);
        EXPECT_EQ(c.shown, line->GetVisibility() != CSceneObject::VISIBILITY_NEVER) << c.name;
        swipe.GetSceneObject()->RemoveFromParent();
    }
}

TEST(SwitcherView, TheSuccessDialogCountsUpAfterItsSequenceStepIsGone)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    const LogCapture quiet;
    CVector<unsigned int> thresholds;
    thresholds.PushBack(30);
    thresholds.PushBack(60);
    thresholds.PushBack(90);
    Robotlegs::ServiceLocator& locator = level.host.LevelLocator();
    // The step is queued by hand, so no move has been played and the level has not ended. 100 is
    // the growth that the dialog is to count up to.
    level.host.Resolve<PlaybackQueue>().QueuePlaybackStep(SP<PlaybackStep>(new StartSuccessEndGameSequencePlaybackStep(
        locator, level.View().GetMediatorMap(), level.View(), level.host.Resolve<TimelineManager>(),
        locator.Resolve<IAssetManager>(), 100, 0, 0, 1, thresholds, &GrellGameModeEnum::GRELL_CLASSIC, 3, nullptr)));
    SuccessGameOverDialogView* dialog = nullptr;
    ASSERT_TRUE(level.RunAnimatedUntil(
        [&level, &dialog]()
        {
            dialog = dynamic_cast<SuccessGameOverDialogView*>(level.View().GetModalLayerView().GetTopModalView());
            return dialog != nullptr;
        },
        900));
    // The step has completed and been let go before the count-up begins.
    level.Frame();
    // The step opened the dialog and is gone by now, with the count still at 0%. The count-up that
    // follows must therefore live on what the dialog itself holds and not on anything the step
    // owned.
    EXPECT_TRUE(level.Settled());
    EXPECT_FALSE(dialog->HasGrowthTweenStarted());
    EXPECT_STREQ("0%", dialog->GetGrowthText());
    // Plain frames suffice for the count-up. It does not depend on the scene's tracks, which this
    // wait leaves standing.
    ASSERT_TRUE(level.RunUntil([dialog]() { return std::string(dialog->GetGrowthText()) == "100%"; }, 400));
    EXPECT_TRUE(dialog->HasGrowthTweenStarted());
}

TEST(SwitcherView, AWonClassicLevelShowsTheRewardOfItsStarsAndPausesShortlyOnlyWithOne)
{
    // Three apples of three reach growth 100: two stars of {50, 100, 150}.
    struct SCase
    {
        std::vector<unsigned int> outputs;
        const char* shown;
        const char* queued;
        int unfreezes;
    } const cases[] = {{{10, 20, 30}, "20", "won, short pause", 0}, {{10}, "0", "won, long pause", 1}};
    // With two stars the reward is the second entry of the outputs. {10, 20, 30} gives 20, a short
    // pause and no unfreezing of the currency view. {10} has no second entry: the dialog shows 0,
    // the pause is the long one, and the view is unfrozen once.
    for (const SCase& c : cases)
    {
        CVector<unsigned int> outputs;
        for (unsigned int amount : c.outputs)
            outputs.PushBack(amount);
        SScreenLevel level(TestLevelHost::MakeLevel(4, 1, {{1, 3}}, TestLevelHost::AppleBoard(),
                                                    &GrellGameModeEnum::GRELL_CLASSIC, {50, 100, 150}, {},
                                                    SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(
                                                        new GrellClassicSwitcherGameModeConfigurationDTO(outputs))),
                           false);
        int unfreezes = 0;
        // Listens on the shell's side of the communication and not on the level's dispatcher,
        // because the request to unfreeze goes to the top bar there. The listener is in place
        // before the swap that wins the level.
        level.host.Communication().AddEventListener(TopBarEvent::UNFREEZE_SOFT_CURRENCY_VIEW,
                                                    [&unfreezes](const Flash::Event&) { ++unfreezes; });
        ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 600));
        const LogCapture quiet;
        level.host.Swap(2, 6, 2, 7);
        SuccessGameOverDialogView* dialog = nullptr;
        ASSERT_TRUE(level.RunAnimatedUntil(
            [&level, &dialog]()
            {
                dialog = dynamic_cast<SuccessGameOverDialogView*>(level.View().GetModalLayerView().GetTopModalView());
                return dialog != nullptr;
            },
            1500))
            << c.shown;
        EXPECT_EQ(2u, level.host.Resolve<GrowthRateModel>().GetNumberOfStars());
        EXPECT_STREQ(c.shown, dialog->GetRewardText());
        EXPECT_GE(level.IndexOf(c.queued), 0) << c.shown;
        EXPECT_EQ(c.unfreezes, unfreezes) << c.shown;
    }
}

TEST(SwitcherView, WonSequenceShowsTheSignThenTheCartTakesEveryPieceAndTheDialogOpensOnce)
{
    // With a reward to show the sign comes after 0.5 s, without one after 2.0 s; the frame
    // advances the timer manager by two sixtieths.
    struct SCase
    {
        unsigned int reward;
        int signFrame;
        // Pieces that fell and came in after a match hop too.
        bool swapFirst;
        // Without pieces the cart's crossing alone decides.
        bool emptyBoard;
    } const cases[] = {{25, 15, false, false}, {0, 60, true, false}, {25, 15, false, true}};
    for (const SCase& c : cases)
    {
        SScreenLevel level;
        ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 600));
        if (c.swapFirst)
        {
            level.host.Swap(2, 6, 2, 7);
            ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 1200));
        }
        if (c.emptyBoard)
        {
            // Removes the first view until none is left. Each removal shortens the list, so the
            // index 0 always names the next one. The pieces stay in the board's model; only their
            // views go, and the sequence works on those.
            BoardView& board = level.View().GetBoardView();
            while (board.GetBoardObjectViews().GetSize() > 0)
                board.RemoveBoardObjectView(board.GetBoardObjectViews()[0]->GetId());
        }
        const LogCapture quiet;
        CVector<unsigned int> thresholds;
        thresholds.PushBack(30);
        Robotlegs::ServiceLocator& locator = level.host.LevelLocator();
        level.host.Resolve<PlaybackQueue>().QueuePlaybackStep(SP<PlaybackStep>(
            new StartSuccessEndGameSequencePlaybackStep(locator, level.View().GetMediatorMap(), level.View(),
                                                        level.host.Resolve<TimelineManager>(),
                                                        locator.Resolve<IAssetManager>(), 100, 3, c.reward, 1,
                                                        thresholds, &GrellGameModeEnum::GRELL_CLASSIC, 1, nullptr)));
        // Searches a tree depth first and returns the first object with the name, or null. The
        // lambda calls itself through the std::function, which it captures by reference, so find
        // must stay alive as long as it is used.
        std::function<CSceneObject*(CSceneObject*, const CStringId&)> find =
            [&find](CSceneObject* object, const CStringId& name) -> CSceneObject*
        {
            if (object->GetName() == name)
                return object;
            for (CSceneObject* child : object->GetChildren())
            {
                if (CSceneObject* found = find(child, name))
                    return found;
            }
            return nullptr;
        };
        CSceneObject* scene = level.View().GetSceneObject();
        BoardView& board = level.View().GetBoardView();
        ASSERT_EQ(c.emptyBoard, board.GetBoardObjectViews().GetSize() == 0);
        int signAt = -1;
        int cartAt = -1;
        int dialogAt = -1;
        int dialogs = 0;
        // Looks first and then runs one frame, so a recorded number is the count of frames already
        // run. The loop ends once the dialog is found; 900 frames are the limit when it never
        // comes.
        for (int frame = 0; frame < 900 && dialogAt < 0; ++frame)
        {
            if (signAt < 0 && find(scene, CStringId("level_complete_banner")) != nullptr)
                signAt = frame;
            CSceneObject* cart = find(scene, CStringId("level_end_cart"));
            if (cartAt < 0 && cart != nullptr)
            {
                cartAt = frame;
                // The cart drives in over the board's layer, below the last row.
                EXPECT_EQ(board.GetBoardObjectsLayer(), cart->GetParent());
                EXPECT_GT(cart->GetTransformation().translation.y,
                          board.GetPositionFromTile(GenericSwitcher::TileCoordinates(0, 7)).y);
            }
            if (dynamic_cast<SuccessGameOverDialogView*>(level.View().GetModalLayerView().GetTopModalView()))
            {
                dialogAt = frame;
                ++dialogs;
            }
            level.RunAnimatedUntil([]() { return false; }, 1);
        }
        // Two clocks run side by side. On the timer manager a second is 30 frames, so the sign is
        // due at 0.5 * 30 = 15 or 2.0 * 30 = 60, and its hold of 1.75 seconds takes 52 whole
        // frames. On the scene's tracks a second is 60 frames, so a crossing of 2.4 seconds takes
        // 144.
        EXPECT_NEAR(c.signFrame, signAt, 4) << c.reward;
        // The sign holds 1.75 s on the timer manager before the cart comes.
        EXPECT_GE(cartAt - signAt, 52) << c.reward;
        // The cart crosses in 2.4 s of frames, then 0.4 s on the timer manager.
        EXPECT_GE(dialogAt - cartAt, 144 + 12 - 2) << c.reward;
        // Only an empty board has an upper limit, since pieces still on their way into the cart
        // may hold the end back. With none of them the crossing and the last wait decide alone:
        // 156 frames and a tolerance of four.
        if (c.emptyBoard)
        {
            EXPECT_LE(dialogAt - cartAt, 144 + 12 + 4);
        }
        EXPECT_EQ(1, dialogs);
        EXPECT_EQ(nullptr, find(scene, CStringId("level_end_cart")));
        // Every piece went into the cart.
        int left = 0;
        // The views may still be in the board's list. What counts is whether their scene objects
        // hang in the tree: a piece that went into the cart has no parent any more.
        for (const SP<BoardObjectView>& piece : board.GetBoardObjectViews())
            left += piece->GetSceneObject()->GetParent() != nullptr ? 1 : 0;
        EXPECT_EQ(0, left);
        // Scheduled once: one dialog, still, a while later.
        for (int frame = 0; frame < 30; ++frame)
            level.RunAnimatedUntil([]() { return false; }, 1);
        EXPECT_EQ(1u, level.View().GetModalLayerView().GetStack().size());
    }
}

TEST(StartSuccessEndGameSequencePlaybackStep, PiecesFlyLongerFromHigherUpButNeverUnderFourTenths)
{
    struct SCase
    {
        float y;
        float cartY;
        float seconds;
    } const cases[] = {
        {0.0f, 1000.0f, 0.85f}, {500.0f, 1000.0f, 0.425f}, {900.0f, 1000.0f, 0.4f},
        {100.0f, 0.0f, 0.4f},   {-50.0f, 0.0f, 0.4f},
    };
    // The time grows with the height above the cart at 0.85 seconds per 1000 units. From 0 to 1000
    // it is 0.85 and from 500 it is 0.425. From 900 it would be 0.085, which is raised to 0.4. A
    // piece below the cart gives a negative distance and gets 0.4 as well.
    for (const SCase& c : cases)
        EXPECT_FLOAT_EQ(c.seconds, StartSuccessEndGameSequencePlaybackStep::GetFlightSeconds(c.y, c.cartY))
            << c.y << " " << c.cartY;
}

TEST(SwitcherView, BackButtonEndsTheGameFromTheEndGameSwipeOnce)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.Record({GameEvent::GAME_ENDED});
    const LogCapture quiet;
    // The offer comes two seconds later, so the back button is sent only after the wait below has
    // seen the swipe. Of the two presses the first ends the game and the second finds it ended.
    level.host.LevelDispatcher().DispatchEvent(EndGameSwipeEvent(EndGameSwipeEvent::SHOW_END_GAME_SWIPE));
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Context().HasModalViews(); }, 200));
    // This swipe has no slide-in track: it is in place at once, so the back button counts.
    level.host.LevelDispatcher().DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    level.host.LevelDispatcher().DispatchEvent(Flash::ButtonPressedEvent(Flash::ButtonPressedEvent::BACK_BUTTON));
    EXPECT_EQ(1, level.Heard(GameEvent::GAME_ENDED));
}

TEST(SwitcherView, FlyingPiecesShowTheGrowthRisingToTheModelsValue)
{
    const struct
    {
        unsigned int growth;
        int perProgress;
        std::vector<unsigned int> values;
        std::vector<unsigned int> shown;
    } cases[] = {
        // Shown before the pieces: ceil(30 - 2 * 3) = 24.
        {30, 2, {1, 1, 1}, {26, 28, 30}},
        {30, 2, {2, 1}, {28, 30}},
        // The last piece always shows the model's growth.
        {7, 3, {1}, {7}},
        {0, 5, {1, 1}, {0, 0}},
    };
    for (const auto& c : cases)
    {
        CVector<unsigned int> values;
        for (unsigned int value : c.values)
            values.PushBack(value);
        // The start is the growth less what all pieces bring, and each value adds one piece. For
        // {2, 1} at 2 a unit: 30 - 6 = 24, then 24 + 4 = 28, then 30. With growth 0 and two pieces
        // at 5 the start would be -10 and the next value -5; what is shown stays at 0.
        const CVector<unsigned int> shown =
            SwitcherViewMediator::GrowthValuesForFlights(c.growth, c.perProgress, values);
        EXPECT_EQ(c.shown, std::vector<unsigned int>(shown.begin(), shown.end())) << c.growth;
    }
}

namespace
{
// A level whose targets are four apples and a chick (a kind without an item value), and the
// flight step queued for one collection of an apple, a pepper (no target) and a chick, copied as
// it was queued; with the model's growth and growth per piece then.
struct SCollectedFlight
{
    // The checks in here are EXPECTs because a constructor cannot use gtest's fatal ones. A
    // failure therefore does not stop the test, and the tests assert that exactly one flight was
    // queued before they read the lists.
    SCollectedFlight() : level(TestLevelHost::MakeLevel(4, 5, {{1, 4}, {CHICK, 1}}, TestLevelHost::AppleBoard()), false)
    {
        EXPECT_TRUE(level.RunUntil([this]() { return level.Settled(); }, 600));
        IBoardModel& board = level.host.Resolve<IBoardModel>();
        const SP<BoardObjectFacet> apple = board.GetBoardObjectsAtTilePosition(2, 6)[0];
        const SP<BoardObjectFacet> pepper = board.GetBoardObjectsAtTilePosition(0, 0)[0];
        // The board has no such piece, so the factory makes one for this event alone. The checks
        // below confirm what the tests build on: the apple is the target kind, the pepper is no
        // target, and the chick has no item value and falls back to the 0 passed in.
        const SP<BoardObjectFacet> chick =
            level.host.Resolve<IBoardObjectFactory>().CreateBoardObject(CHICK, TileCoordinates(3, 3));
        EXPECT_EQ(1u, apple->GetTypeId());
        EXPECT_FALSE(level.host.Resolve<IItemTargetProgressModel>().HasItemTarget(pepper->GetTypeId()));
        EXPECT_FALSE(chick.IsNull());
        EXPECT_EQ(0, ItemValueFacet::GetItemValueOf(chick->GetEntity(), 0));
        GrowthRateModel* growth = &level.host.Resolve<GrowthRateModel>();
        // Takes the place of the observer that SScreenLevel installed, so level.queued gets no
        // more entries from here on. The lists are copied inside the callback, together with the
        // growth at that moment, since neither the step nor the model need be unchanged by the
        // time a test looks.
        level.Context().GetSwitcherViewMediator()->SetQueueObserver(
            [this, growth](const PlaybackStep& step)
            {
                const auto* flight = dynamic_cast<const FlyToAndUpdateItemTargetsPlaybackStep*>(&step);
                if (flight == nullptr)
                    return;
                ++flights;
                types.assign(flight->GetItemTypeIds().begin(), flight->GetItemTypeIds().end());
                for (const CString& name : flight->GetAnimations())
                    names.push_back(name.Get() != nullptr ? name.Get() : "");
                amounts.assign(flight->GetAmounts().begin(), flight->GetAmounts().end());
                shown.assign(flight->GetGrowthRates().begin(), flight->GetGrowthRates().end());
                growthRate = growth->GetGrowthRate();
                perPiece = static_cast<unsigned int>(growth->GetGrowthRatePerProgressAmount());
            });
        CVector<SP<BoardObjectFacet>> collected;
        collected.PushBack(apple);
        collected.PushBack(pepper);
        collected.PushBack(chick);
        level.host.LevelDispatcher().DispatchEvent(
            BoardObjectsCollectedEvent(BoardObjectsCollectedEvent::COLLECTED, collected));
    }

    static constexpr unsigned int CHICK = 704;
    SScreenLevel level;
    int flights = 0;
    std::vector<unsigned int> types;
    std::vector<std::string> names;
    std::vector<unsigned int> amounts;
    std::vector<unsigned int> shown;
    unsigned int growthRate = 0;
    unsigned int perPiece = 0;
};
} // namespace

TEST(SwitcherView, CollectedPiecesOfTargetKindsFlyWithTheirKindsFlyAnimation)
{
    SCollectedFlight collected;
    ASSERT_EQ(1, collected.flights);
    // Two entries for three collected pieces: the pepper has dropped out, and the others keep the
    // order of the event. The names stand at the same places as the types.
    EXPECT_EQ(std::vector<unsigned int>({1u, SCollectedFlight::CHICK}), collected.types);
    EXPECT_EQ(std::vector<std::string>({"fly_item_apple", "fly_special_chick"}), collected.names);
}

// A piece without an item value still counts 1 on its way, but the growth before the pieces
// leaves it out: the bar starts one piece's growth higher than when it counted.
TEST(SwitcherView, TheGrowthBeforeCollectedPiecesCountsOnlyTheItemValuesTheyHave)
{
    SCollectedFlight collected;
    ASSERT_EQ(1, collected.flights);
    // Without these two conditions the last expectation could hold by accident. With growth g and
    // p a piece, the bar starts at g - p and the apple brings it to g. Had the chick been counted
    // too, the start would be g - 2p and the apple would show g - p. With p at 0 both would look
    // alike.
    ASSERT_GE(collected.growthRate, collected.perPiece);
    ASSERT_GT(collected.perPiece, 0u);
    EXPECT_EQ(std::vector<unsigned int>({1u, 1u}), collected.amounts);
    // Before: the growth less the apple's; after the apple: the model's; the chick is the last.
    EXPECT_EQ(std::vector<unsigned int>({collected.growthRate, collected.growthRate}), collected.shown);
}

TEST(SwitcherView, FlightStepLetsTheQueueGoOnAtOnceAndGoesWhenTheLastPieceArrived)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    CVector<unsigned int> types;
    CVector<SP<ViewFacet>> views;
    CVector<CString> names;
    CVector<unsigned int> amounts;
    CVector<unsigned int> growths;
    CVector<Math::CVector2f> starts;
    // Index i describes the same piece in all the lists, so each pass adds one entry to every one
    // of them. The growth values are 26, 28 and 30, and the last of them is what the panel shows
    // at the end.
    for (unsigned int i = 0; i < 3; ++i)
    {
        types.PushBack(1);
        views.PushBack(SP<ViewFacet>());
        names.PushBack(CString(""));
        amounts.PushBack(1);
        growths.PushBack(26 + 2 * i);
        starts.PushBack(Math::CVector2f(0.0f, 0.0f));
    }
    FlyToAndUpdateItemTargetsPlaybackStep step(level.View(), level.host.Resolve<TimelineManager>(), level.assets, types,
                                               views, names, amounts, growths, starts);
    // The listeners have to be in place before Start, because both events come within that call
    // when the pieces have no picture.
    std::vector<CStringId> told;
    for (const CStringId* type : {&PlaybackStepEvent::COMPLETE, &PlaybackStepEvent::DESTROY})
        step.AddEventListener(*type, [&told](const Flash::Event& event) { told.push_back(event.GetType()); });
    step.Start();
    // Pieces without a picture arrive at once; the panel shows the last growth.
    EXPECT_EQ(std::vector<CStringId>({PlaybackStepEvent::COMPLETE, PlaybackStepEvent::DESTROY}), told);
    const IInfoSubPanelView& panel = level.View().GetInfoPanelView().GetSubPanel();
    EXPECT_EQ(30u, static_cast<const InfoSubPanelViewBase&>(panel).GetGrowthRate());

    // A step with nothing to fly must still let the queue go on. Here Start sends COMPLETE and no
    // DESTROY.
    FlyToAndUpdateItemTargetsPlaybackStep none(level.View(), level.host.Resolve<TimelineManager>(), level.assets,
                                               CVector<unsigned int>(), CVector<SP<ViewFacet>>(), CVector<CString>(),
                                               CVector<unsigned int>(), CVector<unsigned int>(),
                                               CVector<Math::CVector2f>());
    told.clear();
    none.AddEventListener(PlaybackStepEvent::COMPLETE,
                          [&told](const Flash::Event& event) { told.push_back(event.GetType()); });
    none.AddEventListener(PlaybackStepEvent::DESTROY,
                          [&told](const Flash::Event& event) { told.push_back(event.GetType()); });
    none.Start();
    EXPECT_EQ(std::vector<CStringId>({PlaybackStepEvent::COMPLETE}), told);
}

TEST(SwitcherView, GoalPicturesStandSideBySideAroundTheCentre)
{
    const struct
    {
        int n;
        std::vector<float> x;
    } cases[] = {{2, {-75.0f, 75.0f}}, {3, {-150.0f, 0.0f, 150.0f}}, {4, {-225.0f, -75.0f, 75.0f, 225.0f}}};
    // Pictures stand 150 apart with their middle at 0, so x = 150 * (i - (n - 1) / 2). For four of
    // them the first is at 150 * -1.5 = -225 and the second at -75. An even number leaves the
    // centre empty.
    for (const auto& c : cases)
    {
        for (int i = 0; i < c.n; ++i)
            EXPECT_FLOAT_EQ(c.x[i], GoalSwipeView::PicturePosition(i, c.n)) << c.n << " " << i;
    }
}

TEST(SwitcherView, GoalsBannerTellsTheLevelItWasShownBeforeTheQueueGoesOn)
{
    SScreenLevel level;
    // Does not wait for the queue to settle first, as the other tests do: the banner belongs to
    // the level's start, and by then its event would have passed unrecorded.
    level.Record({GoalSwipeFinishedEvent::FINISHED});
    // 0.3 s, the slide in and three seconds of hold on the timer manager, the slide out.
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Heard(GoalSwipeFinishedEvent::FINISHED) > 0; }, 400));
    EXPECT_EQ(1, level.Heard(GoalSwipeFinishedEvent::FINISHED));
    EXPECT_EQ(nullptr, level.View().GetSlideInScene());
}

TEST(SwitcherView, SelectingACellBoosterSwapsThePanelsAndCancelAsksToUnselect)
{
    SScreenLevel level(true);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.Record({BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_HIDE, BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_SHOW,
                  BoosterSelectEvent::UNSELECTED_IN_VIEW, UseBoosterEvent::USE_BOOSTER});
    BoosterSelectConfirmView& confirm = level.View().GetBoosterSelectConfirmView();
    BoosterSelectConfirmViewMediator& mediator =
        *static_cast<BoosterSelectConfirmViewMediator*>(level.View().GetBoosterSelectConfirmMediator());
    // The confirmation exists from the start of the level and waits outside the window, so the
    // views below are the same objects before and after the selection.
    EXPECT_FALSE(confirm.IsSlidIn());

    // The shovel waits for a cell: the confirmation comes, the boosters panel goes.
    level.host.LevelDispatcher().DispatchEvent(BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_VIEW, 5));
    EXPECT_TRUE(confirm.IsSlidIn());
    EXPECT_STREQ("booster_shovel", confirm.GetPicture());
    EXPECT_FALSE(level.View().GetBoostersPanelView().IsShown());
    EXPECT_EQ(1, level.Heard(BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_HIDE));

    // Opens the description so that the check after Cancel has something to find folded. With the
    // panel left closed it would hold in any case.
    confirm.ToggleDescriptionPanel();
    EXPECT_TRUE(confirm.IsDescriptionShown());
    mediator.OnCancelClicked();
    EXPECT_EQ(1, level.Heard(BoosterSelectEvent::UNSELECTED_IN_VIEW));
    // The model's answer slides the confirmation out, folded, and the boosters panel in.
    EXPECT_FALSE(confirm.IsSlidIn());
    EXPECT_FALSE(confirm.IsDescriptionShown());
    EXPECT_TRUE(level.View().GetBoostersPanelView().IsShown());
    EXPECT_EQ(0, level.Heard(UseBoosterEvent::USE_BOOSTER));

    // A hide request with the panel out of sight still asks the boosters panel in.
    const int shows = level.Heard(BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_SHOW);
    level.host.LevelDispatcher().DispatchEvent(
        BoosterSelectViewEvent(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_HIDE));
    EXPECT_EQ(shows + 1, level.Heard(BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_SHOW));
}

// The shovel on an egg: the ring leaves the proposed crop, a red cross shows on the egg, and
// Accept uses nothing; a crop tapped next gets the ring, the cross goes, and Accept uses the
// shovel on it.
// The shovel's confirm panel stands on the owner of what stands on screen from its opening until it
// has left the window, whatever it gets on its way out (a second Cancel soon or late, the back
// key), and comes off once, as its slide ends; the shovel tapped again on the way brings it back
// in its place, and its next Cancel lets it go the same way.
TEST(SwitcherView, TheBoosterConfirmPanelStandsUntilItHasLeftTheWindow)
{
    SScreenLevel level(true);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    BoosterSelectConfirmView& confirm = level.View().GetBoosterSelectConfirmView();
    BoosterSelectConfirmViewMediator& mediator =
        *static_cast<BoosterSelectConfirmViewMediator*>(level.View().GetBoosterSelectConfirmMediator());
    OnScreen& onScreen = level.host.Screen();
    std::string told;
    // Writes the changes of this one panel into a string in the order they come; other panels are
    // passed over. A change of another type appears as "? " and makes the comparison at the end
    // fail visibly.
    onScreen.AddListener(
        [&told](const OnScreen::SChange& change)
        {
            if (change.panel != ELessonPanel::BOOSTER_CONFIRM)
                return;
            told += change.type == OnScreen::EChange::OPENED    ? "opened "
                    : change.type == OnScreen::EChange::LEAVING ? "leaving "
                    : change.type == OnScreen::EChange::CLOSED  ? "closed "
                                                                : "? ";
        });
    const auto frame = [&level]() { level.RunAnimatedUntil([]() { return false; }, 1); };

    enum class ETap
    {
        CANCEL,
        SHOVEL,
        BACK_KEY,
    };
    // frames is the number of frames after the first Cancel at which the second tap comes. The
    // latest, 8, still falls within the 15 frames of the slide out. Tapping the shovel opens the
    // panel again, and its own Cancel is why that row has "opened leaving" twice but "closed"
    // once.
    struct SCase
    {
        const char* name;
        ETap tap;
        int frames;
        const char* told;
    };
    // The back key last: with no booster chosen it opens the quit swipe, which stays.
    const SCase cases[] = {
        {"a second Cancel at once", ETap::CANCEL, 0, "opened leaving closed "},
        {"a second Cancel a frame later", ETap::CANCEL, 1, "opened leaving closed "},
        {"a second Cancel eight frames later", ETap::CANCEL, 8, "opened leaving closed "},
        {"the shovel again", ETap::SHOVEL, 4, "opened leaving opened leaving closed "},
        {"the back key", ETap::BACK_KEY, 3, "opened leaving closed "},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        told.clear();
        level.host.LevelDispatcher().DispatchEvent(BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_VIEW, 5));
        for (int i = 0; i < 20; ++i)
            frame();
        ASSERT_TRUE(confirm.IsSlidIn());
        ASSERT_EQ(1, onScreen.Count(ELessonPanel::BOOSTER_CONFIRM));
        mediator.OnCancelClicked();
        ASSERT_TRUE(confirm.IsSlidingOut());
        // The tap is made before the check of the same frame, so with 0 it follows the first
        // Cancel directly. 41 passes cover the rest of the slide even when the shovel has started
        // it again at frame 4.
        for (int i = 0; i <= 40; ++i)
        {
            if (i == c.frames)
            {
                if (c.tap == ETap::CANCEL)
                    mediator.OnCancelClicked();
                else if (c.tap == ETap::BACK_KEY)
                    level.host.LevelDispatcher().DispatchEvent(QuitModuleEvent(QuitModuleEvent::QUIT));
                else
                {
                    level.BoostersMediator().OnBoosterPanelClicked(5);
                    EXPECT_TRUE(confirm.IsSlidIn()) << "the shovel did not bring its panel back";
                    mediator.OnCancelClicked();
                }
            }
            // Compares the two sides in every frame, not only at the end. While the panel is in
            // place or sliding out it must be counted exactly once, and from the frame in which it
            // has gone, not at all. A second Cancel that took it off twice or too early would be
            // caught in its own frame.
            const bool inTheWindow = confirm.IsSlidIn() || confirm.IsSlidingOut();
            EXPECT_EQ(inTheWindow ? 1 : 0, onScreen.Count(ELessonPanel::BOOSTER_CONFIRM))
                << (inTheWindow ? "let go while it slides out, " : "kept once gone, ") << "frame " << i;
            frame();
        }
        EXPECT_FALSE(confirm.IsSlidingOut());
        EXPECT_EQ(0, onScreen.Count(ELessonPanel::BOOSTER_CONFIRM));
        EXPECT_EQ(c.told, told);
    }
}

TEST(SwitcherView, ARefusedTileShowsACrossAndLeavesAcceptNothingToUse)
{
    std::vector<std::string> board = TestLevelHost::AppleBoard();
    // The tile is emptied in the drawn board so that the level can put the piece of kind 702
    // there, which is the last argument below. Rows come first in the drawing and columns first in
    // the placement; here both are 2.
    board[2][2] = '.';
    SScreenLevel level(TestLevelHost::MakeLevel(4, 5, {{1, 30}}, board, &GrellGameModeEnum::GRELL_CLASSIC,
                                                {50, 75, 100}, {{2, 2, 702}}),
                       true);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.Record({UseBoosterEvent::USE_BOOSTER});
    BoardView& view = level.View().GetBoardView();
    BoosterSelectConfirmViewMediator& mediator =
        *static_cast<BoosterSelectConfirmViewMediator*>(level.View().GetBoosterSelectConfirmMediator());
    const auto shown = [](const CSceneObject* object)
    { return object != nullptr && object->GetVisibility() != CSceneObject::VISIBILITY_NEVER; };
    // An object with animations has its current transformation changed by them, so the base
    // transformation is compared in that case. The positions may be compared exactly because both
    // come from GetPositionFromTile.
    const auto at = [&view](const CSceneObject* object, const TileCoordinates& tile)
    {
        const CSceneObjectAnimations* animations = object->GetComponent<CSceneObjectAnimations>();
        const Math::CVector3f& placed = animations != nullptr ? animations->GetBaseTransformation().translation
                                                              : object->GetTransformation().translation;
        const Math::CVector2f centre = view.GetPositionFromTile(tile);
        return placed.x == centre.x && placed.y == centre.y;
    };
    const auto tap = [&level](unsigned int column, unsigned int row)
    {
        level.host.LevelDispatcher().DispatchEvent(
            BoosterEffectTileClickedEvent(BoosterEffectTileClickedEvent::TILE_CLICKED, TileCoordinates(column, row)));
    };

    level.host.LevelDispatcher().DispatchEvent(BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_VIEW, 5));
    ASSERT_TRUE(shown(view.GetBoosterSelectionIcon()));
    EXPECT_TRUE(at(view.GetBoosterSelectionIcon(), TileCoordinates(4, 4)));
    ASSERT_NE(view.GetRefusedMark(), nullptr);
    EXPECT_FALSE(shown(view.GetRefusedMark()));

    tap(2, 2);
    EXPECT_FALSE(shown(view.GetBoosterSelectionIcon()));
    EXPECT_FALSE(shown(view.GetSelectionIcon()));
    EXPECT_TRUE(shown(view.GetRefusedMark()));
    EXPECT_TRUE(at(view.GetRefusedMark(), TileCoordinates(2, 2)));
    // Accept has no tile to work on after the refusal. No booster is used, and the confirmation
    // stays where it is, so the player can pick another tile.
    mediator.OnAcceptClicked();
    EXPECT_EQ(0, level.Heard(UseBoosterEvent::USE_BOOSTER));
    EXPECT_TRUE(level.View().GetBoosterSelectConfirmView().IsSlidIn());

    tap(5, 5);
    EXPECT_TRUE(shown(view.GetBoosterSelectionIcon()));
    EXPECT_TRUE(at(view.GetBoosterSelectionIcon(), TileCoordinates(5, 5)));
    EXPECT_FALSE(shown(view.GetRefusedMark()));
    // The crop tapped last replaces both the refused tile and the one proposed at the start. The
    // same Accept that did nothing before now uses the booster once.
    mediator.OnAcceptClicked();
    EXPECT_EQ(1, level.Heard(UseBoosterEvent::USE_BOOSTER));
}

TEST(SwitcherView, OwnedExtraMovesContinueTheLevelWithoutABuy)
{
    SScreenLevel level(true);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.Record({UseBoosterEvent::USE_BOOSTER, GameTurnEvent::NEW_TURN, BuyProductPackageEvent::TRY_BUY});
    const LogCapture quiet;
    level.host.LevelDispatcher().DispatchEvent(EndGameSwipeEvent(EndGameSwipeEvent::SHOW_END_GAME_SWIPE));
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Context().HasModalViews(); }, 200));
    EndGameSwipeView* swipe = dynamic_cast<EndGameSwipeView*>(level.View().GetModalLayerView().GetTopModalView());
    ASSERT_NE(nullptr, swipe);
    // The classic swipe lists the level's one target, none of it reached.
    EXPECT_EQ("0/30", swipe->GetRequirements().GetTexts()[0]);
    EXPECT_FLOAT_EQ(-1.0f, swipe->GetGrowthBarFraction());

    // Two extra-moves boosters are owned: the buy button uses one.
    Tap(*swipe->GetBuyButton());
    EXPECT_EQ(std::vector<CStringId>({UseBoosterEvent::USE_BOOSTER, GameTurnEvent::NEW_TURN}),
              std::vector<CStringId>(level.heard.begin(), level.heard.begin() + 2));
    // This level has no shop, so nothing could have been bought. The owned booster is enough for
    // the buy button to continue the level, with the use announced before the new turn.
    EXPECT_EQ(0, level.Heard(BuyProductPackageEvent::TRY_BUY));
    EXPECT_NE(CSceneObject::VISIBILITY_NEVER, level.View().GetInfoPanelView().GetSceneObject()->GetVisibility());
}

TEST(SwitcherView, BoosterEffectsAndTheRemoveAllMatchQueueTheirAnimations)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    IBoardModel& board = level.host.Resolve<IBoardModel>();
    // An apple (the target) low on the board, a pepper at the top.
    const SP<BoardObjectFacet> apple = board.GetBoardObjectsAtTilePosition(2, 6)[0];
    const SP<BoardObjectFacet> top = board.GetBoardObjectsAtTilePosition(0, 0)[0];
    ASSERT_EQ(1u, apple->GetTypeId());
    // Points at a step that the queue owns. The records are read directly after the event, before
    // a frame can run and let the step go.
    const RemoveAllItemsWithSameIdBoosterPlaybackStep* hunter = nullptr;
    level.Context().GetSwitcherViewMediator()->SetQueueObserver(
        [&](const PlaybackStep& step)
        {
            // Setting an observer replaces the one SScreenLevel installed, so this one has to fill
            // queued itself or the list compared at the end would stay empty.
            level.queued.push_back(Describe(step));
            if (const auto* made = dynamic_cast<const RemoveAllItemsWithSameIdBoosterPlaybackStep*>(&step))
                hunter = made;
        });
    level.queued.clear();
    Flash::IEventDispatcher& dispatcher = level.host.LevelDispatcher();

    // The piece from row 0 is put in first and the one from row 6 second. The step turns them
    // round, because it takes the lower half of the board first; one record lies in that half.
    CVector<SP<BoardObjectFacet>> removed;
    removed.PushBack(top);
    removed.PushBack(apple);
    dispatcher.DispatchEvent(RemoveAllItemsWithSameIdBoosterEffectEvent(
        RemoveAllItemsWithSameIdBoosterEffectEvent::REMOVE_ALL_ITEMS_WITH_SAME_ID_BOOSTER_EFFECT, removed));
    ASSERT_NE(nullptr, hunter);
    // The lower half first; only the apple counts for the target.
    ASSERT_EQ(2, hunter->GetRecords().GetSize());
    EXPECT_EQ(1, hunter->GetLowerCount());
    EXPECT_EQ(apple->GetInstanceId(), hunter->GetRecords()[0].instanceId);
    EXPECT_TRUE(hunter->GetRecords()[0].countsForTarget);
    EXPECT_EQ(1u, hunter->GetRecords()[0].itemValue);
    EXPECT_EQ(top->GetInstanceId(), hunter->GetRecords()[1].instanceId);
    EXPECT_FALSE(hunter->GetRecords()[1].countsForTarget);
    EXPECT_EQ(0u, hunter->GetRecords()[1].itemValue);

    dispatcher.DispatchEvent(RemovedObjectsOfSameTypeFromAMatchEvent(RemovedObjectsOfSameTypeFromAMatchEvent::REMOVED,
                                                                     removed, CVector<SP<MatchableFacet>>(),
                                                                     SP<MatchableFacet>()));
    // The order of the four types is that of the expected texts at the end: remove, crack, then
    // the damage of a destructible and last the rabbit knocked out. The event that follows the
    // loop has no piece and must leave no trace in that list.
    for (const CStringId& type :
         {ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_REMOVE, ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_CRACK,
          ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_DESTRUCTIBLE,
          ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_STEAL})
        dispatcher.DispatchEvent(ShovelBoosterEffectEvent(type, apple, SP<BoardObjectFacet>()));
    // A shovel event without its piece shows nothing.
    dispatcher.DispatchEvent(ShovelBoosterEffectEvent(ShovelBoosterEffectEvent::SHOVEL_BOOSTER_EFFECT_REMOVE,
                                                      SP<BoardObjectFacet>(), SP<BoardObjectFacet>()));
    CVector<SP<BoardObjectFacet>> collected;
    collected.PushBack(apple);
    dispatcher.DispatchEvent(HorizontalRemoveItemBoosterEffectEvent(
        6, collected, HorizontalRemoveItemBoosterEffectEvent::BoardObjects(), CVector<SP<BonusAccumulatorFacet>>(),
        CVector<SP<StealFacet>>(), CVector<SP<DestructibleFacet>>(),
        HorizontalRemoveItemBoosterEffectEvent::BoardObjects(),
        HorizontalRemoveItemBoosterEffectEvent::BoardObjects()));
    EXPECT_EQ((std::vector<std::string>{"hunter", "sound Match5", "remove-all match", "shovel remove", "shovel crack",
                                        "shovel damage", "shovel knock out", "tractor"}),
              level.queued);
}

// The hunter, booster 3 as shipped, used on a tapped apple: its run across the board is queued
// and played to its end, and every apple's view has left the board with its piece.
TEST(SwitcherView, TheHunterBoosterRunsAcrossTheBoardAndTakesTheTappedKindsViews)
{
    SScreenLevel level(true);
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 600));
    // The shell's boosters, the hunter unlocked.
    CVector<SP<GenericSwitcher::SwitcherBoosterDTO>> shipped;
    ASSERT_TRUE(GrellBoosterFile::Read((std::string(GRELL_RES_DIR) + "/boosters.json").c_str(), 2, shipped));
    // Replaces the level's boosters while it runs. Booster 3 was locked with none left; afterwards
    // there are two of it as shipped, and it can be selected.
    level.host.Communication().UpdateBoosters(shipped);
    std::vector<unsigned int> apples;
    // The ids are noted before the booster is used. Later the pieces are gone and could no longer
    // be asked for them.
    for (const SP<BoardObjectFacet>& piece : level.host.Resolve<IBoardModel>().GetBoardObjects())
    {
        if (piece->GetTypeId() == 1)
            apples.push_back(piece->GetInstanceId());
    }
    ASSERT_EQ(3u, apples.size());
    level.queued.clear();

    Flash::IEventDispatcher& dispatcher = level.host.LevelDispatcher();
    // Three events in the order the game sends them: the booster is chosen, a tile is tapped, the
    // use is confirmed. The tile has to be known before USE_BOOSTER, since its piece decides which
    // kind is taken.
    dispatcher.DispatchEvent(BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_VIEW, 3));
    dispatcher.DispatchEvent(GenericSwitcher::BoosterEffectTileClickedEvent(
        GenericSwitcher::BoosterEffectTileClickedEvent::TILE_CLICKED, TileCoordinates(2, 6)));
    dispatcher.DispatchEvent(UseBoosterEvent(UseBoosterEvent::USE_BOOSTER, 3, true));
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 1200));
    EXPECT_EQ(1, std::count(level.queued.begin(), level.queued.end(), std::string("hunter")));
    for (unsigned int apple : apples)
        EXPECT_TRUE(level.View().GetBoardView().GetBoardObjectViewById(apple).IsNull()) << apple;
}

TEST(SwitcherView, TractorEventBecomesTheRunsListsInTheEventsOrder)
{
    struct SCase
    {
        int row;
        unsigned int expectedRow;
    } const cases[] = {{6, 6u}, {0, 0u}, {-1, 0u}};
    for (const SCase& c : cases)
    {
        SScreenLevel level;
        ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
        IBoardModel& board = level.host.Resolve<IBoardModel>();
        const SP<BoardObjectFacet> first = board.GetBoardObjectsAtTilePosition(2, 6)[0];
        const SP<BoardObjectFacet> second = board.GetBoardObjectsAtTilePosition(5, 6)[0];
        const SP<BoardObjectFacet> other = board.GetBoardObjectsAtTilePosition(0, 0)[0];
        const SP<BoardObjectFacet> crop = board.GetBoardObjectsAtTilePosition(4, 5)[0];
        // The piece may or may not carry a bonus. The test takes both: without one the event's
        // list stays empty, and the run must then have no bonus entries either.
        const SP<BonusAccumulatorFacet> raised =
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, BonusAccumulatorFacet>(crop);
        const HorizontalRemoveItemBoosterPlaybackStep* tractor = nullptr;
        level.Context().GetSwitcherViewMediator()->SetQueueObserver(
            [&](const PlaybackStep& step)
            {
                if (const auto* made = dynamic_cast<const HorizontalRemoveItemBoosterPlaybackStep*>(&step))
                    tractor = made;
            });
        // The pieces are from row 6, columns 2 and 5. With the empty entry between them, an index
        // into the event is no longer an index into the run: the second piece is entry 2 there and
        // entry 1 here.
        HorizontalRemoveItemBoosterEffectEvent::BoardObjects collected;
        collected.PushBack(first);
        // An empty entry is passed over, not counted.
        collected.PushBack(SP<BoardObjectFacet>());
        collected.PushBack(second);
        HorizontalRemoveItemBoosterEffectEvent::BoardObjects removed;
        removed.PushBack(other);
        CVector<SP<BonusAccumulatorFacet>> raisedCrops;
        if (!raised.IsNull())
            raisedCrops.PushBack(raised);
        // created and crafted belong together by position. other comes with second as its source;
        // first, added below at position 1, has no partner, so the run must list one crafted piece
        // and not two.
        HorizontalRemoveItemBoosterEffectEvent::BoardObjects created;
        created.PushBack(other);
        HorizontalRemoveItemBoosterEffectEvent::BoardObjects crafted;
        crafted.PushBack(second);
        // A crafted piece without its source appears nowhere.
        created.PushBack(first);
        level.host.LevelDispatcher().DispatchEvent(
            HorizontalRemoveItemBoosterEffectEvent(c.row, collected, removed, raisedCrops, CVector<SP<StealFacet>>(),
                                                   CVector<SP<DestructibleFacet>>(), created, crafted));
        ASSERT_NE(nullptr, tractor) << c.row;
        const HorizontalRemoveItemBoosterInitialisationParameters& run = tractor->GetParameters();
        // A row of -1 becomes 0. The run's row is unsigned, and a plain conversion would give a
        // huge number.
        EXPECT_EQ(c.expectedRow, run.row);
        ASSERT_EQ(2, run.collectedIds.GetSize());
        EXPECT_EQ(first->GetInstanceId(), run.collectedIds[0]);
        EXPECT_EQ(second->GetInstanceId(), run.collectedIds[1]);
        EXPECT_EQ(first->GetTypeId(), run.collectedTypeIds[0]);
        ASSERT_EQ(2, run.collectedGrowthRates.GetSize());
        // The growth counts up to the model's as the pieces arrive.
        EXPECT_LE(run.collectedGrowthRates[0], run.collectedGrowthRates[1]);
        EXPECT_EQ(level.host.Resolve<GrowthRateModel>().GetGrowthRate(), run.collectedGrowthRates[1]);
        ASSERT_EQ(1, run.removedIds.GetSize());
        EXPECT_EQ(other->GetInstanceId(), run.removedIds[0]);
        EXPECT_EQ(other->GetTypeId(), run.removedTypeIds[0]);
        EXPECT_EQ(raisedCrops.GetSize(), run.bonusIds.GetSize());
        if (!raised.IsNull())
        {
            EXPECT_EQ(crop->GetInstanceId(), run.bonusIds[0]);
            EXPECT_EQ(raised->GetBonusQuantity(), run.bonusQuantities[0]);
        }
        ASSERT_EQ(1, run.craftedIds.GetSize());
        EXPECT_EQ(other->GetInstanceId(), run.craftedIds[0]);
        EXPECT_EQ(second->GetInstanceId(), run.craftedSourceIds[0]);
        // The crafted piece stands at (0, 0), so its column is 0. Its id is that of the created
        // piece, while the source id is that of the piece it was made from.
        EXPECT_EQ(0u, run.craftedColumns[0]);
        EXPECT_TRUE(run.knockedOutIds.GetSize() == 0 && run.destructibleIds.GetSize() == 0);
        EXPECT_FALSE(run.badgeFlag);
    }
}

TEST(SwitcherView, PiecesTakenByARemoveAllMatchLeaveTheBoardViewToo)
{
    // Swapping (2, 6) down makes five apples in a row; the apple at the top goes with them.
    SScreenLevel level(
        false, {"bcaefbcd", "defbcdef", "fbcdefbc", "cdefbcde", "efbcdefb", "bcdefbcd", "deabcdef", "aacaaebc"});
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 600));
    level.queued.clear();
    level.host.Swap(2, 6, 2, 7);
    // Waiting for "turn 2" makes sure that the match, the falling pieces and the refill have all
    // been played, not just that the queue was empty for a moment.
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled() && level.IndexOf("turn 2") >= 0; }, 1200));
    EXPECT_GE(level.IndexOf("remove-all match"), 0);
    level.RunAnimatedUntil([]() { return false; }, 60);

    // Every view has its piece on the board and every piece its view.
    IBoardModel& board = level.host.Resolve<IBoardModel>();
    std::vector<unsigned int> pieces;
    for (const SP<BoardObjectFacet>& piece : board.GetBoardObjects())
    {
        // Pieces without a ViewFacet are left out, since they have no view to be compared with.
        if (!FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, ViewFacet>(piece).IsNull())
            pieces.push_back(piece->GetInstanceId());
    }
    std::vector<unsigned int> views;
    for (const SP<BoardObjectView>& view : level.View().GetBoardView().GetBoardObjectViews())
        views.push_back(view->GetId());
    // The model and the view keep their lists in orders of their own, so both are sorted.
    // Comparing the complete lists finds a view left behind as well as a piece without one.
    std::sort(pieces.begin(), pieces.end());
    std::sort(views.begin(), views.end());
    EXPECT_EQ(pieces, views);
}

TEST(SwitcherView, ChainMessageByTheTurnsTotal)
{
    const struct
    {
        unsigned int total;
        const char* key;
    } cases[] = {{0, nullptr},
                 {13, nullptr},
                 {14, "switcher.chainRewardMessage1"},
                 {19, "switcher.chainRewardMessage1"},
                 {20, "switcher.chainRewardMessage2"},
                 {26, "switcher.chainRewardMessage2"},
                 {27, "switcher.chainRewardMessage3"},
                 {32, "switcher.chainRewardMessage3"},
                 {33, "switcher.chainRewardMessage4"}};
    // The rows stand on both sides of each limit: nothing up to 13, the first message from 14 to
    // 19, the second from 20 to 26, the third from 27 to 32, and the fourth from 33. Below the
    // first limit the key is an unset id.
    for (const auto& c : cases)
        EXPECT_EQ(c.key == nullptr ? CStringId() : CStringId(c.key),
                  ShowCongratulatoryMessagePlaybackStep::GetMessageKey(c.total))
            << c.total;
}

TEST(SwitcherView, MatchSumGrowsTwoAndAHalfTimesOverTheMatchAndGoesAfterEightTenths)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    CVector<TileCoordinates> tiles;
    for (unsigned int column = 2; column <= 4; ++column)
        tiles.PushBack(TileCoordinates(column, 4));
    TimelineManager& timelines = level.host.Resolve<TimelineManager>();
    ShowMatchSumPlaybackStep step(level.View(), timelines, tiles, 13, level.assets, level.coreSystems);
    const Math::CVector2f centre = level.View().GetBoardView().GetPositionFromTile(TileCoordinates(3, 4));
    EXPECT_EQ(centre.x, step.CalculateCenterPositionOfMatch().x);
    EXPECT_EQ(centre.y, step.CalculateCenterPositionOfMatch().y);
    // Both events go into one list, told apart by sign: COMPLETE enters the negated frame, DESTROY
    // the frame itself. Start runs with frame at 0, so a first entry of 0 means completion within
    // Start; a later one would be negative.
    std::vector<int> told;
    int frame = 0;
    step.AddEventListener(PlaybackStepEvent::COMPLETE, [&](const Flash::Event&) { told.push_back(-frame); });
    step.AddEventListener(PlaybackStepEvent::DESTROY, [&](const Flash::Event&) { told.push_back(frame); });
    step.Start();
    ASSERT_NE(nullptr, step.GetNumber());
    EXPECT_EQ(level.View().GetBoardView().GetBoardObjectsLayer(), step.GetNumber()->GetParent());
    const float start = step.GetNumber()->GetTransformation().scale.x;
    float largest = start;
    CSceneObject* scene = level.View().GetSceneObject();
    // Frame alone does not move scene tracks, so they are updated here by hand. The largest scale
    // is kept because the growth is over before the number goes, and the value at the end need not
    // be the peak.
    for (frame = 1; frame <= 70 && told.size() < 2; ++frame)
    {
        level.Frame();
        CSceneObjectAnimations::Update(scene, 1.0f / 60.0f);
        CSceneObjectAnimations::UpdateTransformation(scene);
        largest = std::max(largest, step.GetNumber()->GetTransformation().scale.x);
    }
    // The queue goes on at once; the number has gone once its 0.8 s are over.
    ASSERT_EQ(2u, told.size());
    EXPECT_EQ(0, told[0]);
    // 0.8 seconds at a sixtieth a frame are 48 frames, give or take a few. On the timer manager it
    // would be 24, so the limits also show which clock the number runs on.
    EXPECT_GE(told[1], 47);
    EXPECT_LE(told[1], 51);
    EXPECT_NEAR(2.5f * start, largest, 0.01f * start);
    // The step is a local of this test and still holds the number, so it can be asked for its
    // parent after the end. Null means that it has left the board's layer.
    EXPECT_EQ(nullptr, step.GetNumber()->GetParent());
}

TEST(SwitcherView, ASwapShowsItsMatchSumAndTheSettledBoardItsTotal)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled(); }, 600));
    level.queued.clear();
    level.host.Swap(2, 6, 2, 7);
    ASSERT_TRUE(level.RunAnimatedUntil([&level]() { return level.Settled() && level.IndexOf("turn 2") >= 0; }, 1200));
    // Three apples worth 1 each; the message step comes when the board has settled and shows
    // nothing for so little.
    const int sum = level.IndexOf("sum 3");
    ASSERT_GE(sum, 0);
    // The total's message is queued after the sum of the match. The turn's total is 0 again below
    // because a new turn has begun by then.
    EXPECT_GT(level.IndexOf("chain 3"), sum);
    EXPECT_EQ(0u, level.Context().GetSwitcherViewMediator()->GetTurnTotal());
}

TEST(SwitcherView, MatchSumsCountTheRemovedPiecesOfTargetKindsOnly)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    IBoardModel& board = level.host.Resolve<IBoardModel>();
    // Builds a match from the pieces on the given tiles. With remove set they are taken off the
    // board first, as in a match that has been carried out; without it the match names pieces that
    // are still there.
    const auto matchOf = [&board](const std::vector<std::pair<unsigned int, unsigned int>>& tiles, bool remove)
    {
        CVector<SP<MatchableFacet>> pieces;
        for (const auto& tile : tiles)
        {
            const SP<BoardObjectFacet> piece = board.GetBoardObjectsAtTilePosition(tile.first, tile.second)[0];
            pieces.PushBack(FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, MatchableFacet>(piece));
            if (remove)
                board.RemoveBoardObject(piece);
        }
        return SP<Match>(new Match(pieces, SP<MatchableFacet>()));
    };
    // The apples: one still on the board (it outlived the match) counts nothing. Then the
    // pieces of row 1, of no target of the level.
    CVector<SP<Match>> matches;
    // Of the three matches only the first adds to the total: two apples taken off the board, worth
    // 1 each. The apple at (2, 6) is still there, and the two of row 1 are no target. Three
    // matches lead to two sums, "sum 2" and "sum 0".
    matches.PushBack(matchOf({{0, 7}, {1, 7}}, true));
    matches.PushBack(matchOf({{2, 6}}, false));
    matches.PushBack(matchOf({{0, 1}, {1, 1}}, true));
    level.queued.clear();
    level.host.LevelDispatcher().DispatchEvent(MatchedEvent(MatchedEvent::MATCHED, matches));
    EXPECT_EQ((std::vector<std::string>{"sum 2", "sum 0"}), level.queued);
    EXPECT_EQ(2u, level.Context().GetSwitcherViewMediator()->GetTurnTotal());
    // A new turn starts the total again.
    level.host.LevelDispatcher().DispatchEvent(GameTurnEvent(GameTurnEvent::NEW_TURN));
    EXPECT_EQ(0u, level.Context().GetSwitcherViewMediator()->GetTurnTotal());
}

TEST(SwitcherView, HeroBannerKeyByMovesLeft)
{
    // Two is where the text changes. 0 and 1 share the message for a single move; from 2 on the
    // general one is used.
    EXPECT_EQ(StartHeroModePlaybackStep::MESSAGE_KEY_ONE_MOVE, StartHeroModePlaybackStep::GetMessageKey(0));
    EXPECT_EQ(StartHeroModePlaybackStep::MESSAGE_KEY_ONE_MOVE, StartHeroModePlaybackStep::GetMessageKey(1));
    EXPECT_EQ(StartHeroModePlaybackStep::MESSAGE_KEY, StartHeroModePlaybackStep::GetMessageKey(2));
    EXPECT_EQ(StartHeroModePlaybackStep::MESSAGE_KEY, StartHeroModePlaybackStep::GetMessageKey(5));
}

TEST(SwitcherView, HeroModeBannerDancesHoldsAndSparklesOnlyAfterSlidingOut)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.queued.clear();
    // The event carries no numbers. The step takes the five moves left, and the hook after it the
    // level's number 4, from the running level.
    level.host.LevelDispatcher().DispatchEvent(HeroModeEvent(HeroModeEvent::HERO_MODE_STARTED));
    ASSERT_EQ(2u, level.queued.size());
    EXPECT_EQ("hero 5", level.queued[0]);
    EXPECT_EQ("hero started 4", level.queued[1]);

    BoardView& board = level.View().GetBoardView();
    // The board may have counted sparkles before, so later values are compared with this one and
    // not with 0.
    const int sparklesBefore = board.GetSparkleCount();
    ASSERT_TRUE(level.RunUntil([&level]() { return level.View().GetSlideInScene() != nullptr; }, 10));
    // The animals dance as the banner comes in.
    CSceneObject* scene = level.View().GetSceneObject();
    for (int frame = 0; frame < 5; ++frame)
        level.Frame();
    // Finds an object by name anywhere below the scene, or gives null. It is used twice: while the
    // banner is up, and after it has gone, when the hen must no longer be found.
    std::function<CSceneObject*(CSceneObject*, const CStringId&)> find = [&find](CSceneObject* object,
                                                                                 const CStringId& name) -> CSceneObject*
    {
        if (object->GetName() == name)
            return object;
        for (CSceneObject* child : object->GetChildren())
        {
            if (CSceneObject* found = find(child, name))
                return found;
        }
        return nullptr;
    };
    CSceneObject* hen = find(scene, CStringId("hen"));
    ASSERT_NE(nullptr, hen);
    EXPECT_NE(nullptr, hen->GetComponent<GenericSwitcher::AnimationController>());
    // No sparkles while the banner is up, whatever its hold; the frame advances the timer
    // manager by two sixtieths, so the two-second hold lasts at least 60 frames.
    int held = 5;
    for (; held < 400 && level.View().GetSlideInScene() != nullptr; ++held)
    {
        EXPECT_EQ(sparklesBefore, board.GetSparkleCount()) << held;
        level.Frame();
    }
    // held began at 5 for the frames already run above, so it counts from the banner's appearance.
    // The upper limit tells a banner that went away from a loop that ran out.
    EXPECT_GE(held, 60);
    EXPECT_LT(held, 400);
    ASSERT_TRUE(level.RunUntil([&]() { return board.GetSparkleCount() > sparklesBefore; }, 5));
    EXPECT_EQ(nullptr, find(scene, CStringId("hen")));
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 60));
}

TEST(SwitcherView, HeroBirdSetsOutBesideTheScreenOppositeItsTargetWithAFlattenedApproach)
{
    // The height of a bird 650 out whose approach has 100 units sideways and 70 upwards: 650 * 70
    // / sqrt(100 * 100 + 70 * 70), about 373. The target 400 below the centre in the last row is
    // treated as if it were 70 below.
    const float flattened = 650.0f * 70.0f / std::sqrt(100.0f * 100.0f + 70.0f * 70.0f);
    const struct
    {
        float tx, ty;
        int width;
        float sx, sy;
    } cases[] = {
        // Left of the centre: from the right, at least half the screen plus 250 out.
        {-100.0f, 0.0f, 640, 570.0f, 0.0f},
        // Right of the centre: from the left.
        {100.0f, 0.0f, 640, -570.0f, 0.0f},
        {100.0f, 0.0f, 641, -570.0f, 0.0f},
        // The 650 pixels already reach past the edge.
        {-100.0f, 0.0f, 200, 550.0f, 0.0f},
        // Far below the centre: mostly sideways all the same.
        {-100.0f, -400.0f, 200, -100.0f + 650.0f * 100.0f / std::sqrt(100.0f * 100.0f + 70.0f * 70.0f),
         -400.0f + flattened},
    };
    // First row: 650 to the right of -100 is 550, but half of 640 plus 250 is 570, so the larger
    // counts. Width 641 gives the same, since its half is 320 in whole numbers. With width 200 the
    // edge is at 350 and the 550 stand. In the last row x is about -100 + 532 = 432.
    for (const auto& c : cases)
    {
        const Math::CVector3f start = FlyingTootletHelper::StartPoint(c.tx, c.ty, 0.0f, 0.0f, c.width);
        EXPECT_NEAR(c.sx, start.x, 0.01f) << c.tx << " " << c.ty << " " << c.width;
        EXPECT_NEAR(c.sy, start.y, 0.01f) << c.tx << " " << c.ty << " " << c.width;
        EXPECT_EQ(FlyingTootletHelper::Z, start.z);
    }
}

TEST(SwitcherView, HeroBirdsLeaveATenthApartAndEachBadgeChangesOnlyAfterBurstAndPulse)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    BoardView& board = level.View().GetBoardView();
    const CVector<SP<BoardObjectFacet>>& pieces = level.host.Resolve<IBoardModel>().GetBoardObjects();
    // Only pieces whose view has a badge can show a bonus, so others are passed over until five
    // are found. Their badges are set to 0 first, and the new quantities are 1 to 5, so that each
    // badge has to change.
    CVector<unsigned int> ids;
    CVector<unsigned int> quantities;
    for (int i = 0; i < pieces.GetSize() && ids.GetSize() < 5; ++i)
    {
        const SP<BoardObjectView> view = board.GetBoardObjectViewById(pieces[i]->GetInstanceId());
        if (view.IsNull() || view->GetBadge() == nullptr)
            continue;
        view->UpdateBonusQuantity(0, false, false);
        ids.PushBack(pieces[i]->GetInstanceId());
        quantities.PushBack(static_cast<unsigned int>(ids.GetSize()));
    }
    ASSERT_EQ(5, ids.GetSize());
    UpdateBonusQuantitiesForHeroModePlaybackStep step(level.host.LevelLocator(), level.host.Resolve<TimelineManager>(),
                                                      level.View(), board, ids, quantities);
    int completedAt = -1;
    int frame = 0;
    step.AddEventListener(PlaybackStepEvent::COMPLETE_AND_DESTROY, [&](const Flash::Event&) { completedAt = frame; });
    step.Start();
    ASSERT_EQ(5, step.GetBirds().GetSize());
    std::vector<Math::CVector3f> starts;
    std::vector<int> leftAt(5, -1);
    for (int i = 0; i < 5; ++i)
    {
        CSceneObject* bird = step.GetBirds()[i].bird->GetBird();
        ASSERT_NE(nullptr, bird);
        EXPECT_EQ(board.GetBoardObjectsLayer(), bird->GetParent());
        starts.push_back(bird->GetTransformation().translation);
        // Mirrored exactly when it comes from the right.
        EXPECT_EQ(starts.back().x > 0.0f, bird->GetTransformation().scale.y < 0.0f) << i;
    }
    CSceneObject* scene = level.View().GetSceneObject();
    // The loop also ends when the step completes, and the inner loop tests this again. A bird
    // counts as gone once its x differs from the start. In each frame a badge must be visible
    // exactly when both its burst and its pulse are done, so an early change fails in the frame
    // where it happens.
    for (frame = 1; frame <= 300 && completedAt < 0; ++frame)
    {
        level.Frame();
        CSceneObjectAnimations::Update(scene, 1.0f / 60.0f);
        GenericSwitcher::AnimationController::Update(scene, 1.0f / 60.0f);
        CSceneObjectAnimations::UpdateTransformation(scene);
        for (int i = 0; i < 5 && completedAt < 0; ++i)
        {
            const UpdateBonusQuantitiesForHeroModePlaybackStep::EventDetail& detail = step.GetBirds()[i];
            CSceneObject* bird = detail.bird->GetBird();
            if (leftAt[i] < 0 && bird != nullptr && bird->GetTransformation().translation.x != starts[i].x)
                leftAt[i] = frame;
            const bool shown = detail.target->GetBadge()->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
            EXPECT_EQ(detail.bird->IsBurstDone() && detail.bird->IsPulseDone(), shown) << i << " " << frame;
        }
    }
    // The birds leave on the scene's clock: a tenth of a second is six frames, so bird 0 moves in
    // about frame 1 and bird 4 in about frame 25. On the timer manager they would be three frames
    // apart. At the end the birds are gone and all five badges show.
    ASSERT_GT(completedAt, 0);
    for (int i = 0; i < 5; ++i)
    {
        // Bird i leaves 0.1 s × i after the start: six frames apart, give or take one.
        EXPECT_NEAR(1 + 6 * i, leftAt[i], 1.5) << i;
        EXPECT_EQ(nullptr, step.GetBirds()[i].bird->GetBird());
        EXPECT_NE(CSceneObject::VISIBILITY_NEVER, step.GetBirds()[i].target->GetBadge()->GetVisibility());
    }
}

TEST(SwitcherView, HeroBonusStepWithNoObjectsOrAMissingViewStillCompletes)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    const struct
    {
        std::vector<unsigned int> ids;
    } cases[] = {{{}}, {{987654u}}};
    // One case has no objects at all, the other an id for which the board has no view. Neither has
    // a bird to wait for, and the step must still report its end, or it would stay in the queue
    // and hold up the level.
    for (const auto& c : cases)
    {
        CVector<unsigned int> ids;
        CVector<unsigned int> quantities;
        for (unsigned int id : c.ids)
        {
            ids.PushBack(id);
            quantities.PushBack(2);
        }
        UpdateBonusQuantitiesForHeroModePlaybackStep step(level.host.LevelLocator(),
                                                          level.host.Resolve<TimelineManager>(), level.View(),
                                                          level.View().GetBoardView(), ids, quantities);
        bool completed = false;
        step.AddEventListener(PlaybackStepEvent::COMPLETE_AND_DESTROY, [&](const Flash::Event&) { completed = true; });
        step.Start();
        for (int frame = 0; frame < 5 && !completed; ++frame)
            level.Frame();
        EXPECT_TRUE(completed) << c.ids.size();
    }
}

TEST(SwitcherView, HeroBonusRaiseQueuesOneBirdStepWithTheRaisedQuantities)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    const CVector<SP<BoardObjectFacet>>& pieces = level.host.Resolve<IBoardModel>().GetBoardObjects();
    CVector<SP<BonusAccumulatorFacet>> raised;
    for (int i = 0; i < pieces.GetSize() && raised.GetSize() < 2; ++i)
    {
        const SP<BonusAccumulatorFacet> accumulator =
            FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, BonusAccumulatorFacet>(pieces[i]);
        if (!accumulator.IsNull())
            raised.PushBack(accumulator);
    }
    ASSERT_EQ(2, raised.GetSize());
    level.queued.clear();
    UpdateBonusQuantitiesForHeroModePlaybackStep* seen = nullptr;
    // Replaces the recording observer and keeps a pointer to the step, which the queue owns. The
    // ids and quantities are read directly after the event, with no frame in between.
    level.Context().GetSwitcherViewMediator()->SetQueueObserver(
        [&seen](const PlaybackStep& step)
        {
            if (const UpdateBonusQuantitiesForHeroModePlaybackStep* birds =
                    dynamic_cast<const UpdateBonusQuantitiesForHeroModePlaybackStep*>(&step))
                seen = const_cast<UpdateBonusQuantitiesForHeroModePlaybackStep*>(birds);
        });
    level.host.LevelDispatcher().DispatchEvent(BonusAccumulatorsUpdatedForSuperGrowthEvent(
        BonusAccumulatorsUpdatedForSuperGrowthEvent::BONUS_QUANTITY_CHANGED, raised));
    ASSERT_NE(nullptr, seen);
    ASSERT_EQ(2, seen->GetObjectIds().GetSize());
    for (int i = 0; i < 2; ++i)
    {
        EXPECT_EQ(raised[i]->GetInstanceId(), seen->GetObjectIds()[i]);
        EXPECT_EQ(raised[i]->GetBonusQuantity(), seen->GetBonusQuantities()[i]);
    }
}

namespace
{
// Notes, as it goes, whether the screen it is checked against has gone already.
struct STeardownProbe
{
    bool screenGone = false;
    int releasedBeforeScreen = 0;
    int releasedAfterScreen = 0;

    // Counts a release on the side of the screen's end on which it happens. The sum of both is the
    // number of probes released, so a probe that was never let go shows up as well.
    void Released() { ++(screenGone ? releasedAfterScreen : releasedBeforeScreen); }
};

// Rides on a scene object the board view owns: deleted with the board and its effect player.
class ScreenGoneComponent : public ISceneObjectComponent
{
public:
    // Its destructor is all that matters. The flag it sets divides the releases into before and
    // after.
    explicit ScreenGoneComponent(STeardownProbe& probe) : probe(probe) {}
    ~ScreenGoneComponent() override { probe.screenGone = true; }
    void Update(float) override {}

private:
    STeardownProbe& probe;
};

// A step that never ends.
class ProbeStep : public PlaybackStep
{
public:
    // It never sends an event of completion, so once queued it goes only when the queue itself
    // lets go of it. The flag is passed on so that both a blocking and a non-blocking step can be
    // tried.
    ProbeStep(STeardownProbe& probe, bool blocking) : PlaybackStep(blocking), probe(probe) {}
    ~ProbeStep() override { probe.Released(); }

private:
    STeardownProbe& probe;
};

// A timeline that never finishes.
class ProbeTimeline : public Timeline
{
public:
    ProbeTimeline(STeardownProbe& probe, CSceneObject& object) : Timeline(object, CStringId("probe")), probe(probe) {}
    ~ProbeTimeline() override { probe.Released(); }
    // Reports itself as unfinished for good, so the manager has no reason of its own to drop it
    // while the level lives.
    bool IsFinished() const override { return false; }
    void Update(const CTimer&) override {}

private:
    STeardownProbe& probe;
};
} // namespace

// A level that goes (a quit, the window closed, the end of a run) while hero mode's birds fly
// and steps wait behind them lets go of its steps and timelines while the board they point at,
// with its effect player, is still there.
TEST(SwitcherView, ALevelGoingMidPlaybackLetsGoOfItsStepsAndTimelinesBeforeItsScreen)
{
    // The probe and the object moved by the timeline are declared outside the block, so they
    // outlive the level. Everything happens at the closing brace of the block, and the counts are
    // read after it.
    STeardownProbe probe;
    CSceneObject moved(nullptr, -1, 0);
    {
        SScreenLevel level;
        ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
        BoardView& board = level.View().GetBoardView();
        ASSERT_NE(nullptr, board.GetBoardObjectsLayer());
        // The component belongs to the board's layer from here on and is deleted with it, which is
        // what sets the flag.
        board.GetBoardObjectsLayer()->SetComponent(new ScreenGoneComponent(probe));

        const CVector<SP<BoardObjectFacet>>& pieces = level.host.Resolve<IBoardModel>().GetBoardObjects();
        CVector<SP<BonusAccumulatorFacet>> raised;
        for (int i = 0; i < pieces.GetSize() && raised.GetSize() < 3; ++i)
        {
            const SP<BonusAccumulatorFacet> accumulator =
                FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, BonusAccumulatorFacet>(pieces[i]);
            if (!accumulator.IsNull())
                raised.PushBack(accumulator);
        }
        ASSERT_EQ(3, raised.GetSize());
        level.host.LevelDispatcher().DispatchEvent(BonusAccumulatorsUpdatedForSuperGrowthEvent(
            BonusAccumulatorsUpdatedForSuperGrowthEvent::BONUS_QUANTITY_CHANGED, raised));
        PlaybackQueue& queue = level.host.Resolve<PlaybackQueue>();
        // The birds' step is running and must still be when the probes are queued. That keeps both
        // probes waiting, so the test covers steps that have started as well as steps that have
        // not.
        ASSERT_EQ(1, queue.GetRunningCount());
        // The birds are on their way.
        level.RunAnimatedUntil([]() { return false; }, 20);
        ASSERT_EQ(1, queue.GetRunningCount());

        queue.QueuePlaybackStep(SP<PlaybackStep>(new ProbeStep(probe, true)));
        queue.QueuePlaybackStep(SP<PlaybackStep>(new ProbeStep(probe, false)));
        ASSERT_EQ(2, queue.GetPendingCount());
        SP<Timeline> timeline(new ProbeTimeline(probe, moved));
        // A new instance id, so the timeline does not take the place of one that belongs to a
        // piece. After the local pointer is cleared below, the manager alone holds the timeline.
        const InstanceIdComponent fresh;
        level.host.Resolve<TimelineManager>().SetTimeline(fresh.GetInstanceId(), timeline);
        timeline = SP<Timeline>();
        ASSERT_FALSE(probe.screenGone);
    }
    EXPECT_TRUE(probe.screenGone);
    // Three probes: two waiting steps and one timeline. All of them have to be released while the
    // flag is still unset, since steps and timelines may point into the board that goes with the
    // screen.
    EXPECT_EQ(3, probe.releasedBeforeScreen);
    EXPECT_EQ(0, probe.releasedAfterScreen);
}

// The hook steps the level screen queues reach the shell when playback gets to them, with the
// level and the turn.
TEST(SwitcherView, TheStartAndTurnHooksReachTheShellWhenPlaybackGetsToThem)
{
    SScreenLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    const struct
    {
        CStringId hook;
        const char* parameter;
        unsigned int value;
    } cases[] = {{TutorialHooks::SWITCHER_STARTED, "levelId", 4}, {TutorialHooks::NEW_TURN, "turn", 1}};
    for (const auto& c : cases)
    {
        // Reads what the shell received, not what was queued. Each hook has come exactly once by
        // the time the queue is empty, with its number as a parameter: level 4 and turn 1.
        const std::vector<HeadlessLevelHost::SShellEvent> heard = level.host.Hooks(c.hook);
        ASSERT_EQ(1u, heard.size()) << c.parameter;
        unsigned int value = 0;
        EXPECT_TRUE(heard[0].parameters.GetParameter(c.parameter, value)) << c.parameter;
        EXPECT_EQ(c.value, value) << c.parameter;
    }
}

// The gear or the back key touched while the level's goals show opens its panel as the level
// starts: the panel stands on the level's screen from the moment it is asked for, so that the
// level's own lesson, starting meanwhile, waits behind it instead of showing until it opens.
TEST(SwitcherView, APanelAskedForWhileTheGoalsShowStandsAsTheLevelStarts)
{
    for (const bool gear : {true, false})
    {
        SCOPED_TRACE(gear ? "the gear" : "the back key");
        SScreenLevel level;
        // One frame only, so the goals are still showing. The assertion below confirms that the
        // level's start has not been told yet; later than that the test would be about something
        // else.
        level.Frame();
        ASSERT_TRUE(level.host.Hooks(TutorialHooks::SWITCHER_STARTED).empty());
        if (gear)
            EXPECT_FALSE(level.BoostersMediator().OnLevelSettingsMenuButtonClicked());
        else
            level.host.LevelDispatcher().DispatchEvent(QuitButtonClickedEvent(QuitButtonClickedEvent::CLICKED));
        const ELessonPanel kind = gear ? ELessonPanel::LEVEL_SETTINGS : ELessonPanel::QUIT_SWIPE;
        // The place is taken when the panel is asked for, while no dialog is open. The gear's
        // false above means kept for later and not refused.
        EXPECT_EQ(1, OpenPanels(level.host, kind)) << "the lessons not told as it was asked for";
        EXPECT_FALSE(level.Context().HasModalViews());
        ASSERT_TRUE(level.RunUntil([&level]() { return level.Context().HasModalViews(); }, 600));
        // By the time the panel stands, the start has been told, once. The count of 1 both before
        // and after means that the place was held throughout and not taken a second time when the
        // panel opened.
        const std::vector<HeadlessLevelHost::SShellEvent> started = level.host.Hooks(TutorialHooks::SWITCHER_STARTED);
        ASSERT_EQ(1u, started.size());
        EXPECT_EQ(1, OpenPanels(level.host, kind)) << "the lessons back while the panel stands";
    }
}

// The rabbit's hook names the cell it came to, where its lesson's frame goes.
TEST(SwitcherView, ARabbitsHookNamesTheCellItCameTo)
{
    const SP<GrellSwitcherLevelDTO> description = SScreenLevel::MakeDescription(
        TestLevelHost::AppleBoard(), SP<const GenericSwitcher::ISwitcherGameModeConfiguration>(), 0);
    // The level used elsewhere has no kind set for this, so it is added to the description before
    // the level is built from it.
    description->SetStealTypeId(716);
    SScreenLevel level(description, false);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }, 600));
    level.host.Swap(2, 6, 2, 7);
    // Waits for the hook itself and not for an empty queue, so the rabbit's cell is compared as
    // soon as the shell has been told of it.
    ASSERT_TRUE(
        level.RunAnimatedUntil([&level]() { return !level.host.Hooks(TutorialHooks::STEAL_CREATED).empty(); }, 600));
    const CVector<SP<StealFacet>> rabbits = StealHelper::GetSteals(level.host.Resolve<GenericSwitcher::IBoardModel>());
    ASSERT_EQ(rabbits.GetSize(), 1);
    const std::vector<HeadlessLevelHost::SShellEvent> heard = level.host.Hooks(TutorialHooks::STEAL_CREATED);
    ASSERT_EQ(heard.size(), 1u);
    // 99 lies outside the board of eight by eight, so a parameter that was not filled in cannot
    // agree with the rabbit's cell by chance, as a start value of 0 could.
    unsigned int column = 99;
    unsigned int row = 99;
    EXPECT_TRUE(heard[0].parameters.GetParameter("column", column));
    EXPECT_TRUE(heard[0].parameters.GetParameter("row", row));
    EXPECT_EQ(column, rabbits[0]->GetTileCoordinates().GetColumn());
    EXPECT_EQ(row, rabbits[0]->GetTileCoordinates().GetRow());
}
