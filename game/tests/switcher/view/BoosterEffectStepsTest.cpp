/*
 * Runs the playback steps behind booster effects on a simulated board: a fount throwing pieces,
 * matches turning into new objects, chameleons counting, flashing, appearing and cracking eggs,
 * plus the flash helper and the sharing of timelines. Each test puts views on the rig, takes the
 * facets for new objects from a separate model board, queues a step and then checks views, sounds
 * and the frames until idle. Queueing can start a step at once, so many checks run before any
 * frame. The rig counts as idle only when background effects are over too, which can be later than
 * the moment the queue is free for the next step. Timers run twice in a 10 ms frame, while
 * animations and flights advance once.
 */
#include "app/GorvaneSounds.h"
#include "coretest/LogCapture.h"
#include "gametest/BoardEffectsRig.h"
#include "gametest/GameBoard.h"
#include "gametest/MakeVector.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "genericswitcher/model/facet/ViewFacet.h"
#include "genericswitcher/view/playback/Timeline.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "switcher/view/playback/TileEffectFlashHelper.h"
#include "switcher/view/playback/step/AddChameleonBoosterPlaybackStep.h"
#include "switcher/view/playback/step/ChameleonBoosterCrackEggPlaybackStep.h"
#include "switcher/view/playback/step/CreateBoardObjectMatchAndFlyToPlaybackStep.h"
#include "switcher/view/playback/step/CreateBoardObjectMatchPlaybackStep.h"
#include "switcher/view/playback/step/DropItemPlaybackStep.h"
#include "switcher/view/playback/step/FadeChameleonBoosterPlaybackStep.h"
#include "switcher/view/playback/step/FlashChameleonBoosterPlaybackStep.h"
#include "switcher/view/playback/step/SetSpawnedBoardObjectsFromFountPlaybackStep.h"
#include "switcher/view/playback/step/SetTouchModePlaybackStep.h"
#include "switcher/view/playback/step/UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using GenericSwitcher::TileCoordinates;
using GenericSwitcher::ViewFacet;

namespace
{
// Puts an object of the given kind on row 7 of the model board and returns its view facet. The
// lookup is an attempt and may give null. Callers within one test pass different columns, so their
// objects do not share a cell.
SP<ViewFacet> FacetOf(GameBoard& board, unsigned int typeId, unsigned int column)
{
    return GenericSwitcher::FacetUtils::AttemptGetFacetFromFacet<GenericSwitcher::BoardObjectFacet, ViewFacet>(
        board.Put(typeId, column, 7));
}

// Frames until the step has ended; -1 when it has not within the limit.
int FramesUntilIdle(SBoardEffectsRig& rig, int limit) { return rig.RunUntilIdle(limit); }
} // namespace

TEST(SetSpawnedBoardObjectsFromFountPlaybackStep, ThrowsLandTogetherAfter600MsInTheReplacedViewsExactPlaces)
{
    SBoardEffectsRig rig;
    // Defines the looping animation that the new fount is checked for; "landing" below is the one
    // the thrown pieces play on arrival.
    rig.assets.Define("special_fount_spent", {{{"stage1", 0.5f}}, {}});
    rig.assets.Define("item_water", {{{"landing", 0.3f}}, {}});
    GameBoard board("........");
    rig.Piece(1, 3, 3, "special_fount");
    // Targets above and below the fount; one stands a little off its tile and deeper.
    const SP<BoardObjectView> high = rig.Piece(2, 5, 0);
    const SP<BoardObjectView> low = rig.Piece(3, 1, 6);
    // Moves the view away from its tile's centre, so that landing on the tile and landing where
    // the replaced view stood give different results.
    low->GetSceneObject()->GetTransformation().translation.x += 3.25f;
    low->GetSceneObject()->GetTransformation().translation.z = -7.0f;
    // Copied before the step is queued, because view 3 is gone from the board by the time the
    // landing place is compared.
    const Math::CVector3f lowPlace = rig.At(low);
    CVector<TileCoordinates> tiles;
    tiles.PushBack(TileCoordinates(5, 0));
    tiles.PushBack(TileCoordinates(1, 6));
    CVector<SP<ViewFacet>> facets;
    facets.PushBack(FacetOf(board, 6, 0));
    facets.PushBack(FacetOf(board, 6, 1));
    // Replaced ids, new ids, tiles and facets are parallel lists: 20 takes the place of 2 at (5,
    // 0), and 30 the place of 3 at (1, 6). The fount on (3, 3) changes from id 1 to id 11.
    rig.Queue(new SetSpawnedBoardObjectsFromFountPlaybackStep(*rig.timelines, *rig.view, rig.assets, ObjectIds({2, 3}),
                                                              ObjectIds({20, 30}), tiles, facets, TileCoordinates(3, 3),
                                                              1, FacetOf(board, 710, 2), 11));
    // The old fount is off the board; the new one loops "stage1"; both throws start on its tile.
    EXPECT_EQ(nullptr, rig.view->GetBoardObjectViewById(1)->GetSceneObject()->GetParent());
    // The old fount is only detached: id 1 still finds a view, but its scene object has no parent.
    // The replaced pieces 2 and 3, in contrast, can no longer be found once the throws have
    // landed.
    ASSERT_FALSE(rig.view->GetBoardObjectViewById(11).IsNull());
    EXPECT_TRUE(SBoardEffectsRig::Playing(rig.view->GetBoardObjectViewById(11)->GetSceneObject(), "stage1"));
    const SP<BoardObjectView> first = rig.view->GetBoardObjectViewById(20);
    const SP<BoardObjectView> second = rig.view->GetBoardObjectViewById(30);
    ASSERT_FALSE(first.IsNull());
    ASSERT_FALSE(second.IsNull());

    // Half-way both have grown towards 1.66 and are above the straight line (smaller y).
    rig.Frames(30);
    // The shared pointer in high outlives the view's removal from the board, so its scale can
    // serve as the normal size both here and after the landing.
    EXPECT_GT(first->GetSceneObject()->GetTransformation().scale.x,
              1.3f * high->GetSceneObject()->GetTransformation().scale.x);
    EXPECT_FALSE(rig.Idle());
    const int frames = FramesUntilIdle(rig, 100);
    // The flight takes 600 ms, or 60 frames, and 30 have already run, so about 30 remain.
    EXPECT_GE(frames, 29);
    EXPECT_LE(frames, 33);
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(2).IsNull());
    EXPECT_TRUE(rig.view->GetBoardObjectViewById(3).IsNull());
    EXPECT_TRUE(SBoardEffectsRig::Playing(second->GetSceneObject(), "landing"));
    rig.Frames(2);
    // All three coordinates are compared, since the replaced view was moved in x and in depth. The
    // landing animation, which is playing by now, must not shift the piece either.
    EXPECT_FLOAT_EQ(lowPlace.x, rig.At(second).x);
    EXPECT_FLOAT_EQ(lowPlace.y, rig.At(second).y);
    EXPECT_FLOAT_EQ(lowPlace.z, rig.At(second).z);
    // The growth belongs to the flight only: on landing the piece is back at the size of an
    // ordinary one.
    EXPECT_NEAR(high->GetSceneObject()->GetTransformation().scale.x,
                first->GetSceneObject()->GetTransformation().scale.x, 1e-4f);
}

TEST(SetSpawnedBoardObjectsFromFountPlaybackStep, ArcPeaksThirtyBeyondTheHigherEnd)
{
    struct SCase
    {
        Math::CVector2f from;
        Math::CVector2f to;
        Math::CVector3f control;
    } const cases[] = {
        // Upwards (smaller y): beyond the target.
        {{0.0f, 100.0f}, {40.0f, -60.0f}, {20.0f, -90.0f, 5.0f}},
        // Downwards: beyond the fount.
        {{10.0f, -20.0f}, {-30.0f, 80.0f}, {-10.0f, -50.0f, 5.0f}},
    };
    for (const SCase& c : cases)
    {
        // The control point has the middle x, the smaller y less 30, and the given depth. From (0,
        // 100) to (40, -60) that is x = 20 and y = -60 - 30 = -90. From (10, -20) to (-30, 80) it
        // is x = -10 and y = -20 - 30 = -50.
        const Math::CVector3f control =
            SetSpawnedBoardObjectsFromFountPlaybackStep::GetControlPoint(c.from, c.to, 5.0f);
        EXPECT_FLOAT_EQ(c.control.x, control.x);
        EXPECT_FLOAT_EQ(c.control.y, control.y);
        EXPECT_FLOAT_EQ(c.control.z, control.z);
    }
}

TEST(SetSpawnedBoardObjectsFromFountPlaybackStep, NoThrowsOrMissingTargetsEndWithoutWaiting)
{
    SBoardEffectsRig rig;
    rig.assets.Define("special_fount_spent", {{{"stage1", 0.5f}}, {}});
    GameBoard board("........");
    rig.Piece(1, 3, 3, "special_fount");
    rig.Queue(new SetSpawnedBoardObjectsFromFountPlaybackStep(
        *rig.timelines, *rig.view, rig.assets, CVector<unsigned int>(), CVector<unsigned int>(),
        CVector<TileCoordinates>(), CVector<SP<ViewFacet>>(), TileCoordinates(3, 3), 1, FacetOf(board, 710, 0), 11));
    // No frame has run yet, so the step must have replaced the fount and finished while it was
    // being queued.
    EXPECT_TRUE(rig.Idle());
    EXPECT_FALSE(rig.view->GetBoardObjectViewById(11).IsNull());

    // The replaced piece has no view: the thrown one is put on its tile at once.
    LogCapture log;
    // Capturing starts only after the first step, so the single error counted below belongs to the
    // second one.
    CVector<TileCoordinates> tiles;
    tiles.PushBack(TileCoordinates(0, 0));
    CVector<SP<ViewFacet>> facets;
    facets.PushBack(FacetOf(board, 6, 1));
    // The fount made by the first step, id 11, is the old one here, so the two steps depend on
    // their order. Id 77 was never put on the board.
    rig.Queue(new SetSpawnedBoardObjectsFromFountPlaybackStep(*rig.timelines, *rig.view, rig.assets, ObjectIds({77}),
                                                              ObjectIds({20}), tiles, facets, TileCoordinates(3, 3), 11,
                                                              FacetOf(board, 710, 2), 12));
    EXPECT_TRUE(rig.Idle());
    EXPECT_EQ(1, log.ErrorCount());
    EXPECT_FLOAT_EQ(rig.view->GetPositionFromTile(TileCoordinates(0, 0)).x,
                    rig.At(rig.view->GetBoardObjectViewById(20)).x);
}

namespace
{
// Shared setup for both steps that turn a match into a new object. Three pieces with ids 1 to 3
// stand on row 4 in columns 2 to 4, and the object is made on the middle tile (3, 4). The members
// are destroyed in reverse order, so the held views, facets and tiles are released before the
// board and the rig.
struct SHatch
{
    SHatch()
        : rig({"Egg_Hatch_Chick", "Alligator_Crack_01", "Alligator_Crack_02", "Alligator_Crack_03"}), board("........")
    {
        rig.assets.Define("special_egg_cracked", {{{"cracking", 0.3f}}, {}});
        for (unsigned int i = 0; i < 3; ++i)
        {
            pieces.push_back(rig.Piece(1 + i, 2 + i, 4));
            facets.PushBack(FacetOf(board, 1, i));
            tiles.PushBack(TileCoordinates(2 + i, 4));
        }
    }
    // Queues one of the two steps with the same data; the new object gets id 50. Without pieces
    // only the id list is empty, while facets and tiles keep their three entries, so the ids alone
    // tell the step that there is nothing to slide.
    void Start(bool fliesToTarget, unsigned int typeId, bool withPieces = true)
    {
        const CVector<unsigned int> ids = withPieces ? ObjectIds({1, 2, 3}) : CVector<unsigned int>();
        // The facet is of kind 703 whatever typeId is, so the object looks the same in every case
        // and "cracking" can be checked for each. Only the sound depends on typeId.
        const SP<ViewFacet> created = FacetOf(board, 703, 5);
        if (fliesToTarget)
            rig.Queue(new CreateBoardObjectMatchAndFlyToPlaybackStep(
                *rig.view, rig.assets, *rig.timelines, 50, typeId, created, TileCoordinates(3, 4), ids, facets, tiles));
        else
            rig.Queue(new CreateBoardObjectMatchPlaybackStep(*rig.view, rig.assets, *rig.timelines, 50, typeId, created,
                                                             TileCoordinates(3, 4), ids, facets, tiles));
    }
    SBoardEffectsRig rig;
    GameBoard board;
    std::vector<SP<BoardObjectView>> pieces;
    CVector<SP<ViewFacet>> facets;
    CVector<TileCoordinates> tiles;
};
} // namespace

TEST(CreateBoardObjectMatchPlaybackStep, PiecesSlideIn400MsThenTheNewObjectCracksWithTheSoundOfItsKind)
{
    struct SCase
    {
        // The sound depends on the step as well as on the kind: 713 gives Alligator_Crack_01 in
        // the plain step and Alligator_Crack_03 in the fly-to step, and 704 is silent in the plain
        // step only.
        bool fliesToTarget;
        unsigned int typeId;
        const char* sound;
    } const cases[] = {
        {false, 703, "Egg_Hatch_Chick"},    {false, 713, "Alligator_Crack_01"},
        {false, 714, "Alligator_Crack_02"}, {false, 704, ""},
        {true, 704, "Egg_Hatch_Chick"},     {true, 713, "Alligator_Crack_03"},
    };
    for (const SCase& c : cases)
    {
        SHatch h;
        h.Start(c.fliesToTarget, c.typeId);
        const Math::CVector2f target = h.rig.view->GetPositionFromTile(TileCoordinates(3, 4));
        // Half of the 400 ms slide. Neither the object nor its sound may come before the pieces
        // have arrived.
        h.rig.Frames(20);
        EXPECT_TRUE(h.rig.view->GetBoardObjectViewById(50).IsNull()) << c.typeId;
        EXPECT_TRUE(h.rig.soundManager.played.empty());
        // Brings the total to 42 frames, two past the end of the 40-frame slide.
        h.rig.Frames(22);
        ASSERT_FALSE(h.rig.view->GetBoardObjectViewById(50).IsNull()) << c.typeId;
        EXPECT_TRUE(SBoardEffectsRig::Playing(h.rig.view->GetBoardObjectViewById(50)->GetSceneObject(), "cracking"));
        // An empty name stands for a silent case, and the list of played sounds must then be
        // empty. Comparing the whole list also catches a sound played twice.
        EXPECT_EQ(c.sound[0] != 0 ? std::vector<std::string>{c.sound} : std::vector<std::string>(),
                  h.rig.soundManager.played)
            << c.typeId;
        for (const SP<BoardObjectView>& piece : h.pieces)
        {
            // The pieces are reached through the pointers held in the fixture and not by id, so
            // the check does not depend on the board still knowing them.
            EXPECT_NEAR(target.x, h.rig.At(piece).x, 1e-3f);
            // The fly-to kind swallows the pieces; the plain kind leaves them where they came.
            EXPECT_EQ(c.fliesToTarget ? CSceneObject::VISIBILITY_NEVER : CSceneObject::VISIBILITY_INHERIT,
                      piece->GetSceneObject()->GetVisibility());
        }
        // The plain step is over; the fly-to step waits for the cracking (0.3 s).
        EXPECT_EQ(!c.fliesToTarget, h.rig.Idle()) << c.typeId;
        // For the plain step, more than -1 only means that the rig becomes idle within the limit.
        // The fly-to step still has most of its 30 cracking frames ahead, hence more than 20.
        EXPECT_GT(FramesUntilIdle(h.rig, 60), c.fliesToTarget ? 20 : -1);
    }
}

TEST(CreateBoardObjectMatchPlaybackStep, WithoutMatchedPiecesTheObjectIsMadeAtOnce)
{
    for (bool fliesToTarget : {false, true})
    {
        SHatch h;
        h.Start(fliesToTarget, 703, false);
        // Checked before any frame runs: with no slide to wait for, both steps make the object
        // while they are being queued.
        EXPECT_FALSE(h.rig.view->GetBoardObjectViewById(50).IsNull());
        EXPECT_GE(FramesUntilIdle(h.rig, 60), 0);
    }
}

namespace
{
// Two crops raised by a chameleon, with their badges, and the chameleon itself.
struct SChameleon
{
    SChameleon() : rig({"Plus_One", "Egg_Crack_Chick"})
    {
        rig.Piece(1, 0, 0);
        rig.Piece(2, 1, 0);
        rig.Piece(9, 4, 4, "chameleon");
    }
    // The piece must still have a view, as the lookup is not checked for null. A badge with
    // inherited visibility counts as shown.
    bool Badge(unsigned int id) const
    {
        return rig.view->GetBoardObjectViewById(id)->GetBadge()->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
    }
    SBoardEffectsRig rig;
};
} // namespace

TEST(UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep, CountsUpInTwoPassesAndEndsAPassAfterTheLast)
{
    SChameleon c;
    std::vector<std::string> quantities;
    // The four lists are parallel, with one entry for each of the two crops.
    c.rig.Queue(new UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep(
        *c.rig.timelines, *c.rig.view, ObjectIds({1, 2}), ObjectIds({1, 1}), ObjectIds({1, 2}), ObjectIds({3, 3})));
    // The fade goes into the same queue, so the frame count below covers both steps.
    c.rig.Queue(new FadeChameleonBoosterPlaybackStep(*c.rig.timelines, *c.rig.view, 9));
    // The first pass happens during queueing, before any frame, and two crops rising together make
    // one sound.
    EXPECT_EQ(std::vector<std::string>{"Plus_One"}, c.rig.soundManager.played);
    // The timer manager runs twice a frame: a pass of 0.2 s is ten frames.
    c.rig.Frames(1);
    EXPECT_TRUE(c.Badge(1));
    EXPECT_FALSE(c.rig.Idle());
    const int frames = FramesUntilIdle(c.rig, 100);
    // The second pass comes ten frames after the first and the end ten frames after that, 20 in
    // all. One frame has already run, so about 19 remain.
    EXPECT_GE(frames, 18);
    EXPECT_LE(frames, 22);
}

TEST(UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep, NothingToCountEndsAfterOnePassWithoutSound)
{
    SChameleon c;
    c.rig.Queue(new UpdateBonusQuantityDueToChameleonBoosterEffectEventPlaybackStep(
        *c.rig.timelines, *c.rig.view, CVector<unsigned int>(), CVector<unsigned int>(), CVector<unsigned int>(),
        CVector<unsigned int>()));
    EXPECT_TRUE(c.rig.soundManager.played.empty());
    const int frames = FramesUntilIdle(c.rig, 100);
    // One pass of 0.2 s on the timers is ten frames, so an empty list does not end the step at
    // once.
    EXPECT_GE(frames, 9);
    EXPECT_LE(frames, 12);
}

TEST(FlashChameleonBoosterPlaybackStep, LetsTheQueueGoOnAtOnceAndTheFlashStays300Ms)
{
    SChameleon c;
    c.rig.Queue(new FlashChameleonBoosterPlaybackStep(*c.rig.timelines, *c.rig.view, 9, Flash::TimerManager::Get(),
                                                      c.rig.assets));
    // Queued behind the flash to show that it does not block: the touch mode has already changed
    // before any frame runs.
    c.rig.Queue(new SetTouchModePlaybackStep(*c.rig.timelines, *c.rig.view, IBoardView::TOUCH_MODE_BOOSTER_TILE));
    EXPECT_EQ(IBoardView::TOUCH_MODE_BOOSTER_TILE, c.rig.view->GetTouchMode());
    EXPECT_EQ(1, c.rig.assets.CountRequested("chameleon_tile_flash"));
    // The queue has gone on, but the rig is not idle while the flash is still there. Its 0.3 s on
    // the timers are 15 frames, which the bounds below allow for.
    EXPECT_FALSE(c.rig.Idle());
    const int frames = FramesUntilIdle(c.rig, 100);
    EXPECT_GE(frames, 14);
    EXPECT_LE(frames, 17);

    // A chameleon already gone: nothing to flash, and the step still ends.
    c.rig.Queue(new FlashChameleonBoosterPlaybackStep(*c.rig.timelines, *c.rig.view, 99, Flash::TimerManager::Get(),
                                                      c.rig.assets));
    EXPECT_GE(FramesUntilIdle(c.rig, 5), 0);
}

TEST(AddChameleonBoosterPlaybackStep, ChameleonsReplaceTheirPiecesAndTheStepGoesWhenTheirAppearingHasEnded)
{
    SChameleon c;
    // Gives the appearing animation a known length, since the step stays until it has ended.
    c.rig.assets.Define("chameleon", {{{"appearing", 0.3f}}, {}});
    GameBoard board("........");
    CVector<TileCoordinates> tiles;
    tiles.PushBack(TileCoordinates(0, 0));
    tiles.PushBack(TileCoordinates(1, 0));
    CVector<SP<ViewFacet>> facets;
    facets.PushBack(FacetOf(board, 718, 0));
    facets.PushBack(FacetOf(board, 718, 1));
    // The facet lookup may give null, so the setup is checked before the step uses it.
    ASSERT_FALSE(facets[0].IsNull());
    // Chameleon 31 replaces piece 1 on (0, 0), and 32 replaces piece 2 on (1, 0).
    c.rig.Queue(new AddChameleonBoosterPlaybackStep(*c.rig.timelines, *c.rig.view, ObjectIds({1, 2}),
                                                    ObjectIds({31, 32}), tiles, facets));
    // COMPLETE at once: the queue is free while they appear.
    EXPECT_EQ(0, c.rig.queue->GetRunningCount());
    EXPECT_TRUE(c.rig.view->GetBoardObjectViewById(1).IsNull());
    EXPECT_FALSE(c.rig.view->GetBoardObjectViewById(31).IsNull());
    // One is taken off while appearing: it never reports, and the step does not wait for it.
    c.rig.view->RemoveBoardObjectView(32);
    // If the step still waited for the removed chameleon, the limit of 200 would be reached and
    // the result would be -1, below the lower bound. The 0.3 s animation of the other one accounts
    // for about 30 frames.
    const int frames = FramesUntilIdle(c.rig, 200);
    EXPECT_GE(frames, 25);
    EXPECT_LE(frames, 80);

    // Nothing to add: gone at once.
    c.rig.Queue(new AddChameleonBoosterPlaybackStep(*c.rig.timelines, *c.rig.view, CVector<unsigned int>(),
                                                    CVector<unsigned int>(), CVector<TileCoordinates>(),
                                                    CVector<SP<ViewFacet>>()));
    EXPECT_GE(FramesUntilIdle(c.rig, 2), 0);
}

TEST(ChameleonBoosterCrackEggPlaybackStep, EggGivesWayToItsCrackingContent)
{
    SChameleon c;
    c.rig.assets.Define("special_egg_cracked", {{{"cracking", 0.3f}}, {}});
    GameBoard board("........");
    c.rig.Piece(40, 6, 6, "special_egg");
    c.rig.Queue(new ChameleonBoosterCrackEggPlaybackStep(*c.rig.timelines, *c.rig.view, TileCoordinates(6, 6),
                                                         FacetOf(board, 703, 0), 41, FacetOf(board, 702, 1), 40));
    // Idle without a single frame: the egg is swapped for its content during queueing, and the
    // step does not wait for the 0.3 s cracking, which is still playing below. The fly-to match
    // step does wait for it.
    EXPECT_TRUE(c.rig.Idle());
    EXPECT_TRUE(c.rig.view->GetBoardObjectViewById(40).IsNull());
    ASSERT_FALSE(c.rig.view->GetBoardObjectViewById(41).IsNull());
    EXPECT_TRUE(SBoardEffectsRig::Playing(c.rig.view->GetBoardObjectViewById(41)->GetSceneObject(), "cracking"));
    EXPECT_EQ(std::vector<std::string>{"Egg_Crack_Chick"}, c.rig.soundManager.played);
}

TEST(TileEffectFlashHelper, SceneFlashesKeepTheirIndexAndCallBackOnceAfterTheirTime)
{
    SBoardEffectsRig rig;
    // The flash swells on a track of its own.
    rig.assets.Define("match5_matched_tile_flash", {{}, {{"swell", 0.3f}}});
    // Id 2 is left without a piece on purpose, so that the list passed to the helper has a gap in
    // the middle.
    rig.Piece(1, 0, 0);
    rig.Piece(3, 2, 0);
    int calls = 0;
    {
        // The block sets the helper's lifetime, as its destruction is part of what is tested.
        TileEffectFlashHelper flash(*rig.view);
        flash.StartFromSceneFile(
            Flash::TimerManager::Get(), rig.assets, ObjectIds({1, 2, 3}), [&calls]() { ++calls; },
            "match5_matched_tile_flash", 0.3f);
        ASSERT_EQ(2, flash.GetRecords().GetSize());
        // The index is the position in the id list and not among the flashes made. For ids 1, 2, 3
        // with 2 missing, there are two records with indexes 0 and 2.
        EXPECT_EQ(0, flash.GetRecords()[0]->index);
        EXPECT_EQ(2, flash.GetRecords()[1]->index);
        EXPECT_EQ(TileEffectFlashHelper::FLASH_Z,
                  flash.GetRecords()[1]->GetSceneObject()->GetTransformation().translation.z);
        rig.Frames(10);
        // Mid-swell each flash still covers its piece.
        const CTransformation& second = flash.GetRecords()[1]->GetSceneObject()->GetTransformation();
        // The reference reads the live transformation, so this shows that the swelling, on its
        // separate track, has not overwritten the flash's place.
        EXPECT_FLOAT_EQ(rig.view->GetPositionFromTile(TileCoordinates(2, 0)).x, second.translation.x);
        EXPECT_FLOAT_EQ(rig.view->GetPositionFromTile(TileCoordinates(2, 0)).y, second.translation.y);
        rig.Frames(10);
        // The 0.3 s on the timers end at about frame 15, so after 20 frames the callback has come,
        // and only once.
        EXPECT_EQ(1, calls);
        // The flashes stay until the helper goes.
        EXPECT_EQ(rig.view->GetBoardObjectsLayer(), flash.GetRecords()[0]->GetSceneObject()->GetParent());
    }
    // Gone with the helper before its time: the callback never comes.
    {
        // The helper is destroyed at the end of this block, before any frame has run.
        TileEffectFlashHelper flash(*rig.view);
        flash.StartFromSceneFile(
            Flash::TimerManager::Get(), rig.assets, ObjectIds({1}), [&calls]() { ++calls; },
            "match5_matched_tile_flash", 0.3f);
    }
    // Twice the 15 frames the callback would have needed, so a late call would show up in the
    // count.
    rig.Frames(30);
    EXPECT_EQ(1, calls);
    // No object at all: at once, inside the start.
    TileEffectFlashHelper flash(*rig.view);
    // Id 7 has no view, so there is nothing to time. The count goes from 1 to 2 with no frame run
    // in between.
    flash.StartFromSceneFile(
        Flash::TimerManager::Get(), rig.assets, ObjectIds({7}), [&calls]() { ++calls; }, "match5_matched_tile_flash",
        0.3f);
    EXPECT_EQ(2, calls);
}

TEST(TimelineManager, PieceStillFallingWhenALeafTakesItsTimelineEndsItsDropAndTheQueueEmpties)
{
    SBoardEffectsRig rig;
    const SP<BoardObjectView> piece = rig.Piece(1, 4, 0);
    CVector<TileCoordinates> path;
    for (unsigned int row = 1; row <= 5; ++row)
        path.PushBack(TileCoordinates(4, row));
    rig.Queue(new DropItemPlaybackStep(*rig.timelines, *rig.view, 1, TileCoordinates(4, 0), path));
    rig.Frames(5);
    // Makes sure the piece is still falling; otherwise the takeover below would have no running
    // drop to interrupt.
    ASSERT_FALSE(rig.Idle());

    // A leaf flies onto the piece: its own timeline is stored under the piece's id.
    const SP<ManagedSceneObject> leaf = rig.assets.CreateSceneObject(CStringId("match5_leaf"));
    rig.view->GetBoardObjectsLayer()->AddSceneObject(leaf->Get(), -1);
    SP<GenericSwitcher::Timeline> flight(new GenericSwitcher::Timeline(leaf, CStringId("leaf object")));
    GenericSwitcher::TweenTransformationAnimationBuilder tween;
    tween.SetTranslation(Math::CVector3f(0, 0, 25), Math::CVector3f(100, 0, 25)).SetDuration(0.6f);
    // The manager holds one timeline under an id, so this takes the place of the drop's own while
    // the drop step is still waiting. The timeline is handed over empty, and the tween is appended
    // through the same shared pointer afterwards.
    rig.timelines->SetTimeline(1, flight);
    flight->Append(tween.Build());

    // A drop step left waiting for its displaced timeline would keep the queue busy, and the
    // result would be -1 after 100 frames.
    EXPECT_GE(FramesUntilIdle(rig, 100), 0);
    // The piece must stand on the last tile of its path, not where it was when the leaf took over.
    // The path stays in column 4, so y alone tells the two apart.
    EXPECT_NEAR(rig.view->GetPositionFromTile(TileCoordinates(4, 5)).y, rig.At(piece).y, 1e-3f);
}
