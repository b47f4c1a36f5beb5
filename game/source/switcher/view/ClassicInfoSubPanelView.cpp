/*
 * Shows the growth rate as a bar with three stars, each lit once the rate reaches its score
 * target. The constructor places the targets on the bar's scale and puts the lit stars out; each
 * growth update then moves the bar and switches the stars. The visibility of a lit star object
 * doubles as the record of whether that star is on, so sound and effect depend on reading it
 * before it is changed.
 */
#include "switcher/view/ClassicInfoSubPanelView.h"

#include "app/GorvaneSounds.h"
#include "app/ICoreSystems.h"
#include "app/assetkit/CSceneObjectProgressClock.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/particles/CEffects.h"
#include "core/scene/CSceneObject.h"
#include "wexmoorcommon/sound/SoundService.h"

#include <cstdio>

namespace
{
const CStringId GROW_STAR("GrowStar");
const CStringId STAR_ACHIEVED_EFFECT("level_info_dialog_star_achieved_effect");
} // namespace

const WexmoorCommon::SMapPoint ClassicInfoSubPanelView::starDistancesAlongGrowthBar[4] = {
    {0.0f, 0.40f}, {100.0f, 0.55f}, {200.0f, 0.65f}, {300.0f, 0.78f}};

ClassicInfoSubPanelView::ClassicInfoSubPanelView(Robotlegs::ServiceLocator& locator, CSceneObject* panel,
                                                 const CVector<unsigned int>& scoreTargets)
    : InfoSubPanelViewBase(locator, panel)
    , points{starDistancesAlongGrowthBar[0], starDistancesAlongGrowthBar[1], starDistancesAlongGrowthBar[2],
             starDistancesAlongGrowthBar[3]}
    , map(points, points + 1, points + 3)
    , thresholds(scoreTargets)
    , barFraction(0.0f)
    , starSoundsPlayed(0)
{
    // The stars sit at the level's thresholds; a level with fewer keeps the table's.
    for (int i = 0; i < 3 && i < thresholds.GetSize(); ++i)
        points[i + 1].x = static_cast<float>(thresholds[i]);
    for (int i = 0; i < 3; ++i)
    {
        char name[50];
        std::snprintf(name, sizeof(name), "ActiveGrowthStar%i", i + 1);
        activeStars[i] = panel != nullptr ? panel->Find(CStringId(name)) : nullptr;
        std::snprintf(name, sizeof(name), "InactiveGrowthStar%i", i + 1);
        inactiveStars[i] = panel != nullptr ? panel->Find(CStringId(name)) : nullptr;
        // Hidden from the start, so that reaching the target later counts as turning on and brings
        // the sound and effect.
        if (activeStars[i] != nullptr)
            activeStars[i]->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    }
}

void ClassicInfoSubPanelView::OnGrowthRateSet()
{
    barFraction = map.Map(static_cast<float>(growthRate));
    if (growthFill != nullptr)
    {
        if (CSceneObjectProgressClock* clock = growthFill->GetComponent<CSceneObjectProgressClock>())
            clock->SetProgress(barFraction);
    }
    // Stars count from 1 and targets from 0. A rate equal to the target lights the star, and a
    // star without a target stays off.
    for (int i = 1; i <= 3; ++i)
        SetGrowthStarActive(i, i - 1 < thresholds.GetSize() && growthRate >= thresholds[i - 1]);
}

bool ClassicInfoSubPanelView::IsStarActive(int star) const
{
    // A number outside 1 to 3 is answered with false, as is a star missing from the scene.
    const CSceneObject* active = star >= 1 && star <= 3 ? activeStars[star - 1] : nullptr;
    return active != nullptr && active->GetVisibility() != CSceneObject::VISIBILITY_NEVER;
}

void ClassicInfoSubPanelView::SetGrowthStarActive(int star, bool active)
{
    // The star must be 1 to 3, since the index is not checked. Without a lit object the method
    // leaves the unlit one alone too.
    CSceneObject* on = activeStars[star - 1];
    CSceneObject* off = inactiveStars[star - 1];
    if (on == nullptr)
        return;
    // The sound and the effect come only when a star turns on.
    if (active && on->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
    {
        ++starSoundsPlayed;
        if (WexmoorCommon::SoundService::mInstance != nullptr)
            WexmoorCommon::SoundService::mInstance->PlaySoundIfNoOtherOfThisTypeIsPlaying(GorvaneSounds::Star_Achieved);
        CSceneObjectAnimations::Play(on, GROW_STAR, 0.0f);
        if (CEffects* starEffects = coreSystems != nullptr ? coreSystems->GetEffects() : nullptr)
            starEffects->CreateEffect(STAR_ACHIEVED_EFFECT, Math::CVector2f(25.0f, 25.0f), -1, on, 0.0f, false);
    }
    // Must come after the test above, which reads this visibility; set earlier, the star would
    // look already on and its sound and effect would be skipped. On later updates the same call
    // changes nothing.
    on->SetVisibility(active ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
    if (off != nullptr)
        off->SetVisibility(active ? CSceneObject::VISIBILITY_NEVER : CSceneObject::VISIBILITY_INHERIT);
}
