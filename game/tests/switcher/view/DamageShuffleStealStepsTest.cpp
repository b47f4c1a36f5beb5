/*
 * Runs the playback steps for damage, shuffling, transforming and stealing on a board rig with
 * made-up scenes, and checks what each shows, when it changes the board's views and when it lets
 * the queue go on. Queueing on an idle rig starts the step at once, so many checks follow without
 * a single frame. Steps that wait are driven by Frames and RunUntilIdle, where one frame is 1/100
 * s, and the animation lengths are chosen so that a frame count falls clearly between two events.
 */
#include "app/GorvaneSounds.h"
#include "coretest/LogCapture.h"
#include "gametest/BoardEffectsRig.h"
#include "gametest/GameBoard.h"
#include "gametest/MakeVector.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/ISpriteGroupComponent.h"
#include "switcher/view/playback/LoseHealthHelper.h"
#include "switcher/view/playback/step/KnockOutStealPlaybackStep.h"
#include "switcher/view/playback/step/LoseHealthPlaybackStep.h"
#include "switcher/view/playback/step/ShuffleItemsPlaybackStep.h"
#include "switcher/view/playback/step/StealPlaybackStep.h"
#include "switcher/view/playback/step/TransformBoardObjectsPlaybackstep.h"
#include "switcher/view/playback/step/TransformBoardObjectsReversePlaybackstep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GenericSwitcher::TileCoordinates;

namespace
{
// The sprite groups a piece's "sprite" child is switched to.
class RecordingSpriteGroup : public GenericSwitcher::ISpriteGroupComponent
{
public:
    // Keeps a reference to the test's own list, so the test reads the switches without reaching
    // into the scene for the component.
    explicit RecordingSpriteGroup(std::vector<CStringId>& groups) : groups(groups) {}
    void SetSpriteGroup(const CStringId& group) override { groups.push_back(group); }
    void Update(float) override {}
    std::vector<CStringId>& groups;
};

// A destructible with its damage animation and a "sprite" child that records its groups.
SP<BoardObjectView> Damaged(SBoardEffectsRig& rig, unsigned int id, unsigned int column, const char* stage,
                            float seconds, std::vector<CStringId>& groups)
{
    // The piece gets a single bone animation, named by `stage`. A test makes the animation missing
    // by passing a name that the step will not ask for.
    const SP<BoardObjectView> view = rig.Piece(id, column, 0, "blocker_item_lock");
    EffectSceneAssets::AddBones(*view->GetSceneObject(), {{stage, seconds}});
    // The step finds the sprite by this name; a piece without such a child has no look to switch.
    CSceneObject* sprite = rig.Child(*view->GetSceneObject(), GenericSwitcher::AnimationController::SPRITE_NAME);
    sprite->SetComponent<GenericSwitcher::ISpriteGroupComponent>(new RecordingSpriteGroup(groups));
    return view;
}

// The view description of a shipped kind, from a board object made of it.
SP<GenericSwitcher::ViewFacet> FacetOf(GameBoard& board, unsigned int typeId, unsigned int column)
{
    // The facet is taken from a real board object rather than built by hand, so it carries what
    // the shipped kind describes. The object goes to row 7 of the given column, and callers that
    // need two facets use two columns.
    return GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<GenericSwitcher::BoardObjectFacet,
                                                                 GenericSwitcher::ViewFacet>(
        board.Put(typeId, column, 7));
}

CVector<CString> Names(std::initializer_list<const char*> names)
{
    CVector<CString> result;
    for (const char* name : names)
        result.PushBack(CString(name));
    return result;
}
} // namespace

// Animations of 0.2 s and 0.6 s are checked at 0.45 s, between their ends. Neither sprite may have
// switched by then, which shows that the early one waits for the late one.
TEST(LoseHealthPlaybackStep, TwoDamagedObjectsSwitchStageTogetherOnlyWhenBothHaveEnded)
{
    SBoardEffectsRig rig;
    std::vector<CStringId> first;
    std::vector<CStringId> second;
    Damaged(rig, 1, 0, "lock_stage2", 0.2f, first);
    Damaged(rig, 2, 1, "lock_stage3", 0.6f, second);
    rig.Queue(new LoseHealthPlaybackStep(*rig.timelines, *rig.view, ObjectIds({1, 2}),
                                         Names({"lock_stage2", "lock_stage3"})));

    // The first has long ended and goes on reporting it every frame; it counts once.
    rig.Frames(45);
    EXPECT_TRUE(first.empty());
    EXPECT_TRUE(second.empty());
    EXPECT_FALSE(rig.Idle());

    EXPECT_GT(rig.RunUntilIdle(100), 0);
    // The sprite group takes the name of the animation at the same index, so each piece must get
    // its own stage and not its neighbour's.
    EXPECT_EQ(std::vector<CStringId>{CStringId("lock_stage2")}, first);
    EXPECT_EQ(std::vector<CStringId>{CStringId("lock_stage3")}, second);
}

TEST(LoseHealthPlaybackStep, WithoutAnimationsOrSpritesItEndsInsideStart)
{
    struct SCase
    {
        // In the first case piece 1 has a sprite but only the animation "other", and piece 2 has
        // neither sprite nor stage animation. One switch is therefore expected in all, from piece
        // 1.
        const char* what;
        bool animated;
        bool withIds;
    } const cases[] = {{"no animation", false, true}, {"no ids", false, false}};
    for (const SCase& c : cases)
    {
        SBoardEffectsRig rig;
        std::vector<CStringId> groups;
        Damaged(rig, 1, 0, "other", 0.2f, groups);
        rig.Piece(2, 1, 0);
        rig.Queue(new LoseHealthPlaybackStep(*rig.timelines, *rig.view,
                                             c.withIds ? ObjectIds({1, 2}) : CVector<unsigned int>(),
                                             c.withIds ? Names({"lock_stage2", "lock_stage2"}) : CVector<CString>()));
        // No frame has run yet, so the step must have ended while it was being queued.
        EXPECT_TRUE(rig.Idle()) << c.what;
        // Without an animation the look still changes; a piece without a sprite keeps its own.
        EXPECT_EQ(c.withIds ? 1u : 0u, groups.size()) << c.what;
    }
}

TEST(LoseHealthHelper, ReportsOnceAndLetsGoOfControllersOnDestruction)
{
    SBoardEffectsRig rig;
    std::vector<CStringId> groups;
    const SP<BoardObjectView> view = Damaged(rig, 1, 0, "lock_stage2", 0.3f, groups);
    int reports = 0;
    {
        // The inner scope destroys this helper after 0.1 s of a 0.3 s animation. The 50 frames
        // that follow carry the animation past its end, where a listener left on the controller
        // would still be called.
        LoseHealthHelper helper(*rig.view, ObjectIds({1}), Names({"lock_stage2"}));
        helper.AddEventListener(LoseHealthHelper::CompleteEvent::COMPLETE,
                                [&reports](const Flash::Event&) { ++reports; });
        helper.Start();
        rig.Frames(10);
    }
    // The helper went while its animation played: nothing reaches it afterwards.
    rig.Frames(50);
    EXPECT_EQ(0, reports);

    LoseHealthHelper helper(*rig.view, ObjectIds({1}), Names({"lock_stage2"}));
    helper.AddEventListener(LoseHealthHelper::CompleteEvent::COMPLETE, [&reports](const Flash::Event&) { ++reports; });
    helper.Start();
    // Twice the length of the animation, so a helper that reported again on later frames would
    // push the count above one.
    rig.Frames(60);
    EXPECT_EQ(1, reports);
    EXPECT_TRUE(helper.IsComplete());
}

namespace
{
// A shuffle of two pieces with a banner of 0.5 s in and outLength out, and clips flying 0.6 s.
struct SShuffle
{
    explicit SShuffle(float outLength = 0.5f) : rig({"TootChick_Delight_01", "Whirlwind", "Whirlwind_Tuberkins"})
    {
        // The first list holds bone animations and the second sprite tracks. The banner has only
        // tracks, and a test can stretch its way out through `outLength`.
        rig.assets.Define("tootlet_shuffle_message", {{}, {{"SlideIn", 0.5f}, {"SlideOut", outLength}}});
        rig.assets.Define("shuffle_tootlet", {{{"flying", 0.6f}}, {}});
        // The feather is a sprite clip: it flies on a track.
        rig.assets.Define("shuffle_feather", {{}, {{"flying", 0.6f}}});
        first = rig.Piece(1, 0, 0);
        second = rig.Piece(2, 3, 4);
    }
    // The two pieces swap places: piece 1 goes to (3, 4) and any other id to (0, 0). An empty list
    // gives a shuffle with banner and clips but no moving pieces.
    ShuffleItemsPlaybackStep* Start(std::initializer_list<unsigned int> ids)
    {
        CVector<TileCoordinates> tiles;
        for (unsigned int id : ids)
            tiles.PushBack(id == 1 ? TileCoordinates(3, 4) : TileCoordinates(0, 0));
        step =
            new ShuffleItemsPlaybackStep(*rig.timelines, *rig.view, rig.assets, rig.coreSystems, ObjectIds(ids), tiles);
        // The step starts inside this call, so its banner can be read as soon as Start returns.
        rig.Queue(step);
        return step;
    }
    // Declared before the views, so their handles are released before the rig is destroyed.
    SBoardEffectsRig rig;
    SP<BoardObjectView> first;
    SP<BoardObjectView> second;
    ShuffleItemsPlaybackStep* step = nullptr;
};
} // namespace

TEST(ShuffleItemsPlaybackStep, PiecesMove1500MsAfterTheBannerIsInAndTheStepEndsWhenAllAreDone)
{
    SShuffle s;
    // Copied before the start, as the later checks compare the moving piece with where it stood.
    const Math::CVector3f from = s.rig.At(s.first);
    const Math::CVector2f to = s.rig.view->GetPositionFromTile(TileCoordinates(3, 4));
    s.Start({1, 2});
    CSceneObject* banner = s.step->GetBanner();
    ASSERT_NE(nullptr, banner);
    EXPECT_EQ(s.rig.view->GetBoardObjectsLayer(), banner->GetParent());

    // Banner in at 0.5 s; the clips fly and the sounds wait on their delays.
    s.rig.Frames(52);
    EXPECT_EQ(2, s.step->GetClipCount());
    EXPECT_EQ(3, s.rig.soundService->GetNumDelayedSounds());
    // Still at 1.95 s: the pieces wait 1.5 s after the banner is in.
    s.rig.Frames(143);
    EXPECT_NEAR(from.x, s.rig.At(s.first).x, 1e-3f);
    EXPECT_EQ(nullptr, banner->GetParent());
    // Moving at 2.5 s, arrived by 3.0 s.
    s.rig.Frames(55);
    // A margin of one unit on both sides proves the piece is on its way, neither still waiting nor
    // already there.
    EXPECT_GT(s.rig.At(s.first).x, from.x + 1.0f);
    EXPECT_LT(s.rig.At(s.first).x, to.x - 1.0f);
    EXPECT_FALSE(s.rig.Idle());
    EXPECT_GT(s.rig.RunUntilIdle(60), 0);
    EXPECT_NEAR(to.x, s.rig.At(s.first).x, 1e-3f);
    EXPECT_NEAR(to.y, s.rig.At(s.first).y, 1e-3f);
    // The move changes x and y only; the depth must stay as it was.
    EXPECT_NEAR(from.z, s.rig.At(s.first).z, 1e-3f);
    EXPECT_EQ(1, s.rig.assets.CountRequested("shuffle_tootlet"));
    EXPECT_EQ(1, s.rig.assets.CountRequested("shuffle_feather"));
}

TEST(ShuffleItemsPlaybackStep, WaitsForTheBannerToSlideOutAndForItsClipsEvenWithoutPieces)
{
    struct SCase
    {
        const char* what;
        float outLength;
        bool pieces;
        // In frames, two below the computed end: 0.5 s in and 4.0 s out make 4.5 s or 450 frames,
        // and 0.5 s plus 0.6 s of clips make 110. The upper bound is five above this number, so
        // ending late fails as well as ending early.
        int minFrames;
    } const cases[] = {
        // Pieces and clips are done at 3.0 s, the banner only at 4.5 s.
        {"slow banner", 4.0f, true, 448},
        // No pieces: the banner (1.0 s) and the clips (0.5 + 0.6 s) decide.
        {"no pieces", 0.5f, false, 108},
    };
    for (const SCase& c : cases)
    {
        SShuffle s(c.outLength);
        if (c.pieces)
            s.Start({1, 2});
        else
            s.Start({});
        const int frames = s.rig.RunUntilIdle(1000);
        EXPECT_GE(frames, c.minFrames) << c.what;
        EXPECT_LE(frames, c.minFrames + 5) << c.what;
    }
}

TEST(ShuffleItemsPlaybackStep, BannerWithoutItsTracksIsLoggedAndDoesNotHoldTheShuffle)
{
    SShuffle s;
    // Replaces the definition made by the SShuffle constructor, before the step asks for the
    // banner. The log is opened after it and so hears the step alone.
    s.rig.assets.Define("tootlet_shuffle_message", {});
    LogCapture log;
    s.Start({1});
    // The pieces still wait and move without a banner, so an end within 200 frames would mean that
    // the shuffle was skipped.
    EXPECT_GT(s.rig.RunUntilIdle(400), 200);
    EXPECT_EQ(2, log.ErrorCount());
}

TEST(TransformBoardObjectsPlaybackstep, BurstBackwardsKeepsTheOldLookUntilTheReverseStepOthersChangeAtOnce)
{
    SBoardEffectsRig rig({"Tuberky_Carrot_Grumpy", "Tuberky_Transform_Grumpy"});
    // Old 1 bursts backwards; old 2 is replaced at once and its new object bursts.
    rig.assets.Define("item_carrot_sprout", {{{"burstBackwards", 0.4f}}, {}});
    rig.assets.Define("item_carrot_grumpy", {{{"burst", 0.3f}}, {}});
    rig.Piece(1, 0, 0, "item_carrot_sprout");
    rig.Piece(2, 1, 0, "item_apple");
    GameBoard board("........");
    CVector<TileCoordinates> tiles;
    tiles.PushBack(TileCoordinates(0, 0));
    tiles.PushBack(TileCoordinates(1, 0));
    CVector<SP<GenericSwitcher::ViewFacet>> facets;
    // Ids, tiles and facets match by index: old 1 becomes 11 on (0, 0) and old 2 becomes 12 on (1,
    // 0).
    facets.PushBack(FacetOf(board, 8, 0));
    facets.PushBack(FacetOf(board, 8, 1));
    ASSERT_FALSE(facets[0].IsNull());
    rig.Queue(new TransformBoardObjectsPlaybackstep(*rig.timelines, *rig.view, ObjectIds({11, 12}), tiles, facets,
                                                    ObjectIds({1, 2}), 2, *rig.queue));
    // Queued behind the first step, it has to wait for that step's animations. It is the one that
    // gives object 1 its new view.
    rig.Queue(new TransformBoardObjectsReversePlaybackstep(*rig.timelines, *rig.view, ObjectIds({11, 12}), tiles,
                                                           facets, ObjectIds({1, 2})));
    EXPECT_EQ((std::vector<std::string>{"Tuberky_Carrot_Grumpy", "Tuberky_Transform_Grumpy"}), rig.soundManager.played);

    // The old view without "burstBackwards" went at once, and the new one bursts.
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(2).IsNull());
    ASSERT_FALSE(rig.view->GetBoardObjectViewById(12).IsNull());
    EXPECT_TRUE(SBoardEffectsRig::Playing(rig.view->GetBoardObjectViewById(12)->GetSceneObject(), "burst"));
    ASSERT_FALSE(rig.view->GetBoardObjectViewById(1).IsNull());
    EXPECT_TRUE(SBoardEffectsRig::Playing(rig.view->GetBoardObjectViewById(1)->GetSceneObject(), "burstBackwards"));
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(11).IsNull());

    // The other keeps its old look until every animation has ended, then changes unanimated.
    rig.Frames(35);
    EXPECT_FALSE(rig.view->GetBoardObjectViewById(1).IsNull());
    EXPECT_GT(rig.RunUntilIdle(100), 0);
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(1).IsNull());
    ASSERT_FALSE(rig.view->GetBoardObjectViewById(11).IsNull());
    // Object 11 has already had its animation as the old view's backward burst, so the new view
    // appears without a second one.
    EXPECT_FALSE(SBoardEffectsRig::Playing(rig.view->GetBoardObjectViewById(11)->GetSceneObject(), "burst"));
    // No old view is left behind.
    EXPECT_EQ(2, rig.view->GetBoardObjectViews().GetSize());
}

TEST(TransformBoardObjectsPlaybackstep, OldObjectWithoutAViewStillGetsItsNewViewAndKindsWithoutASoundStaySilent)
{
    SBoardEffectsRig rig({"Tuberky_Transform_Grumpy"});
    GameBoard board("........");
    CVector<TileCoordinates> tiles;
    tiles.PushBack(TileCoordinates(4, 4));
    CVector<SP<GenericSwitcher::ViewFacet>> facets;
    facets.PushBack(FacetOf(board, 8, 0));
    // Old id 99 was never placed on the board, and 21 must still get its view. With 42 in the
    // place where the test above passes 2, only the second of its two sounds is expected.
    rig.Queue(new TransformBoardObjectsPlaybackstep(*rig.timelines, *rig.view, ObjectIds({21}), tiles, facets,
                                                    ObjectIds({99}), 42, *rig.queue));
    EXPECT_FALSE(rig.view->GetBoardObjectViewById(21).IsNull());
    EXPECT_EQ(std::vector<std::string>{"Tuberky_Transform_Grumpy"}, rig.soundManager.played);
    // "burst" is missing from the scene: it ends at the next update.
    EXPECT_GT(rig.RunUntilIdle(10), 0);

    // With empty lists there is nothing to animate, so the step must end inside the call.
    rig.Queue(new TransformBoardObjectsPlaybackstep(
        *rig.timelines, *rig.view, CVector<unsigned int>(), CVector<TileCoordinates>(),
        CVector<SP<GenericSwitcher::ViewFacet>>(), CVector<unsigned int>(), 1, *rig.queue));
    EXPECT_TRUE(rig.Idle());
}

TEST(StealPlaybackStep, CreatureTakesThePiecesPlaceStealsOnceThenIdlesAndKnockOutLoopsKnockedOut)
{
    struct SCase
    {
        const char* what;
        const char* animation;
    } const cases[] = {{"steal row", "rabbit_steal_carrot"}, {"no steal row", ""}};
    for (const SCase& c : cases)
    {
        SBoardEffectsRig rig;
        rig.assets.Define(
            "special_rabbit",
            {{{"rabbit_steal_carrot", 0.3f}, {"idle", 0.2f}, {"knockOut", 0.3f}, {"knockedOut", 0.2f}}, {}});
        rig.Piece(5, 2, 2);
        GameBoard board("........");
        // The case without a steal row passes a default CStringId, which the step takes as a sign
        // to go straight to "idle".
        const CStringId animation = c.animation[0] != 0 ? CStringId(c.animation) : CStringId();
        rig.Queue(new StealPlaybackStep(*rig.timelines, rig.assets, *rig.view, 40, FacetOf(board, 716, 0),
                                        TileCoordinates(2, 2), 5, animation));
        // The step does not hold the queue for the creature: it is idle here although the steal
        // has only just begun.
        EXPECT_TRUE(rig.Idle()) << c.what;
        EXPECT_TRUE(rig.view->GetBoardObjectViewById(5).IsNull()) << c.what;
        const SP<BoardObjectView> creature = rig.view->GetBoardObjectViewById(40);
        ASSERT_FALSE(creature.IsNull()) << c.what;
        CSceneObject* object = creature->GetSceneObject();
        EXPECT_EQ(rig.view->GetPositionFromTile(TileCoordinates(2, 2)).x, rig.At(creature).x) << c.what;
        const bool steals = c.animation[0] != 0;
        // Only one of the two may play, as "idle" has to follow the steal and not run beside it.
        EXPECT_EQ(steals, SBoardEffectsRig::Playing(object, "rabbit_steal_carrot")) << c.what;
        EXPECT_EQ(!steals, SBoardEffectsRig::Playing(object, "idle")) << c.what;
        // Idle loops on long after the steal.
        rig.Frames(100);
        EXPECT_FALSE(SBoardEffectsRig::Playing(object, "rabbit_steal_carrot")) << c.what;
        EXPECT_TRUE(SBoardEffectsRig::Playing(object, "idle")) << c.what;

        // The same pattern again: "knockOut" plays once for 0.3 s and "knockedOut" then repeats.
        // The creature's view stays on the board throughout.
        rig.Queue(new KnockOutStealPlaybackStep(*rig.timelines, *rig.view, 40));
        EXPECT_TRUE(rig.Idle());
        EXPECT_TRUE(SBoardEffectsRig::Playing(object, "knockOut"));
        rig.Frames(100);
        EXPECT_TRUE(SBoardEffectsRig::Playing(object, "knockedOut"));
        EXPECT_FALSE(SBoardEffectsRig::Playing(object, "knockOut"));
        EXPECT_FALSE(rig.view->GetBoardObjectViewById(40).IsNull());
    }
}

TEST(StealPlaybackStep, CreatureWithoutAPictureIsLoggedAndTheStepEnds)
{
    SBoardEffectsRig rig;
    rig.Piece(5, 2, 2);
    LogCapture log;
    rig.Queue(new StealPlaybackStep(*rig.timelines, rig.assets, *rig.view, 40, SP<GenericSwitcher::ViewFacet>(),
                                    TileCoordinates(2, 2), 5, CStringId("rabbit_steal_carrot")));
    // Id 40 never got a view, so this step has nothing to knock out. The exact count of one error
    // also shows that it ends without logging anything itself.
    rig.Queue(new KnockOutStealPlaybackStep(*rig.timelines, *rig.view, 40));
    EXPECT_TRUE(rig.Idle());
    EXPECT_EQ(1, log.ErrorCount());
}
