/*
 * Shows a boss's remaining health as a bar, a percentage and an animation stage. Each growth
 * update turns the share already beaten into health, moves the bar, and compares old with new
 * health to see whether a stage was crossed. The boss object and its texts may be absent; the
 * numbers are kept up to date all the same.
 */
#include "switcher/view/BossInfoSubPanelView.h"

#include "app/assetkit/CSceneObjectProgressClock.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "switcher/model/GrowthRateModel.h"

#include <algorithm>
#include <climits>
#include <cstdio>

// Pairs health with bar fraction, so no health goes with 0.40 and full health with 0.85. Despite
// the name, the input is health and not the growth rate.
const WexmoorCommon::SMapPoint BossInfoSubPanelView::growthBarMappingValues[2] = {{0.0f, 0.40f}, {100.0f, 0.85f}};

BossInfoSubPanelView::BossInfoSubPanelView(Robotlegs::ServiceLocator& locator, CSceneObject* panel)
    : InfoSubPanelViewBase(locator, panel)
    , boss(panel != nullptr ? panel->Find(CStringId("SkulverBase")) : nullptr)
    , controller(nullptr)
    , healthText(panel != nullptr ? panel->Find(CStringId("health_percent")) : nullptr)
    , health(100)
    , map(growthBarMappingValues, growthBarMappingValues + 1, growthBarMappingValues + 1)
    , barFraction(map.Map(100.0f))
    , printedHealth{}
{
    if (boss != nullptr)
    {
        // The boss's clips move bones only: no effect player.
        controller = new GenericSwitcher::AnimationController(nullptr, boss);
        boss->SetComponent(controller);
        controller->PlayAnimationLoop(CStringId("bossA"));
    }
    // Recorded even without a boss object, as Play does too, so the list tells which clips were
    // asked for and not which were seen.
    played.PushBack(CStringId("bossA"));
}

BossInfoSubPanelView::~BossInfoSubPanelView() {}

void BossInfoSubPanelView::Play(const char* transition, const char* loop)
{
    // The blow once, then the new stage's loop.
    CVector<CStringId> names;
    names.PushBack(CStringId(transition));
    names.PushBack(CStringId(loop));
    if (controller != nullptr)
        controller->PlayAnimationsLoopLast(names);
    played.PushBack(names[0]);
    played.PushBack(names[1]);
}

void BossInfoSubPanelView::OnGrowthRateSet()
{
    // The old value is kept because a stage change needs both sides of a limit: 78 to 70 plays
    // bossAB and then loops bossB, while 70 to 60 plays nothing. Rising health matches none of the
    // tests.
    const int old = health;
    // The share is made signed before the subtraction; in unsigned arithmetic a share above 100
    // would wrap to a huge number.
    health = 100 - static_cast<int>(GetBeatenShare());
    barFraction = map.Map(static_cast<float>(health));
    if (growthFill != nullptr)
    {
        if (CSceneObjectProgressClock* clock = growthFill->GetComponent<CSceneObjectProgressClock>())
            clock->SetProgress(barFraction);
    }
    // One transition per update, the first that matches.
    if (old >= 76 && health <= 75)
        Play("bossAB", "bossB");
    else if (old >= 51 && health <= 50)
        Play("bossBC", "bossC");
    else if (old >= 26 && health <= 25)
        Play("bossCD", "bossD");
    std::snprintf(printedHealth, sizeof(printedHealth), "%d%%", health);
    Print(healthText, printedHealth);
}

unsigned int BossInfoSubPanelView::GetBeatenShare() const
{
    CVector<unsigned int> amounts;
    CVector<int> counts;
    for (const ItemTargetView& target : targets)
    {
        amounts.PushBack(target.required);
        // Capped first, since a count above INT_MAX would not fit the signed type. Amounts and
        // counts are filled together, so the same index means the same target in both.
        counts.PushBack(static_cast<int>(std::min(target.count, static_cast<unsigned int>(INT_MAX))));
    }
    return GrowthRateModel::CalculateBossBeatenShare(amounts, counts, growthRate);
}
