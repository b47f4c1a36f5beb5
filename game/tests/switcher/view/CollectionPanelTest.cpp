/*
 * Checks how a collection panel reveals its entries: which get a tick, name, light and stars,
 * after what delay, and what happens when the dialog closes or is freed early. The tests that
 * build the panel directly hand it a scheduler that only records, so delays are compared as
 * numbers and the reveals are run by hand. The dialog tests let real timers fire instead, by
 * stepping a CTimer through the shared Flash::TimerManager. That manager outlives each fixture, so
 * a dialog must be gone and its timers run out before the next test starts.
 */
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "gametest/SceneTree.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/GrellSwitcherCollectibleDescriptionDTO.h"
#include "switcher/view/CollectionPanelViewController.h"
#include "switcher/view/FailGameOverDialogViews.h"
#include "switcher/view/SuccessGameOverDialogViews.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/flash/TimerManager.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <memory>
#include <vector>

namespace
{
// A collection dialog's scene made in code: "CollectionPanel" with five entries, each with its
// picture, tick (with "tickobject" and "light_ray"), name and five star markers. The handle
// deletes the whole tree.
class CollectionTree : public SceneTree
{
public:
    CollectionTree()
    {
        CSceneObject* panel = Add(Get(), "CollectionPanel");
        char name[32];
        for (int i = 1; i <= 5; ++i)
        {
            std::snprintf(name, sizeof(name), "CollectionEntry%d", i);
            CSceneObject* entry = Add(panel, name);
            Add(entry, "animal");
            Add(entry, "animalText");
            CSceneObject* tick = Add(entry, "tick");
            Add(tick, "tickobject");
            Add(tick, "light_ray");
            for (int k = 1; k <= 5; ++k)
            {
                std::snprintf(name, sizeof(name), "star%d", k);
                Add(entry, name);
            }
        }
    }
};

// Ids run from 1 to 5 in list order, so entry i of the tree belongs to the animal with id i.
CVector<SP<GrellSwitcherCollectibleDescriptionDTO>> FiveAnimals()
{
    CVector<SP<GrellSwitcherCollectibleDescriptionDTO>> animals;
    const char* names[] = {"cow", "pig", "hen", "goat", "duck"};
    for (unsigned int id = 1; id <= 5; ++id)
        animals.PushBack(
            SP<GrellSwitcherCollectibleDescriptionDTO>(new GrellSwitcherCollectibleDescriptionDTO(id, names[id - 1])));
    return animals;
}

CVector<unsigned int> Ids(const std::vector<unsigned int>& ids)
{
    CVector<unsigned int> out;
    for (unsigned int id : ids)
        out.PushBack(id);
    return out;
}

// Reads only the object's own flag, not its parents', so "light_ray" is judged apart from the
// "tick" above it. A missing object counts as not shown.
bool Shown(CSceneObject* entry, const char* name)
{
    const CSceneObject* object = entry->Find(CStringId(name));
    return object != nullptr && object->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
}

class CollectionPanel : public ::testing::Test
{
protected:
    CollectionPanel() : parent(nullptr, -1, 0)
    {
        // Registered as unmanaged because the dispatcher is a member of this fixture, which keeps
        // ownership of it.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    }
    ~CollectionPanel() override
    {
        // The dialog goes first, while the locator, parent and scene it was built with still
        // exist.
        dialog.reset();
        // Timers of a dialog under test must never outlive it.
        Frames(6.0f);
    }
    // Searches whatever tree `scene` holds now, so it follows the fresh tree that each case puts
    // there.
    CSceneObject* Entry(int i) const
    {
        char name[32];
        std::snprintf(name, sizeof(name), "CollectionEntry%d", i);
        return scene->Get()->Find(CStringId(name));
    }
    // The reveals are only recorded; the test runs them.
    DelayedExecutionScheduler Recorder()
    {
        // Delay and action are stored at the same index, in the order of the calls. The lambda
        // captures the fixture, so it must not be used after it.
        return [this](float seconds, std::function<void()> action)
        {
            delays.push_back(seconds);
            actions.push_back(std::move(action));
        };
    }
    void Frames(float seconds)
    {
        // The small tolerance keeps float rounding from adding a frame: 0.1 s gives three steps,
        // and 0 s gives none, so no timer is updated at all.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 30.0f)
        {
            // The clock moves before the manager reads it, so a timer due in this step fires in
            // this step.
            timer.Advance(1.0f / 30.0f);
            Flash::TimerManager::Get().Update(timer);
        }
    }

    Robotlegs::ServiceLocator locator;
    Flash::EventDispatcher dispatcher;
    CSceneObject parent;
    CTimer timer;
    SP<ManagedSceneObject> scene{new CollectionTree()};
    std::unique_ptr<BaseGameOverDialogView> dialog;
    std::vector<float> delays;
    std::vector<std::function<void()>> actions;
};
} // namespace

TEST_F(CollectionPanel, WonCollectiblesAreRevealedASecondApartAndOwnedOnesAtOnce)
{
    const struct
    {
        const char* what;
        std::vector<unsigned int> owned;
        // The reward counts from the start of the collection, owned entries included. With 1 and 2
        // owned and a reward of 3, only entry 3 is new: it alone gets the light, and entries 4 and
        // 5 stay silhouettes.
        unsigned int rewarded;
        // Each newly won entry pushes the later ones back by one second. In the first case entries
        // 1 to 3 have none before them and wait 0 s, while 4 and 5 follow entry 3 and wait 1 s.
        std::vector<float> delays;
        std::vector<bool> lights;
        std::vector<bool> ticks;
    } cases[] = {
        {"two owned, three won",
         {1, 2},
         3,
         {0, 0, 0, 1, 1},
         {false, false, true, false, false},
         {true, true, true, false, false}},
        {"five won, none owned",
         {},
         5,
         {0, 1, 2, 3, 4},
         {true, true, true, true, true},
         {true, true, true, true, true}},
        {"nothing won",
         {4},
         0,
         {0, 0, 0, 0, 0},
         {false, false, false, false, false},
         {false, false, false, true, false}},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        // A fresh tree, because the reveals of the case before changed its visibilities. The old
        // actions are dropped too, since they were made for a panel that no longer exists.
        scene = SP<ManagedSceneObject>(new CollectionTree());
        delays.clear();
        actions.clear();
        CollectionPanelViewController panel(locator, *scene->Get()->Find(CStringId("CollectionPanel")), FiveAnimals(),
                                            Ids(c.owned), c.rewarded, Recorder());
        ASSERT_EQ(5, panel.GetEntries().GetSize());
        // The panel schedules from its constructor, one reveal per entry in entry order, even for
        // entries that stay silhouettes.
        EXPECT_EQ(c.delays, delays);
        // Before the reveals every entry is a silhouette without tick, name or light.
        for (int i = 1; i <= 5; ++i)
        {
            EXPECT_FALSE(Shown(Entry(i), "tick")) << i;
            EXPECT_FALSE(Shown(Entry(i), "animalText")) << i;
            EXPECT_FALSE(Shown(Entry(i), "light_ray")) << i;
        }
        for (const std::function<void()>& action : actions)
            action();
        for (int i = 1; i <= 5; ++i)
        {
            // True for entries owned before as well as for new ones; only the light tells the two
            // apart.
            const bool won = c.ticks[static_cast<size_t>(i - 1)];
            EXPECT_EQ(won, Shown(Entry(i), "tick")) << i;
            EXPECT_EQ(won, Shown(Entry(i), "animalText")) << i;
            EXPECT_EQ(c.lights[static_cast<size_t>(i - 1)], Shown(Entry(i), "light_ray")) << i;
            // Entry i has i star markers, shown while it is not owned.
            for (int k = 1; k <= 5; ++k)
            {
                char star[8];
                std::snprintf(star, sizeof(star), "star%d", k);
                // Markers above the entry's own number are not checked: for entry 2 only star1 and
                // star2 are.
                if (k <= i)
                {
                    EXPECT_EQ(!won, Shown(Entry(i), star)) << i << " " << k;
                }
            }
        }
    }
}

TEST_F(CollectionPanel, OnlyTheFirstRewardedCountOfTheCollectionWereWon)
{
    CollectionPanelViewController panel(locator, *scene->Get()->Find(CStringId("CollectionPanel")), FiveAnimals(),
                                        Ids({}), 2, Recorder());
    // Id 6 lies past the five animals and must be refused as well.
    for (unsigned int id = 1; id <= 6; ++id)
        EXPECT_EQ(id <= 2, panel.WasRewardedCollectible(id)) << id;
}

TEST_F(CollectionPanel, TheWonDialogRevealsOverFourSecondsUnlessClosedOrFreedFirst)
{
    const struct
    {
        const char* what;
        float before;
        int closeHow; // 0 stays open, 1 closed, 2 freed
        // Reveals fall at 0, 1, 2, 3 and 4 s, so 2.1 s shows three and 1.1 s shows two. With no
        // frame run, even the reveal without delay has not happened. The extra tenths keep the
        // checks off the exact moment of a reveal.
        int revealed;
    } cases[] = {
        {"open", 4.2f, 0, 5},
        {"after two seconds", 2.1f, 0, 3},
        {"closed at once", 0.0f, 1, 0},
        {"closed after a second", 1.1f, 1, 2},
        {"freed after a second", 1.1f, 2, 2},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.what);
        scene = SP<ManagedSceneObject>(new CollectionTree());
        // The raw pointer is only for looking; `dialog` owns the view, so `won` is dead once that
        // is reset.
        SuccessCollectionGameOverDialogView* won =
            new SuccessCollectionGameOverDialogView(locator, scene, &parent, 100, 7, 5, FiveAnimals(), Ids({}));
        dialog.reset(won);
        ASSERT_NE(nullptr, won->GetCollectionPanel());
        Frames(c.before);
        int revealed = 0;
        auto count = [&revealed, won]()
        {
            // Starts again from zero, as the closed cases count twice.
            revealed = 0;
            for (const SP<CollectionPanelEntryViewController>& entry : won->GetCollectionPanel()->GetEntries())
                revealed += entry->IsRevealed() ? 1 : 0;
        };
        count();
        EXPECT_EQ(c.revealed, revealed);
        if (c.closeHow == 1)
        {
            won->CloseAtOnce();
            EXPECT_EQ(0, won->GetPendingDelayedExecutionCount());
            // Longer than the whole sequence, so a reveal that survived the closing would raise
            // the second count.
            Frames(5.0f);
            count();
            EXPECT_EQ(c.revealed, revealed);
        }
        // Nothing can be counted on a freed dialog. The frames run so that a timer still bound to
        // it would fire here, inside this case.
        if (c.closeHow == 2)
        {
            dialog.reset();
            Frames(5.0f);
        }
        dialog.reset();
    }
}

TEST_F(CollectionPanel, TheFailedDialogShowsOnlyWhatWasOwnedBefore)
{
    scene = SP<ManagedSceneObject>(new CollectionTree());
    FailedCollectionGameOverDialogView* failed =
        new FailedCollectionGameOverDialogView(locator, scene, &parent, 7, nullptr, FiveAnimals(), Ids({3}));
    dialog.reset(failed);
    ASSERT_NE(nullptr, failed->GetCollectionPanel());
    // Three frames are enough, since entries wait only behind newly won ones and nothing is won
    // here.
    Frames(0.1f);
    for (int i = 1; i <= 5; ++i)
        EXPECT_EQ(i == 3, Shown(Entry(i), "tick")) << i;
}
