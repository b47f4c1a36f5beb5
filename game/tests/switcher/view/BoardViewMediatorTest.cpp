/*
 * Drives the board's mediator inside a running test level and checks which playback steps it
 * queues, in which order, and which events it raises for touches. An observer on the queue turns
 * each step into a short text the moment it is queued, and tests compare these texts. Most tests
 * first let the start-up steps drain, clear the record, then swap pieces, change the model or
 * dispatch an event on the level's dispatcher. Touch tests call the mediator directly and record
 * the events that come back. Frames advance the level and the scene's animations together, as
 * queued steps finish only when their animations do.
 */
#include "switcher/view/BoardViewMediator.h"

#include "app/CoreSystems.h"
#include "app/GorvaneSounds.h"
#include "core/animation/CBoneAnimationData.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/animation/CSceneObjectBoneAnimations.h"
#include "core/scene/CSceneObject.h"
#include "coretest/LogCapture.h"
#include "gametest/BoardViewLevel.h"
#include "gametest/TestBoardAssets.h"
#include "gametest/TestLevelHost.h"
#include "genericswitcher/entity/IBoardObjectFactory.h"
#include "genericswitcher/event/BoardObjectSelectEvent.h"
#include "genericswitcher/event/BoardObjectsShuffledEvent.h"
#include "genericswitcher/event/BoardObjectsTransformedEvent.h"
#include "genericswitcher/event/BoosterEffectTileClickedEvent.h"
#include "genericswitcher/event/DestructiblesLostHealthEvent.h"
#include "genericswitcher/event/GameTurnEvent.h"
#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/event/PlayerActivityEvent.h"
#include "genericswitcher/event/SwappableClickedEvent.h"
#include "genericswitcher/event/SwappableDraggedEvent.h"
#include "genericswitcher/model/PossibleSwap.h"
#include "genericswitcher/model/PossibleSwapsModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/DestructibleFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/facet/SwappableFacet.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "genericswitcher/view/playback/PlaybackQueue.h"
#include "shell/model/Tutorial/ITutorial.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "switcher/event/StealEvent.h"
#include "switcher/event/effect/AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent.h"
#include "switcher/event/effect/AddBonusQuantityToOutlineWithLeavesMatchEffectEvent.h"
#include "switcher/event/effect/AddBonusQuantityToRandomItemTargetMatchEffectEvent.h"
#include "switcher/model/facet/BonusAccumulatorFacet.h"
#include "switcher/model/facet/StealFacet.h"
#include "switcher/view/BackgroundView.h"
#include "switcher/view/BoardObjectView.h"
#include "switcher/view/InactivityMonitor.h"
#include "switcher/view/playback/step/CreateBoardObjectsInPositionPlaybackStep.h"
#include "switcher/view/playback/step/CreateItemOutOfPositionPlaybackStep.h"
#include "switcher/view/playback/step/DropItemPlaybackStep.h"
#include "switcher/view/playback/step/KnockOutStealPlaybackStep.h"
#include "switcher/view/playback/step/LoseHealthPlaybackStep.h"
#include "switcher/view/playback/step/PlaySoundPlayBackStep.h"
#include "switcher/view/playback/step/RemoveBoardObjectsPlaybackStep.h"
#include "switcher/view/playback/step/SetTouchModePlaybackStep.h"
#include "switcher/view/playback/step/ShuffleItemsPlaybackStep.h"
#include "switcher/view/playback/step/StartMonitoringForInactivityPlaybackStep.h"
#include "switcher/view/playback/step/StealPlaybackStep.h"
#include "switcher/view/playback/step/StopMonitoringForInactivityPlaybackStep.h"
#include "switcher/view/playback/step/SwapItemsPlaybackStep.h"
#include "switcher/view/playback/step/TransformBoardObjectsPlaybackstep.h"
#include "switcher/view/playback/step/TransformBoardObjectsReversePlaybackstep.h"
#include "switcher/view/playback/step/UpdateBonusQuantityPlaybackStep.h"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace GenericSwitcher;

namespace
{
// Turns a sound id back into readable text by its position in two parallel lists: Match4 is found
// at index 14 of the first and named by index 14 of the second. An entry must be added to both at
// the same place. An id not listed gives "other".
std::string SoundName(const CStringId& id)
{
    static const CStringId* const known[] = {&GorvaneSounds::Match_Chain_01,
                                             &GorvaneSounds::Match_Chain_02,
                                             &GorvaneSounds::Match_Chain_03,
                                             &GorvaneSounds::Match_Chain_04,
                                             &GorvaneSounds::Match_Chain_05,
                                             &GorvaneSounds::Match_Chain_06,
                                             &GorvaneSounds::Match_Chain_07,
                                             &GorvaneSounds::Match_Chain_08,
                                             &GorvaneSounds::Tuberky_Apple_Happy_01,
                                             &GorvaneSounds::Tuberky_Apple_Happy_02,
                                             &GorvaneSounds::Tuberky_Apple_Happy_03,
                                             &GorvaneSounds::Tuberky_Carrot_Happy_01,
                                             &GorvaneSounds::Tuberky_Carrot_Happy_02,
                                             &GorvaneSounds::Tuberky_Carrot_Happy_03,
                                             &GorvaneSounds::Match4,
                                             &GorvaneSounds::MatchTL,
                                             &GorvaneSounds::Match5};
    static const char* const names[] = {"Match_Chain_01",
                                        "Match_Chain_02",
                                        "Match_Chain_03",
                                        "Match_Chain_04",
                                        "Match_Chain_05",
                                        "Match_Chain_06",
                                        "Match_Chain_07",
                                        "Match_Chain_08",
                                        "Tuberky_Apple_Happy_01",
                                        "Tuberky_Apple_Happy_02",
                                        "Tuberky_Apple_Happy_03",
                                        "Tuberky_Carrot_Happy_01",
                                        "Tuberky_Carrot_Happy_02",
                                        "Tuberky_Carrot_Happy_03",
                                        "Match4",
                                        "MatchTL",
                                        "Match5"};
    for (size_t i = 0; i < sizeof(known) / sizeof(known[0]); ++i)
    {
        if (*known[i] == id)
            return names[i];
    }
    return "other";
}

// Gives the text the tests compare, taken from the first cast that fits. The texts are matched
// whole or by their start, so a changed word here breaks expectations further down.
std::string Describe(const PlaybackStep& step)
{
    if (const PlaySoundPlayBackStep* sound = dynamic_cast<const PlaySoundPlayBackStep*>(&step))
        return "sound " + SoundName(sound->GetSoundId());
    // Prints the number of the enum value. The turn's closing "mode 1" is TOUCH_MODE_SWAP, so
    // renumbering the modes changes these texts.
    if (const SetTouchModePlaybackStep* mode = dynamic_cast<const SetTouchModePlaybackStep*>(&step))
        return "mode " + std::to_string(mode->GetTouchMode());
    // The two texts differ because the tests must tell an animated removal from the immediate one
    // used for item targets.
    if (const RemoveBoardObjectsPlaybackStep* remove = dynamic_cast<const RemoveBoardObjectsPlaybackStep*>(&step))
        return remove->IsAnimated() ? "remove" : "remove targets";
    if (dynamic_cast<const StartMonitoringForInactivityPlaybackStep*>(&step) != nullptr)
        return "start monitor";
    if (dynamic_cast<const StopMonitoringForInactivityPlaybackStep*>(&step) != nullptr)
        return "stop monitor";
    if (dynamic_cast<const SwapItemsPlaybackStep*>(&step) != nullptr)
        return "swap";
    if (dynamic_cast<const DropItemPlaybackStep*>(&step) != nullptr)
        return "drop";
    if (dynamic_cast<const CreateItemOutOfPositionPlaybackStep*>(&step) != nullptr)
        return "create out";
    if (dynamic_cast<const CreateBoardObjectsInPositionPlaybackStep*>(&step) != nullptr)
        return "create in";
    if (dynamic_cast<const UpdateBonusQuantityPlaybackStep*>(&step) != nullptr)
        return "bonus";
    if (const LoseHealthPlaybackStep* damage = dynamic_cast<const LoseHealthPlaybackStep*>(&step))
    {
        // Each lost stage is written as id:name, for instance "lose health 12:x" for id 12 and
        // name x. Ids and names are parallel lists, read with one index.
        std::string described = "lose health";
        for (int i = 0; i < damage->GetIds().GetSize(); ++i)
            described += " " + std::to_string(damage->GetIds()[i]) + ":" + damage->GetNames()[i].Get();
        return described;
    }
    if (const ShuffleItemsPlaybackStep* shuffle = dynamic_cast<const ShuffleItemsPlaybackStep*>(&step))
        return "shuffle " + std::to_string(shuffle->GetIds().GetSize());
    // Names the animation by kind: the carrot one, a null id as "idle", and whatever else as
    // "other", so a wrong choice shows up in the failure text.
    if (const StealPlaybackStep* steal = dynamic_cast<const StealPlaybackStep*>(&step))
        return "steal " + std::to_string(steal->GetStealId()) +
               (steal->GetStealAnimation() == CStringId("rabbit_steal_carrot") ? " carrot"
                : steal->GetStealAnimation().IsNull()                          ? " idle"
                                                                               : " other");
    if (const KnockOutStealPlaybackStep* knockOut = dynamic_cast<const KnockOutStealPlaybackStep*>(&step))
        return "knock out " + std::to_string(knockOut->GetStealId());
    if (const TransformBoardObjectsPlaybackstep* transform =
            dynamic_cast<const TransformBoardObjectsPlaybackstep*>(&step))
        return "transform " + std::to_string(transform->GetTypeId());
    if (dynamic_cast<const TransformBoardObjectsReversePlaybackstep*>(&step) != nullptr)
        return "transform reverse";
    // Steps without a case above go by their own step name. The bonus match test relies on this
    // for its three effect steps.
    return step.GetStepName();
}

// A level with its board view built as the level screen will build it: mediated, before the
// level's own start-up commands run. Frames also advance the scene's tracks.
struct SBoardLevel
{
    // With lessons, the shell lends the level its lessons' model, empty.
    explicit SBoardLevel(const std::vector<std::string>& rows = TestLevelHost::AppleBoard(),
                         const std::vector<TestLevelHost::SObject>& objects = {}, bool withLessons = false)
        : coreSystems(Systems())
    {
        // Registered before the level starts, so that the model is there from the first moment the
        // level looks into the shell's locator.
        if (withLessons)
            host.ShellLocator().RegisterSingleton<TutorialModel, TutorialModel>();
        // The observer is set from the callback, before the start-up commands run, so that the
        // steps they queue are recorded too; the start test counts its "create in" this way. It
        // writes through this, so the struct must stay where it was built while the level runs.
        host.StartWithBoardView(
            TestLevelHost::MakeLevel(4, 5, {{1, 30}}, rows, &GrellGameModeEnum::GRELL_CLASSIC, {50, 75, 100}, objects),
            coreSystems, assets,
            [this]()
            { Mediator().SetQueueObserver([this](const PlaybackStep& step) { queued.push_back(Describe(step)); }); });
    }
    // Members are destroyed in reverse order, so the assets, the core systems and the record would
    // go before the host. Stopping the level here ends its use of them while they still exist.
    ~SBoardLevel() { host.Stop(); }
    static CoreSystems::SSystems Systems()
    {
        CoreSystems::SSystems systems;
        systems.screenSize = Math::CVector2i(640, 1136);
        return systems;
    }

    BoardView& View() { return host.View(); }
    // An unchecked cast: it holds only while the board view is mediated by this class, as it is
    // once the level has started.
    BoardViewMediator& Mediator() { return *static_cast<BoardViewMediator*>(host.Board().GetMediator()); }
    void Frames(int count)
    {
        for (int i = 0; i < count; ++i)
        {
            // The host's frame runs the level but not the scene's tracks, so those and the
            // controllers are advanced here by the same sixtieth of a second. The poses come last,
            // so that checks read this frame's positions.
            host.Frame();
            CSceneObjectAnimations::Update(View().GetSceneObject(), 1.0f / 60.0f);
            AnimationController::Update(View().GetSceneObject(), 1.0f / 60.0f);
            CSceneObjectAnimations::UpdateTransformation(View().GetSceneObject());
        }
    }
    // The host's frames with the scene's tracks, which carry the tweens, and the board's
    // animation controllers advanced as well.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames = 600)
    {
        // The condition is tested before each frame, so one that already holds costs no frame. The
        // limit of 600 frames is 10 s of play; after it the result is false, and a stuck queue
        // fails the test instead of hanging it.
        for (int frame = 0; frame < maxFrames && !condition(); ++frame)
            Frames(1);
        return condition();
    }
    // Counts steps that have completed but are still held as well as those waiting and running. It
    // can also hold for a moment in the middle of a turn, so tests of a whole turn wait for "start
    // monitor" too.
    bool Settled()
    {
        PlaybackQueue& queue = host.Resolve<PlaybackQueue>();
        return queue.GetPendingCount() + queue.GetRunningCount() + queue.GetCompletedCount() == 0;
    }
    // Compares whole texts: counting "remove" does not include "remove targets".
    int Count(const std::string& name) const
    {
        int count = 0;
        for (const std::string& step : queued)
            count += step == name ? 1 : 0;
        return count;
    }
    // Returns the first place at or after from, or -1 if there is none. Order checks compare these
    // places, and a start past the end simply finds nothing.
    int IndexOf(const std::string& name, int from = 0) const
    {
        for (size_t i = static_cast<size_t>(from); i < queued.size(); ++i)
        {
            if (queued[i] == name)
                return static_cast<int>(i);
        }
        return -1;
    }

    BoardViewLevel host;
    CoreSystems coreSystems;
    TestBoardAssets assets;
    // Texts of the steps in the order they were queued, which is not necessarily the order in
    // which they finish. It grows from start-up on, so a test clears it before the action it looks
    // at.
    std::vector<std::string> queued;
};

// Listens on the level's dispatcher for what touches raise.
struct STouchRecord
{
    // The listeners write through this, so a record must not be copied or moved while it listens.
    // Make it after the level, so that the dispatcher outlives it.
    explicit STouchRecord(Flash::IEventDispatcher& dispatcher) : dispatcher(dispatcher)
    {
        ids[0] = dispatcher.AddEventListener(
            SwappableDraggedEvent::DRAGGED,
            [this](const Flash::Event& event)
            {
                // The direction is written as its number; the cases of the drag test show 1 for
                // left, 2 for right, 3 for up and 4 for down.
                events.push_back("dragged " + std::to_string(static_cast<int>(
                                                  static_cast<const SwappableDraggedEvent&>(event).direction)));
            });
        ids[1] = dispatcher.AddEventListener(SwappableClickedEvent::CLICKED,
                                             [this](const Flash::Event&) { events.push_back("clicked"); });
        ids[2] = dispatcher.AddEventListener(BoardObjectSelectEvent::UNSELECTED,
                                             [this](const Flash::Event&) { events.push_back("unselected"); });
        ids[3] = dispatcher.AddEventListener(
            BoosterEffectTileClickedEvent::TILE_CLICKED,
            [this](const Flash::Event& event)
            {
                const TileCoordinates& tile = static_cast<const BoosterEffectTileClickedEvent&>(event).tile;
                events.push_back("tile " + std::to_string(tile.GetColumn()) + "," + std::to_string(tile.GetRow()));
            });
    }
    ~STouchRecord()
    {
        // Without this, a later event would call a listener whose record no longer exists: the
        // tests make several short-lived records on one dispatcher. Each id must be removed under
        // the event type it was added for.
        dispatcher.RemoveEventListener(SwappableDraggedEvent::DRAGGED, ids[0]);
        dispatcher.RemoveEventListener(SwappableClickedEvent::CLICKED, ids[1]);
        dispatcher.RemoveEventListener(BoardObjectSelectEvent::UNSELECTED, ids[2]);
        dispatcher.RemoveEventListener(BoosterEffectTileClickedEvent::TILE_CLICKED, ids[3]);
    }
    Flash::IEventDispatcher& dispatcher;
    unsigned long ids[4];
    std::vector<std::string> events;
};
} // namespace

// A lesson that runs, or not, as the test says.
class SwitchedLesson : public ITutorial
{
public:
    int GetTutorialId() const override { return 1; }
    int GetTutorialGroupId() const override { return 1; }
    const CString& GetTutorialOverlayClassName() const override { return name; }
    // Read afresh at each call, so the test can start and stop the lesson by setting the flag
    // between two events.
    bool IsActive() const override { return running; }

    bool running = false;

private:
    CString name;
};

// The board's hint asks whether a lesson runs: over a lesson it would point at another swap
// than the one the lesson asks for. Without one, the pieces of the hinted match show it in turn.
TEST(BoardViewMediator, TheHintWaitsWhileALessonRuns)
{
    // The last argument makes the shell lend the lessons' model, which the test needs in order to
    // add its own lesson.
    SBoardLevel level(TestLevelHost::AppleBoard(), {}, true);
    SwitchedLesson* lesson = new SwitchedLesson();
    // The model shares ownership of the lesson from here on. The plain pointer is kept only to
    // flip its flag and must not be deleted.
    level.host.ShellLocator().Resolve<TutorialModel>()->AddTutorial(SP<ITutorial>(lesson));
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    const SP<PossibleSwap>& hint = level.host.Resolve<PossibleSwapsModel>().GetHint();
    ASSERT_FALSE(hint.IsNull());
    ASSERT_FALSE(hint->GetMatch().IsNull());
    // The hinted pieces drawn as the shipped ones, a sprite and a model that has a hint to play.
    // Destroyed before the level: the parts leave their pieces first.
    std::vector<std::unique_ptr<CSceneObject>> models;
    std::vector<SP<BoardObjectView>> hinted;
    IBoardModel& board = level.host.Resolve<IBoardModel>();
    for (const SP<MatchableFacet>& matchable : hint->GetMatch()->GetMatchables())
    {
        // The instance id links a piece in the model with its view on the board. The replacement
        // view is made under the same id, so the mediator finds the rigged one when it shows the
        // hint.
        const unsigned int id = matchable->GetInstanceId();
        const SP<BoardObjectFacet> piece = board.GetBoardObjectByInstanceId(id);
        ASSERT_FALSE(piece.IsNull());
        const SP<ManagedSceneObject> object = level.assets.CreateSceneObject(CStringId("item_apple"));
        CSceneObject* model = new CSceneObject(object->Get(), -1, 2);
        model->SetName(AnimationController::MODEL_NAME);
        SP<CBoneAnimationData> data(new CBoneAnimationData(5, 10, 1));
        model->GetBoneAnimations()->AddAnimation(CStringId("hint"), CStringId(), "", data, false);
        CSceneObject* sprite = new CSceneObject(object->Get(), -1, 0);
        sprite->SetName(AnimationController::SPRITE_NAME);
        models.emplace_back(model);
        models.emplace_back(sprite);
        // The old view is removed before the new one is made, so the id does not stand for two
        // views at once.
        level.View().RemoveBoardObjectView(id);
        hinted.push_back(level.View().CreateBoardObjectView(id, object, piece->GetTileCoordinates(), 0));
        ASSERT_FALSE(hinted.back().IsNull());
    }
    // The check below skips the first piece, so with only one hinted piece it could never see a
    // hint.
    ASSERT_GE(hinted.size(), 2u);
    // The first piece shows at once, the others each a little later: those wait for their turn.
    const auto shown = [&hinted]()
    {
        // Starts at 1 because the first piece plays without a delay and would never be found
        // waiting.
        for (size_t i = 1; i < hinted.size(); ++i)
        {
            if (hinted[i]->GetAnimationController()->GetBoneAnimationController().IsWaitingForDelay())
                return true;
        }
        return false;
    };
    // The lesson is tried first. In the other order, pieces still waiting from the hint that was
    // shown would make the check with the lesson fail.
    lesson->running = true;
    level.host.LevelDispatcher().DispatchEvent(PlayerActivityEvent(PlayerActivityEvent::PLAYER_INACTIVE));
    EXPECT_FALSE(shown()) << "the hint over a lesson";
    lesson->running = false;
    level.host.LevelDispatcher().DispatchEvent(PlayerActivityEvent(PlayerActivityEvent::PLAYER_INACTIVE));
    EXPECT_TRUE(shown()) << "no hint with no lesson";
}

// The whole board of 8 x 8 pieces comes from a single creation step, which gives 64 views.
TEST(BoardViewMediator, StartDrawsEveryPieceAndTheGridAndWaitsForTheSwap)
{
    SBoardLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    level.Frames(2);
    EXPECT_EQ(1, level.Count("create in"));
    EXPECT_EQ(64, level.View().GetBoardObjectViews().GetSize());
    EXPECT_EQ(324, level.View().GetBackgroundView().GetQuadCount());
    EXPECT_EQ(IBoardView::TOUCH_MODE_SWAP, level.View().GetTouchMode());
    EXPECT_TRUE(level.host.Resolve<InactivityMonitor>().IsMonitoring());
    // Every view stands on its piece's tile.
    IBoardModel& board = level.host.Resolve<IBoardModel>();
    // Positions are compared exactly, since each view should have been placed straight at the
    // point GetPositionFromTile gives for its tile, with no movement in between that could round
    // it.
    for (const SP<BoardObjectView>& view : level.View().GetBoardObjectViews())
    {
        const SP<BoardObjectFacet> piece = board.GetBoardObjectByInstanceId(view->GetId());
        ASSERT_FALSE(piece.IsNull());
        const Math::CVector2f centre = level.View().GetPositionFromTile(piece->GetTileCoordinates());
        EXPECT_EQ(centre.x, view->GetSceneObject()->GetTransformation().translation.x);
        EXPECT_EQ(centre.y, view->GetSceneObject()->GetTransformation().translation.y);
    }
}

// The swap puts three apples in a row at the bottom. Each of the three columns then drops the
// seven pieces above the gap, 3 x 7 = 21 drops, and gets one new piece from above, 3 creations.
TEST(BoardViewMediator, ScriptedSwapQueuesItsStepsInPlaybackOrder)
{
    SBoardLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    level.queued.clear();
    level.host.Swap(2, 6, 2, 7);
    // An empty queue alone does not prove the turn is over, so the step that starts the monitoring
    // again is waited for as well.
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled() && level.Count("start monitor") > 0; }));

    // Makes sure that the first three and the last two entries, cut out below with iterators,
    // exist.
    ASSERT_GE(level.queued.size(), 8u);
    // The move, then the swap; the swap's bonus reset and the apples' sound; the apples go at
    // once as item targets; the pieces above fall before the refill comes; the new turn last.
    EXPECT_EQ((std::vector<std::string>{"stop monitor", "mode 0", "swap"}),
              std::vector<std::string>(level.queued.begin(), level.queued.begin() + 3));
    // The apple sound is picked at random among its numbered variants, so it is looked for by the
    // start of its text. It has to come after the three steps of the move, hence an index above 2.
    int sound = -1;
    for (size_t i = 0; i < level.queued.size() && sound < 0; ++i)
    {
        if (level.queued[i].find("sound Tuberky_Apple_Happy_0") == 0)
            sound = static_cast<int>(i);
    }
    ASSERT_GT(sound, 2);
    const int removal = level.IndexOf("remove targets");
    const int firstDrop = level.IndexOf("drop");
    const int firstCreate = level.IndexOf("create out");
    EXPECT_GT(removal, sound);
    // The apples are item targets here, so the animated kind of removal must not appear at all.
    EXPECT_EQ(-1, level.IndexOf("remove"));
    EXPECT_GT(firstDrop, removal);
    EXPECT_GT(firstCreate, firstDrop);
    EXPECT_EQ(3, level.Count("create out"));
    EXPECT_EQ(21, level.Count("drop"));
    EXPECT_EQ((std::vector<std::string>{"start monitor", "mode 1"}),
              std::vector<std::string>(level.queued.end() - 2, level.queued.end()));

    // One more second of frames shows that the refilled board stays complete and open for swaps
    // once the turn has ended.
    level.Frames(60);
    EXPECT_EQ(64, level.View().GetBoardObjectViews().GetSize());
    EXPECT_EQ(IBoardView::TOUCH_MODE_SWAP, level.View().GetTouchMode());
}

TEST(BoardViewMediator, CascadeAnnouncesItsSecondMatchWithAChainSound)
{
    // The apple swap of the apple board, with three 'f' that line up on row 6 once columns 0
    // to 2 have fallen by one.
    SBoardLevel level({"bcdefbcd", "defbcdef", "fbcdefbc", "cdefbcde", "efbcdefb", "bcfefbcd", "deaffdef", "aacdefbc"});
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    level.queued.clear();
    // Swaps the 'a' at column 2, row 6 with the 'c' below it, so row 7 begins "aaa" and clears.
    // Columns 0 to 2 fall by one, and the 'f' at column 2, row 5 lands in row 6 beside the two at
    // columns 3 and 4: the second match.
    level.host.Swap(2, 6, 2, 7);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled() && level.Count("start monitor") > 0; }));

    const int firstCreate = level.IndexOf("create out");
    // The number in the sound is the place of the match in the turn, so the cascade's match, the
    // second one, plays 02. It must follow the refill of the first match.
    const int chain = level.IndexOf("sound Match_Chain_02");
    ASSERT_GT(firstCreate, 0);
    ASSERT_GT(chain, firstCreate);
    // The chain sound comes before the second match's own sound and its animated removal.
    EXPECT_EQ(0u, level.queued[chain + 1].find("sound "));
    // The search starts at the chain sound, so a removal that belongs to the first match cannot
    // satisfy it. The 'f' pieces are no item targets and go with the animation, which leaves a
    // single "remove targets" for the apples.
    EXPECT_GT(level.IndexOf("remove", chain), chain);
    EXPECT_EQ(1, level.Count("remove targets"));
}

// Feeds match events straight to the mediator, so the count of matches in a turn can run further
// than a real cascade easily would.
TEST(BoardViewMediator, ChainSoundsFromTheSecondMatchOfATurn)
{
    SBoardLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    // Always giving 0 makes the mediator pick the first variant, so the carrot sound can be
    // checked by its full name. The source is static and outlives the test, so it is put back at
    // the end.
    BoardViewMediator::randomSource = []() { return 0; };
    IBoardModel& board = level.host.Resolve<IBoardModel>();
    CVector<SP<MatchableFacet>> carrots;
    carrots.PushBack(
        FacetUtils::AttemptGetFacetFromFacet<SwappableFacet, MatchableFacet>(board.GetSwappableAtTilePosition(0, 0)));
    ASSERT_FALSE(carrots[0].IsNull());
    ASSERT_EQ(2u, carrots[0]->GetTypeId());
    CVector<SP<Match>> matches;
    // A match of a single carrot is enough: the event is dispatched by hand, and the sounds depend
    // on the kind of piece and on how many matches came before.
    matches.PushBack(SP<Match>(new Match(carrots, SP<MatchableFacet>())));

    level.queued.clear();
    level.host.LevelDispatcher().DispatchEvent(GameTurnEvent(GameTurnEvent::NEW_TURN));
    // Twelve matches give eleven chain sounds, as the first has none. The second to the eighth
    // play 02 to 08, and the last four stay on 08, the highest there is.
    for (int i = 0; i < 12; ++i)
        level.host.LevelDispatcher().DispatchEvent(MatchedEvent(MatchedEvent::MATCHED, matches));
    std::vector<std::string> sounds;
    for (const std::string& step : level.queued)
    {
        // The prefix "sound " is six characters long; cutting it leaves the name alone. The carrot
        // sounds recorded in between are passed over.
        if (step.find("sound Match_Chain") == 0)
            sounds.push_back(step.substr(6));
    }
    EXPECT_EQ((std::vector<std::string>{"Match_Chain_02", "Match_Chain_03", "Match_Chain_04", "Match_Chain_05",
                                        "Match_Chain_06", "Match_Chain_07", "Match_Chain_08", "Match_Chain_08",
                                        "Match_Chain_08", "Match_Chain_08", "Match_Chain_08"}),
              sounds);
    EXPECT_EQ(12, level.Count("sound Tuberky_Carrot_Happy_01"));
    // A new turn counts again from the first match.
    level.queued.clear();
    level.host.LevelDispatcher().DispatchEvent(GameTurnEvent(GameTurnEvent::NEW_TURN));
    level.host.LevelDispatcher().DispatchEvent(MatchedEvent(MatchedEvent::MATCHED, matches));
    // The same match, now the first of its turn, plays no chain sound, which shows that the new
    // turn reset the count.
    EXPECT_EQ(0, level.Count("sound Match_Chain_02"));
    BoardViewMediator::randomSource = []() { return std::rand(); };
}

// The threshold is 0.6 x 80 = 48 pixels, measured from the point of the touch down and not from
// the last move. Once a drag has been raised, further moves of the same touch raise none.
TEST(BoardViewMediator, DragsAskForOneSwapPastSixTenthsOfATileFromTheDownPoint)
{
    SBoardLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    ASSERT_EQ(IBoardView::TOUCH_MODE_SWAP, level.View().GetTouchMode());
    BoardViewMediator& mediator = level.Mediator();
    // The centre of tile (3, 3) on the screen; tiles are 80 wide.
    const Math::CVector2f down(-40.0f, -40.0f);
    const struct
    {
        const char* name;
        // Points on the screen, not distances. From -40, a move to 7 covers 47 pixels and one to 9
        // covers 49. The diagonal goes 50 across and 60 down, and across wins although it is the
        // shorter.
        std::vector<Math::CVector2f> moves;
        // What the touch raises up to the last move. It is compared before the finger lifts, so
        // "unselected" is in none of the lists.
        std::vector<std::string> raised;
    } cases[] = {
        {"47 right raises nothing, 49 raises right once",
         {{7.0f, -40.0f}, {9.0f, -40.0f}, {30.0f, -40.0f}},
         {"clicked", "dragged 2"}},
        {"diagonal past both thresholds is horizontal", {{10.0f, 20.0f}}, {"clicked", "dragged 2"}},
        {"left", {{-90.0f, -40.0f}}, {"clicked", "dragged 1"}},
        {"up", {{-40.0f, -90.0f}}, {"clicked", "dragged 3"}},
        {"down", {{-40.0f, 10.0f}}, {"clicked", "dragged 4"}},
        {"inside the down tile", {{-79.0f, -79.0f}, {-1.0f, -1.0f}}, {"clicked"}},
    };
    for (const auto& c : cases)
    {
        // The drags ask for swaps that make no match: each is undone before the next case.
        ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
        ASSERT_EQ(IBoardView::TOUCH_MODE_SWAP, level.View().GetTouchMode()) << c.name;
        // A new record for each case, so events of earlier cases, including those of their undone
        // swaps, are not in it.
        STouchRecord record(level.host.LevelDispatcher());
        mediator.OnTouchDown(down);
        for (const Math::CVector2f& move : c.moves)
            mediator.OnTouchMoved(move);
        EXPECT_EQ(c.raised, record.events) << c.name;
        level.View().SetLastDownPosition(Math::CVector2f(-1.0f, -1.0f));
        mediator.OnTouchUp();
        level.Frames(1);
    }

    // Disabled interactions: down and move raise nothing; up always unselects.
    {
        // In its own block, so that this record stops listening before the next one is made for
        // the smaller board.
        STouchRecord record(level.host.LevelDispatcher());
        level.View().DisableInteractions();
        mediator.OnTouchDown(down);
        mediator.OnTouchMoved(Math::CVector2f(30.0f, -40.0f));
        mediator.OnTouchUp();
        // The lifted finger still unselects: a piece selected before the interactions were
        // disabled must not stay selected.
        EXPECT_EQ((std::vector<std::string>{"unselected"}), record.events);
        level.View().EnableInteractions();
    }

    // The board shown at half its size, as a smaller window shows it: the threshold is a share of
    // the tile shown, 24 pixels.
    CSceneObject* grid = level.View().GetBackgroundView().GetSceneObject();
    grid->GetTransformation().scale = Math::CVector3f(0.5f, 0.5f, 1.0f);
    // The transformation is written to directly, so the flag has to be set by hand for the new
    // scale to count when the world position is worked out on the next line.
    grid->GetTransformation().changed = true;
    const Math::CVector3f origin = grid->GetWorldPosition(-1, Math::CVector3f(0.0f, 0.0f, 0.0f));
    const BackgroundView& background = level.View().GetBackgroundView();
    // Works out the centre of tile (3, 3) on the half-size board: the way from the grid's origin,
    // 3.5 tiles of 80 plus the offsets, is halved. The assertion after it confirms the point
    // before the touches use it.
    const Math::CVector2f centre(
        origin.x + (background.GetHorizontalPerEdgePadding() + background.GetOffset().x + 3.5f * 80.0f) * 0.5f,
        origin.y + (background.GetOffset().y + 3.5f * 80.0f) * 0.5f);
    ASSERT_EQ(TileCoordinates(3, 3), level.View().GetTileFromPosition(centre));
    STouchRecord record(level.host.LevelDispatcher());
    mediator.OnTouchDown(centre);
    // Shown tiles are 40 wide, and 0.6 x 40 = 24: a move of 23 raises nothing and one of 25 raises
    // the drag. A fixed threshold of 48 would fail here.
    mediator.OnTouchMoved(Math::CVector2f(centre.x + 23.0f, centre.y));
    EXPECT_EQ((std::vector<std::string>{"clicked"}), record.events);
    mediator.OnTouchMoved(Math::CVector2f(centre.x + 25.0f, centre.y));
    EXPECT_EQ((std::vector<std::string>{"clicked", "dragged 2"}), record.events);
    mediator.OnTouchUp();
}

// The points lie far away, beyond what an int can hold, and just beside the board, whose edges are
// at -320 and 320. None may select or drag a piece; only the lifted finger raises its
// "unselected".
TEST(BoardViewMediator, TouchesOffTheBoardOrWindowRaiseNothingABoardTileAnswers)
{
    SBoardLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    BoardViewMediator& mediator = level.Mediator();
    const float huge = 1.0e30f;
    const Math::CVector2f points[] = {{-5000.0f, 3000.0f}, {huge, -huge}, {-420.0f, 0.0f}, {400.0f, 0.0f}};
    for (const Math::CVector2f& point : points)
    {
        STouchRecord record(level.host.LevelDispatcher());
        mediator.OnTouchDown(point);
        mediator.OnTouchUp();
        EXPECT_EQ((std::vector<std::string>{"unselected"}), record.events) << point.x << ", " << point.y;
    }
    // Booster taps look up the tile on touch down as well, so the extreme point is tried in this
    // mode too. The board must come through the following frames with all its pieces.
    level.View().SetTouchMode(IBoardView::TOUCH_MODE_BOOSTER_TILE);
    mediator.OnTouchDown(Math::CVector2f(huge, huge));
    level.Frames(5);
    EXPECT_EQ(64, level.View().GetBoardObjectViews().GetSize());
}

TEST(BoardViewMediator, HoleIsFramedAndTakesNoBoosterTap)
{
    std::vector<std::string> rows = TestLevelHost::AppleBoard();
    // The strings are rows from top to bottom, so the first index is the row and the second the
    // column. Both are 3 here.
    rows[3][3] = 'x';
    SBoardLevel level(rows, {{3, 3, 501}});
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    BackgroundView& background = level.View().GetBackgroundView();
    EXPECT_FALSE(background.Exists(3, 3));
    CVector<BackgroundView::SGridQuad> quads;
    background.CollectGridQuads(quads);
    int inner = 0;
    // The hole gets four quads of its own, one for each corner, and each must be an inner corner.
    // The total stays at the 324 of the full board, so the hole changes the kind of its quads and
    // not their number.
    for (const BackgroundView::SGridQuad& quad : quads)
    {
        if (quad.column == 3 && quad.row == 3)
        {
            EXPECT_EQ(BackgroundView::INNER_CORNER, quad.piece);
            ++inner;
        }
    }
    EXPECT_EQ(4, inner);
    EXPECT_EQ(324, background.GetQuadCount());
    // 64 tiles less the hole, which has no view.
    EXPECT_EQ(63, level.View().GetBoardObjectViews().GetSize());

    // Booster taps: the hole raises nothing and keeps no down point; a board tile is named.
    level.View().SetTouchMode(IBoardView::TOUCH_MODE_BOOSTER_TILE);
    // A marker value: the tap on the hole must leave it as it is, while the tap on the board tile
    // replaces it with its own point.
    level.View().SetLastDownPosition(Math::CVector2f(5.0f, 5.0f));
    STouchRecord record(level.host.LevelDispatcher());
    level.Mediator().OnTouchDown(Math::CVector2f(-40.0f, -40.0f));
    EXPECT_EQ(5.0f, level.View().GetLastDownPosition().x);
    // x = 40 is the centre of column 4, since 4.5 x 80 - 320 = 40, so the event has to name tile
    // 4,3.
    level.Mediator().OnTouchDown(Math::CVector2f(40.0f, -40.0f));
    EXPECT_EQ(40.0f, level.View().GetLastDownPosition().x);
    EXPECT_EQ((std::vector<std::string>{"tile 4,3"}), record.events);
}

TEST(BoardViewMediator, ShuffleMovesEveryViewToItsPiecesNewTile)
{
    SBoardLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    level.queued.clear();
    // The test scenes have no banner tracks: logged, and the shuffle is not held up by them.
    LogCapture log;
    IBoardModel& board = level.host.Resolve<IBoardModel>();
    // Called on the model, not on the view: the mediator has to hear of it through the level's
    // events. One step for all 64 pieces is expected at once, before a frame has run.
    board.ShuffleItems();
    ASSERT_EQ(1, level.Count("shuffle 64"));
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    EXPECT_EQ(64, level.View().GetBoardObjectViews().GetSize());
    for (const SP<BoardObjectView>& view : level.View().GetBoardObjectViews())
    {
        const SP<BoardObjectFacet> piece = board.GetBoardObjectByInstanceId(view->GetId());
        ASSERT_FALSE(piece.IsNull());
        const Math::CVector2f centre = level.View().GetPositionFromTile(piece->GetTileCoordinates());
        // The pieces travel to their tiles, so a small difference is allowed, unlike at the start,
        // where the views are placed directly.
        EXPECT_NEAR(centre.x, view->GetSceneObject()->GetTransformation().translation.x, 1e-3f);
        EXPECT_NEAR(centre.y, view->GetSceneObject()->GetTransformation().translation.y, 1e-3f);
    }
}

// Two things follow from one event: a step in the queue that names the stage, and a change of the
// piece's idle that does not wait for the queue.
TEST(BoardViewMediator, LostHealthQueuesOneStepAndChangesTheGrowersIdleAtOnce)
{
    SBoardLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    level.queued.clear();
    IBoardObjectFactory& factory = level.host.Resolve<IBoardObjectFactory>();
    const SP<BoardObjectFacet> grower = factory.CreateBoardObject(701, TileCoordinates(3, 3));
    ASSERT_FALSE(grower.IsNull());
    // The factory makes only the piece in the model. Its view is created by hand under the piece's
    // instance id, the key by which the mediator finds it.
    const SP<BoardObjectView> view = level.View().CreateBoardObjectView(
        grower->GetInstanceId(), level.assets.CreateSceneObject(CStringId("g")), TileCoordinates(3, 3), 0);
    CVector<SP<DestructibleFacet>> damaged;
    damaged.PushBack(FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, DestructibleFacet>(grower));
    ASSERT_FALSE(damaged[0].IsNull());
    level.host.LevelDispatcher().DispatchEvent(
        DestructiblesLostHealthEvent(DestructiblesLostHealthEvent::LOST_HEALTH, damaged));
    ASSERT_EQ(1u, level.queued.size());
    EXPECT_EQ("lose health " + std::to_string(grower->GetInstanceId()) + ":" +
                  damaged[0]->GetCurrentHealthStageAnimationName().Get(),
              level.queued[0]);
    // The grower's next idle waits behind its random delay from now on.
    EXPECT_TRUE(view->GetAnimationController()->GetBoneAnimationController().IsWaitingForDelay());

    // Nothing without stage names: a crop is no destructible with stages.
    level.queued.clear();
    CVector<SP<DestructibleFacet>> none;
    // The event carries no piece, so there is neither an id nor a stage name to make a step from,
    // and the queue must be left alone.
    level.host.LevelDispatcher().DispatchEvent(
        DestructiblesLostHealthEvent(DestructiblesLostHealthEvent::LOST_HEALTH, none));
    EXPECT_TRUE(level.queued.empty());
}

// The mediator picks the animation by the type of the stolen piece: type 2 has one of its own,
// while type 42 leaves the animation id null, which reads as "idle".
TEST(BoardViewMediator, StealPicksTheStolenKindsAnimationShowsTheMarkAndKnockOutFollows)
{
    SBoardLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    IBoardObjectFactory& factory = level.host.Resolve<IBoardObjectFactory>();
    const SP<StealFacet> creature = FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, StealFacet>(
        factory.CreateBoardObject(716, TileCoordinates(2, 2)));
    ASSERT_FALSE(creature.IsNull());
    struct SCase
    {
        unsigned int stolenType;
        const char* expected;
    } const cases[] = {{2, " carrot"}, {42, " idle"}};
    for (const SCase& c : cases)
    {
        level.queued.clear();
        const SP<BoardObjectFacet> stolen = factory.CreateBoardObject(c.stolenType, TileCoordinates(2, 2));
        // The text begins with the creature's id, not the stolen piece's: it is the creature that
        // the step animates. Exactly one step is expected for each theft.
        level.host.LevelDispatcher().DispatchEvent(StealEvent(StealEvent::STEAL, creature, stolen));
        ASSERT_EQ(1u, level.queued.size()) << c.stolenType;
        EXPECT_EQ("steal " + std::to_string(creature->GetInstanceId()) + c.expected, level.queued[0]);
    }
    level.queued.clear();
    // Nothing is stolen in a knock-out, so the third argument is a null pointer that the mediator
    // has to accept.
    level.host.LevelDispatcher().DispatchEvent(StealEvent(StealEvent::KNOCKED_OUT, creature, SP<BoardObjectFacet>()));
    EXPECT_EQ(std::vector<std::string>{"knock out " + std::to_string(creature->GetInstanceId())}, level.queued);
}

// The two steps must come in this order, as the second undoes what the first has set up.
TEST(BoardViewMediator, TransformationQueuesTheChangeThenTheReverseSwap)
{
    SBoardLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    level.queued.clear();
    IBoardObjectFactory& factory = level.host.Resolve<IBoardObjectFactory>();
    CVector<SP<BoardObjectFacet>> created;
    created.PushBack(factory.CreateBoardObject(8, TileCoordinates(0, 0)));
    CVector<unsigned int> removed;
    // The id is read before the event is dispatched, because this view is gone once the steps have
    // run.
    removed.PushBack(level.View().GetBoardObjectViews()[0]->GetId());
    level.host.LevelDispatcher().DispatchEvent(
        BoardObjectsTransformedEvent(BoardObjectsTransformedEvent::TRANSFORMED, created, removed));
    EXPECT_EQ((std::vector<std::string>{"transform 8", "transform reverse"}), level.queued);
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    // After the steps the old piece has no view, and the new one has a view under its own instance
    // id, made by the steps and not by the test.
    EXPECT_TRUE(level.View().GetBoardObjectViewById(removed[0]).IsNull());
    EXPECT_FALSE(level.View().GetBoardObjectViewById(created[0]->GetInstanceId()).IsNull());
}

// Each kind of match has its own event, sound and effect. Only what gets queued is compared, right
// after the dispatch, so no frames run between the cases.
TEST(BoardViewMediator, EachBonusMatchQueuesItsSoundThenItsEffect)
{
    SBoardLevel level;
    ASSERT_TRUE(level.RunUntil([&level]() { return level.Settled(); }));
    IBoardModel& board = level.host.Resolve<IBoardModel>();
    CVector<SP<MatchableFacet>> matchables;
    // The bottom row's first three columns. The match is built on its middle piece and does not
    // have to be one the game would find.
    for (unsigned int column : {0u, 1u, 2u})
        matchables.PushBack(FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, MatchableFacet>(
            board.GetBoardObjectsAtTilePosition(column, 7)[0]));
    const Match match(matchables, matchables[1]);
    CVector<SP<BonusAccumulatorFacet>> raised;
    const SP<BonusAccumulatorFacet> crop =
        FacetUtils::AttemptGetFacetFromFacet<BoardObjectFacet, BonusAccumulatorFacet>(
            board.GetBoardObjectsAtTilePosition(4, 4)[0]);
    // If the piece on this tile has no accumulator the list stays empty. The expected steps are
    // the same either way.
    if (!crop.IsNull())
        raised.PushBack(crop);
    struct SCase
    {
        // Wrapped in a function because the three events are of different types; the calls capture
        // the match and the list by reference, which live as long as the cases.
        std::function<void()> dispatch;
        // The sound comes first and the effect second. The effects are written as GetStepName
        // gives them, so the third does not echo the name of its event.
        std::vector<std::string> queued;
    } const cases[] = {
        {[&]()
         {
             level.host.LevelDispatcher().DispatchEvent(AddBonusQuantityToOutlineWithLeavesMatchEffectEvent(
                 AddBonusQuantityToOutlineWithLeavesMatchEffectEvent::
                     ADD_BONUS_QUANTITY_TO_OUTLINE_WITH_LEAVES_MATCH_EFFECT,
                 match, raised));
         },
         {"sound Match4", "AddBonusQuantityToOutlineWithLeavesMatchPlaybackStep"}},
        {[&]() {
             level.host.LevelDispatcher().DispatchEvent(
                 AddBonusQuantityToHorizontalAndVerticalMatchEffectEvent(match, raised));
         },
         {"sound MatchTL", "AddBonusQuantityToHorizontalAndVerticalMatchPlaybackStep"}},
        {[&]() {
             level.host.LevelDispatcher().DispatchEvent(
                 AddBonusQuantityToRandomItemTargetMatchEffectEvent(match, raised));
         },
         {"sound Match5", "AddBonusQuantityToAllOfSameTypeMatchPlaybackStep"}},
    };
    for (const SCase& c : cases)
    {
        // Cleared for each case, so the comparison covers exactly the steps of one event, with
        // nothing extra before or after.
        level.queued.clear();
        c.dispatch();
        EXPECT_EQ(c.queued, level.queued);
    }
}
