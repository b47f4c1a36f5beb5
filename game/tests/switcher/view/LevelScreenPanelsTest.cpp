/*
 * Checks what the level screen's info panels, booster button and item requirement list show for
 * given numbers. A test builds a bare tree of named scene objects, hands its root to a view, feeds
 * in counts, growth or moves, then reads the result from the view's getters and from the
 * visibility of the named objects. The names are the link between tree and view, so they must
 * match exactly, and the tree must be built before the view and outlive it. Most tests need no
 * files or core systems; the one on the sparkle loads real resources and has its own teardown
 * order. One further test covers the piecewise linear map by itself.
 */
#include "app/CoreSystems.h"
#include "core/io/CMultiPathFileLocator.h"
#include "core/math/CTransformation.h"
#include "core/particles/CEffects.h"
#include "core/particles/CEffectsLoader.h"
#include "core/particles/CParticleEffect.h"
#include "core/particles/CParticleEffects.h"
#include "core/particles/CParticleEffectsLoader.h"
#include "core/particles/CParticleSystem.h"
#include "core/platform/CFileFolders.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "gametest/MakeVector.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "switcher/model/GrellSwitcherBoosterDTO.h"
#include "switcher/view/BoosterViewController.h"
#include "switcher/view/BossInfoSubPanelView.h"
#include "switcher/view/ClassicInfoSubPanelView.h"
#include "switcher/view/ItemRequirementsView.h"
#include "wexmoorcommon/utils/PiecewiseLinearMap.h"

#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

namespace
{
// An info panel as its scene file has it, without pictures or texts.
struct SPanel
{
    // Slots and stars are numbered from 1 in their names, while the views' getters count slots
    // from 0. The three parts of a slot hang under the slot itself; everything else hangs directly
    // under the root.
    SPanel() : root(nullptr, -1, 0)
    {
        // One buffer serves all the names. The longest built here, "InactiveGrowthStar1", takes 20
        // characters with its terminator; snprintf would silently cut a name that outgrew the
        // buffer.
        char name[32];
        for (int i = 1; i <= 4; ++i)
        {
            std::snprintf(name, sizeof(name), "ItemTarget%d", i);
            CSceneObject* slot = Add(&root, name);
            for (const char* part : {"ItemTargetBase%d", "ItemTargetText%d", "ItemTargetTick%d"})
            {
                std::snprintf(name, sizeof(name), part, i);
                Add(slot, name);
            }
        }
        for (int i = 1; i <= 3; ++i)
        {
            std::snprintf(name, sizeof(name), "ActiveGrowthStar%d", i);
            Add(&root, name);
            std::snprintf(name, sizeof(name), "InactiveGrowthStar%d", i);
            Add(&root, name);
        }
        for (const char* part : {"Turns", "GrowthFill", "SkulverBase", "health_percent"})
            Add(&root, part);
    }
    // Runs before the members are destroyed, so the root is still alive while its children are
    // deleted.
    ~SPanel()
    {
        // Last made, first gone: the children leave their parents as they go.
        for (auto made = children.rbegin(); made != children.rend(); ++made)
            delete *made;
    }
    // The panel keeps ownership: the returned pointer is for naming parents or for lookups and
    // must not be deleted by the caller.
    CSceneObject* Add(CSceneObject* parent, const char* name)
    {
        CSceneObject* child = new CSceneObject(parent, -1, 0);
        child->SetName(CStringId(name));
        children.push_back(child);
        return child;
    }
    // An absent object counts as not shown, so a misspelt name also gives false. Only a true
    // result proves that the name is in the tree.
    bool Shown(const char* name)
    {
        CSceneObject* object = root.Find(CStringId(name));
        return object != nullptr && object->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
    }
    static SP<GenericSwitcher::ItemTarget> Target(int type, unsigned int amount)
    {
        return SP<GenericSwitcher::ItemTarget>(new GenericSwitcher::ItemTarget(type, amount));
    }

    // Left empty by most tests, so the views have to work without any registered core systems.
    Robotlegs::ServiceLocator locator;
    CSceneObject root;
    std::vector<CSceneObject*> children;
};

// Growth needed for the first, second and third star in the classic panel tests.
CVector<unsigned int> StarThresholds() { return MakeVector<unsigned int>({30, 60, 90}); }
} // namespace

// A target of amount 0 is skipped rather than leaving a gap: type 2 moves up to view index 0 and
// object "ItemTarget1", type 3 to index 1 and "ItemTarget2".
TEST(InfoPanel, TargetsOfNoAmountTakeNoSlotAndTheOthersCountFromNothing)
{
    SPanel panel;
    ClassicInfoSubPanelView view(panel.locator, &panel.root, StarThresholds());
    CVector<SP<GenericSwitcher::ItemTarget>> targets;
    targets.PushBack(SPanel::Target(1, 0));
    targets.PushBack(SPanel::Target(2, 12));
    targets.PushBack(SPanel::Target(3, 7));
    view.SetItemTargets(targets);

    ASSERT_EQ(2, view.GetItemTargetViews().GetSize());
    EXPECT_EQ(2u, view.GetItemTargetViews()[0].itemTypeId);
    EXPECT_TRUE(panel.Shown("ItemTarget1"));
    EXPECT_TRUE(panel.Shown("ItemTarget2"));
    EXPECT_FALSE(panel.Shown("ItemTarget3"));
    EXPECT_FALSE(panel.Shown("ItemTarget4"));
    EXPECT_STREQ("0 / 12", view.GetPrintedText(0));
    EXPECT_STREQ("0 / 7", view.GetPrintedText(1));
}

// The second argument is added to the count, while the third is the new growth rate as a whole,
// which is why the last call leaves it at 25 and not at 55.
TEST(InfoPanel, TargetReachedColoursAndTicksOnceThenOnlyReprints)
{
    SPanel panel;
    ClassicInfoSubPanelView view(panel.locator, &panel.root, StarThresholds());
    CVector<SP<GenericSwitcher::ItemTarget>> targets;
    targets.PushBack(SPanel::Target(2, 12));
    view.SetItemTargets(targets);

    // 11 of 12 is one short, so the tick must still be hidden.
    view.IncreaseProgress(2, 11, 10);
    EXPECT_FALSE(view.GetItemTargetViews()[0].reached);
    EXPECT_FALSE(panel.Shown("ItemTargetTick1"));
    view.IncreaseProgress(2, 2, 20);
    // 11 + 2 = 13: the printed count is not capped at the amount needed.
    EXPECT_STREQ("13 / 12", view.GetPrintedText(0));
    EXPECT_TRUE(view.GetItemTargetViews()[0].reached);
    EXPECT_TRUE(panel.Shown("ItemTargetTick1"));
    // A type no slot shows changes no count, but the growth still follows.
    view.IncreaseProgress(9, 5, 25);
    EXPECT_STREQ("13 / 12", view.GetPrintedText(0));
    EXPECT_EQ(25u, view.GetGrowthRate());
}

TEST(InfoPanel, ClassicBarFollowsTheThresholdsAndLightsEachStarOnce)
{
    SPanel panel;
    ClassicInfoSubPanelView view(panel.locator, &panel.root, StarThresholds());
    view.SetGrowthRate(0);
    EXPECT_FLOAT_EQ(0.40f, view.GetGrowthBarFraction());
    view.SetGrowthRate(45);
    // 45 lies halfway between the thresholds 30 and 60, whose bar positions are 0.55 and 0.65,
    // hence 0.60.
    EXPECT_NEAR(0.60f, view.GetGrowthBarFraction(), 1e-5f);
    EXPECT_TRUE(view.IsStarActive(1));
    EXPECT_FALSE(view.IsStarActive(2));
    EXPECT_FALSE(panel.Shown("InactiveGrowthStar1"));
    EXPECT_EQ(1, view.GetStarSoundsPlayed());
    // The shown growth never falls.
    view.SetGrowthRate(40);
    EXPECT_EQ(45u, view.GetGrowthRate());
    // Higher than 45 but still below 60, so no new star and no new sound.
    view.SetGrowthRate(55);
    EXPECT_EQ(1, view.GetStarSoundsPlayed());
    // Passes 60 and 90 in one step: two stars light in the same update and the sounds go from 1 to
    // 3.
    view.SetGrowthRate(90);
    EXPECT_TRUE(view.IsStarActive(3));
    EXPECT_EQ(3, view.GetStarSoundsPlayed());
    EXPECT_NEAR(0.78f, view.GetGrowthBarFraction(), 1e-5f);
}

TEST(InfoPanel, BossBarShowsTheHealthLeftAndTheBossChangesOncePerUpdate)
{
    SPanel panel;
    BossInfoSubPanelView view(panel.locator, &panel.root);
    view.SetGrowthRate(30);
    // With no item targets set, health is simply 100 minus the growth: 100 - 30 = 70.
    EXPECT_EQ(70, view.GetHealth());
    // The bar stands at 0.40 when no health is left, as checked below; 70 percent at 0.0045 each
    // adds 0.315, giving 0.715.
    EXPECT_NEAR(0.715f, view.GetGrowthBarFraction(), 1e-5f);
    EXPECT_STREQ("70%", view.GetPrintedHealth());
    const std::vector<CStringId> played(view.GetPlayedAnimations().begin(), view.GetPlayedAnimations().end());
    EXPECT_EQ(std::vector<CStringId>({CStringId("bossA"), CStringId("bossAB"), CStringId("bossB")}), played);

    SPanel other;
    BossInfoSubPanelView jump(other.locator, &other.root);
    jump.SetGrowthRate(20);
    // A leap of 60 in one update still brings a single change, so the list ends at bossB although
    // only 20 percent of the health is left.
    jump.SetGrowthRate(80);
    EXPECT_EQ(20, jump.GetHealth());
    const std::vector<CStringId> jumped(jump.GetPlayedAnimations().begin(), jump.GetPlayedAnimations().end());
    EXPECT_EQ(std::vector<CStringId>({CStringId("bossA"), CStringId("bossAB"), CStringId("bossB")}), jumped);
    // Beyond 100 the boss has no health left, never less.
    jump.SetGrowthRate(130);
    EXPECT_EQ(0, jump.GetHealth());
    EXPECT_NEAR(0.40f, jump.GetGrowthBarFraction(), 1e-5f);
}

TEST(InfoPanel, BossHealthIsTheShareOfItsCountersStillToFill)
{
    // Each counter fills up to its amount; the boss falls when all are full and the growth rate
    // is past 99, as the rules have it.
    struct SCase
    {
        const char* name;
        std::vector<unsigned int> amounts;
        std::vector<unsigned int> counts;
        unsigned int growthRate;
        int health;
    };
    // Health comes from the counters, each capped at its own amount. In the second case 30 counts
    // as 10, so 10 + 5 = 15 of 20 are filled and 25 percent is left, whatever the growth of 175
    // says. In the fourth, 97 of 97 are filled, but a growth of 99 holds the last percent back; in
    // the fifth, 100 lets it go.
    const SCase cases[] = {
        {"half of each", {10, 10}, {5, 5}, 50, 50},
        {"one counter past its amount, the other short", {10, 10}, {30, 5}, 175, 25},
        {"both full", {10, 10}, {10, 12}, 110, 0},
        {"full at a growth of 99 for a total of 97", {50, 47}, {50, 47}, 99, 1},
        {"full and one piece more", {50, 47}, {50, 48}, 100, 0},
    };
    // Each case gets its own panel and view, so no counts or growth carry over. Amounts and counts
    // must have the same length and hold at least one entry, as the last count is read with
    // back().
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        SPanel panel;
        BossInfoSubPanelView view(panel.locator, &panel.root);
        CVector<SP<GenericSwitcher::ItemTarget>> targets;
        // Item types are the index plus 1, and the progress calls below use the same numbering.
        for (size_t i = 0; i < c.amounts.size(); ++i)
            targets.PushBack(SPanel::Target(static_cast<int>(i) + 1, c.amounts[i]));
        view.SetItemTargets(targets);
        // All counters but the last are filled with a growth of 0; the last call brings the real
        // growth rate, so it arrives when every count is in place.
        for (size_t i = 0; i + 1 < c.counts.size(); ++i)
            view.IncreaseProgress(static_cast<unsigned int>(i) + 1, c.counts[i], 0);
        view.IncreaseProgress(static_cast<unsigned int>(c.counts.size()), c.counts.back(), c.growthRate);
        EXPECT_EQ(c.health, view.GetHealth());
        EXPECT_STREQ((std::to_string(c.health) + "%").c_str(), view.GetPrintedHealth());
    }
}

// The moves hint is the shipped sparkle at half its size, still at its place above the count.
TEST(InfoPanel, MovesHintIsTheSparkleAtHalfSizeAboveTheCount)
{
    // The bundle directory is static state shared by the whole process, not part of the locator,
    // so the end of the test sets it back to null.
    CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
    CMultiPathFileLocator locator;
    locator.AddPath((std::string(GRELL_RES_DIR) + "/").c_str());
    // The system goes before the descriptions its effects point into.
    std::unique_ptr<CParticleSystem> system(new CParticleSystem(64));
    CParticleEffects particles(nullptr, system.get(), &locator);
    ASSERT_TRUE(CParticleEffectsLoader::Load(particles, "res/particles/particles.xml"));
    CEffects effects(CStringId("High"), nullptr, &particles, nullptr);
    ASSERT_TRUE(CEffectsLoader::Load(effects, "res/effects.xml"));
    CoreSystems::SSystems given;
    given.effects = &effects;
    CoreSystems systems(given);
    {
        // The inner scope makes the view and its panel go away before the particle system is reset
        // below.
        SPanel panel;
        // Must come before the view is made, since the view gets its core systems through this
        // locator. The registration is unmanaged: the object lives on this test's stack.
        panel.locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&systems);
        ClassicInfoSubPanelView view(panel.locator, &panel.root, StarThresholds());
        view.SetNumberOfMovesLeft(5);
        CSceneObject* turns = panel.root.Find(CStringId("Turns"));
        int hints = 0;
        for (int i = 0; i < system->GetNumSlots(); ++i)
        {
            // A slot may hold no effect, and others may hang elsewhere; only effects placed
            // directly under the moves count are examined.
            CParticleEffect* effect = system->GetSlot(i).effect;
            if (effect == nullptr || effect->GetSceneObject()->GetParent() != turns)
                continue;
            ++hints;
            const CTransformation& placed = effect->GetSceneObject()->GetTransformation();
            EXPECT_FLOAT_EQ(0.5f, placed.scale.x);
            EXPECT_FLOAT_EQ(0.5f, placed.scale.y);
            // Where the particles are born, in the count's space.
            const Math::CVector2f born = effect->IsWorldSpace() ? effect->GetEmitter().position : Math::CVector2f();
            // The scale also shrinks the emitter's own offset, so the translation has to make up
            // for it. If particles were born at y = -50, half size would bring that to -25, and a
            // translation of -25 would be needed to stay at -50.
            EXPECT_FLOAT_EQ(0.0f, placed.translation.x + placed.scale.x * born.x);
            EXPECT_FLOAT_EQ(-50.0f, placed.translation.y + placed.scale.y * born.y);
        }
        // Also keeps the checks in the loop from passing just because no effect was found.
        EXPECT_EQ(1, hints);
    }
    // Done by hand because the system is declared before the descriptions and would otherwise be
    // destroyed after them.
    system.reset();
    CFileFolders::SetBundleDirectory(nullptr);
}

TEST(InfoPanel, MovesHintStartsAtFiveKeepsRunningAndStopsAboveFive)
{
    SPanel panel;
    ClassicInfoSubPanelView view(panel.locator, &panel.root, StarThresholds());
    // Both values are above five, including the one right next to the limit.
    for (unsigned int moves : {7u, 6u})
    {
        view.SetNumberOfMovesLeft(moves);
        EXPECT_FALSE(view.IsMovesHintShown()) << moves;
    }
    view.SetNumberOfMovesLeft(5);
    view.SetNumberOfMovesLeft(4);
    EXPECT_TRUE(view.IsMovesHintShown());
    // The step from 5 to 4 must not restart the hint, so one start covers both updates.
    EXPECT_EQ(1, view.GetMovesHintStarts());
    EXPECT_STREQ("4", view.GetPrintedMoves());
    view.SetNumberOfMovesLeft(8);
    EXPECT_FALSE(view.IsMovesHintShown());
    // Three digits at most.
    view.SetNumberOfMovesLeft(1234);
    // The text is cut after its third digit, not rounded or capped at 999.
    EXPECT_STREQ("123", view.GetPrintedMoves());
}

TEST(PiecewiseLinearMap, ExtendsTheFirstAndLastSegmentsBeyondTheRange)
{
    const WexmoorCommon::SMapPoint table[4] = {{0.0f, 0.40f}, {30.0f, 0.55f}, {60.0f, 0.65f}, {90.0f, 0.78f}};
    // The three pointers are the first, second and last points. The last one is included: without
    // it, the line from 30 to 60 would carry on to 0.75 at 90 instead of 0.78.
    const WexmoorCommon::PiecewiseLinearMap map(table, table + 1, table + 3);
    EXPECT_NEAR(0.40f, map.Map(0.0f), 1e-5f);
    EXPECT_NEAR(0.55f, map.Map(30.0f), 1e-5f);
    EXPECT_NEAR(0.78f, map.Map(90.0f), 1e-5f);
    // The last segment rises 0.13 over 30, so 10 beyond its end adds 0.13 / 3, about 0.043, giving
    // roughly 0.823.
    EXPECT_NEAR(0.78f + 0.13f / 3.0f, map.Map(100.0f), 1e-5f);
}

namespace
{
// A booster button on a bare scene object with the four named children the controller works on. It
// starts with an empty booster; tests hand it real ones through Update.
struct SBoosterButton
{
    SBoosterButton() : object(nullptr, -1, 0)
    {
        for (const char* name : {"Quantity", "QuantityBackground", "TimerMask", "BoosterButtonMesh"})
        {
            CSceneObject* child = new CSceneObject(&object, -1, 0);
            child->SetName(CStringId(name));
            children.push_back(std::unique_ptr<CSceneObject>(child));
        }
        // Made in the body and not in the initialiser list, so that the named children already
        // hang under the object.
        button = std::make_unique<BoosterViewController>(object, 5, "shovel", SP<GenericSwitcher::SwitcherBooster>(),
                                                         nullptr, resources);
    }
    // Only amount, refill and lock vary between tests. The amount is 64 bits wide so that values
    // beyond 32 bits reach the button whole, and the refill is in percent. The leading 5 is the
    // same number the button is built with.
    static SP<GenericSwitcher::SwitcherBooster> Booster(unsigned long long amount, unsigned int refill, bool locked)
    {
        const GrellSwitcherBoosterDTO dto(5, amount, true, CVector<CString>(), false, "Shovel", 5010, 5011, refill, 0,
                                          false, locked);
        return SP<GenericSwitcher::SwitcherBooster>(
            new GrellSwitcherBooster(dto, GenericSwitcher::SwitcherBooster::EffectMapping()));
    }
    // Unlike the panel's version this does not allow for an unknown name: it must be one of the
    // four children above.
    bool Shown(const char* name)
    {
        return object.Find(CStringId(name))->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
    }

    CSceneObject object;
    std::vector<std::unique_ptr<CSceneObject>> children;
    CSceneResources resources;
    // Declared last so that it is destroyed first, while the object, children and resources it was
    // built on still exist.
    std::unique_ptr<BoosterViewController> button;
};
} // namespace

TEST(BoosterButton, QuantityIsCutToThreeDigitsOfItsWholeAmount)
{
    SBoosterButton slot;
    // With an empty booster the button hides its quantity from the start and sets no picture until
    // the first real update.
    EXPECT_FALSE(slot.Shown("Quantity"));
    EXPECT_FALSE(slot.button->IsPictureSet());
    slot.button->Update(SBoosterButton::Booster(1234, 100, false));
    EXPECT_TRUE(slot.button->IsPictureSet());
    EXPECT_STREQ("123", slot.button->GetQuantityText());
    EXPECT_STREQ("green_circle", slot.button->GetQuantityBackground());
    EXPECT_FALSE(slot.Shown("TimerMask"));
    // Beyond 32 bits the amount is still read whole.
    slot.button->Update(SBoosterButton::Booster(5000000000ull, 100, false));
    // Cut down to 32 bits, 5000000000 would become 705032704 and show "705"; "500" proves the full
    // value was used.
    EXPECT_STREQ("500", slot.button->GetQuantityText());
}

TEST(BoosterButton, NoneLeftShowsRedAndTheRefillClockLockedShowsNoQuantity)
{
    SBoosterButton slot;
    slot.button->Update(SBoosterButton::Booster(0, 25, false));
    EXPECT_STREQ("0", slot.button->GetQuantityText());
    EXPECT_STREQ("red_circle", slot.button->GetQuantityBackground());
    EXPECT_TRUE(slot.Shown("TimerMask"));
    // The mask covers what is still to be refilled: 25 percent done leaves 0.75.
    EXPECT_FLOAT_EQ(0.75f, slot.button->GetTimerProgress());

    // Same amount and refill as before, so the lock alone accounts for what disappears.
    slot.button->Update(SBoosterButton::Booster(0, 25, true));
    EXPECT_FALSE(slot.Shown("Quantity"));
    EXPECT_FALSE(slot.Shown("QuantityBackground"));
    EXPECT_FALSE(slot.Shown("TimerMask"));

    // An empty pointer is valid input and leaves the quantity hidden.
    slot.button->Update(SP<GenericSwitcher::SwitcherBooster>());
    EXPECT_FALSE(slot.Shown("Quantity"));
}

TEST(ItemRequirements, ThreeTargetsFillThreeSlotsAndHideTheFourth)
{
    SPanel panel;
    char name[32];
    for (int i = 0; i < 4; ++i)
    {
        // These names count from 0, unlike the panel's own slots. Each is used as a format string,
        // so it may hold just the one %d and no other percent sign.
        for (const char* part : {"tuberkin_placeholder_%d", "checkbox_base_%d", "checkbox_success_%d", "999/999#58_%d"})
        {
            std::snprintf(name, sizeof(name), part, i);
            panel.Add(&panel.root, name);
        }
    }
    CVector<SP<GenericSwitcher::ItemTargetProgress>> progresses;
    // Together with the counts below this covers a target short of its amount (3 of 12), exactly
    // met (7 of 7) and exceeded (6 of 5).
    const unsigned int amounts[3] = {12, 7, 5};
    const int done[3] = {3, 7, 6};
    for (int i = 0; i < 3; ++i)
    {
        SP<GenericSwitcher::ItemTargetProgress> progress(
            new GenericSwitcher::ItemTargetProgress(SPanel::Target(i + 1, amounts[i])));
        progress->IncreaseProgressAmount(done[i]);
        progresses.PushBack(progress);
    }
    ItemRequirementsView view(panel.locator, &panel.root);
    view.SetItemRequirements(progresses);
    // The count is printed uncapped, as "6/5" shows, and reaching the amount exactly is already a
    // success. The unused fourth slot reports empty strings, so both lists keep four entries.
    EXPECT_EQ(std::vector<std::string>({"3/12", "7/7", "6/5", ""}), view.GetTexts());
    EXPECT_EQ(std::vector<std::string>({"checkbox_fail", "checkbox_success", "checkbox_success", ""}),
              view.GetCheckBoxes());
    for (const char* hidden : {"checkbox_base_3", "checkbox_success_3", "999/999#58_3"})
        EXPECT_FALSE(panel.Shown(hidden)) << hidden;
    // The last slot in use stays visible, so hiding begins exactly after the third target.
    EXPECT_TRUE(panel.Shown("checkbox_base_2"));
}
