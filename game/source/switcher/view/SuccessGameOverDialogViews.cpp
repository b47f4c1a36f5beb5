/*
 * Runs the dialogs for a won level: one counts a growth percentage up and lights stars on the way,
 * its boss variant differs in the dialog name, and a third hands collectibles to a panel
 * controller. In the counting dialog the constructor hides the stars and works out which will
 * fire, a delayed call starts the tween, and each update passes through SetGrowthRate to
 * FireStarEffect. StarsFiredOnTheWayTo repeats the star rule of SetGrowthRate, so the two must
 * change together.
 */
#include "switcher/view/SuccessGameOverDialogViews.h"

#include "app/ICoreSystems.h"
#include "core/animation/CTween.h"
#include "core/animation/CTweenFunctions.h"
#include "core/particles/CEffects.h"
#include "core/platform/CTimer.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/model/component/InstanceIdComponent.h"
#include "genericswitcher/view/playback/Timeline.h"
#include "genericswitcher/view/playback/TimelineBasedPlaybackStep.h"
#include "genericswitcher/view/playback/TimelineManager.h"
#include "genericswitcher/view/playback/TweenTransformationAnimationBuilder.h"
#include "shared/util/FormattingHelper.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "switcher/model/GrellSwitcherCollectibleDescriptionDTO.h"
#include "switcher/view/CollectionPanelViewController.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

namespace
{
const CStringId STAR_EFFECT("end_level_dialog_star_effect");
const CStringId STAR_GLITTER_EFFECT("end_level_dialog_star_glitter_effect");

void Print(CSceneObject* object, const char* text, ICoreSystems* coreSystems)
{
    // The text is passed as an argument to "%s" and not as the format itself, because growth texts
    // such as "45%" contain a percent sign.
    if (object != nullptr && coreSystems != nullptr)
        SceneObjectUtil::SetText(*object, "%s", text, *coreSystems);
}

// The format must take exactly one integer: "Star%d" with 2 looks up "Star2". A null scene and a
// missing object both give null, so callers need a single check.
CSceneObject* FindNumbered(CSceneObject* scene, const char* format, unsigned int n)
{
    char name[32];
    std::snprintf(name, sizeof(name), format, n);
    return scene != nullptr ? scene->Find(CStringId(name)) : nullptr;
}

// The stars the count-up fires on its way to the final growth (bit n: star n), by the rule of
// SetGrowthRate: a star fires only at a growth the count reaches, and the counter passes every
// whole growth, so only the thresholds themselves need trying.
unsigned int StarsFiredOnTheWayTo(const CVector<unsigned int>& thresholds, unsigned int finalGrowth)
{
    // With thresholds 30, 60, 100 and a final growth of 70, the reached growths are 30 and 60.
    // Growth 30 fires star 1, growth 60 skips the first threshold and fires star 2, and the result
    // is binary 110.
    unsigned int fired = 0;
    // Starts at 0, as the member of the same name does, so a threshold of 0 never fires a star.
    unsigned int lastStarGrowth = 0;
    std::vector<unsigned int> reached;
    for (int i = 0; i < thresholds.GetSize(); ++i)
    {
        if (thresholds[i] <= finalGrowth)
            reached.push_back(thresholds[i]);
    }
    // The count only rises, so the growths are tried in ascending order whatever the order of the
    // list. Equal thresholds are one growth and fire one star, the first of them in the list.
    std::sort(reached.begin(), reached.end());
    reached.erase(std::unique(reached.begin(), reached.end()), reached.end());
    for (unsigned int growth : reached)
    {
        for (int i = 0; i < thresholds.GetSize(); ++i)
        {
            if (thresholds[i] > lastStarGrowth && growth >= thresholds[i])
            {
                lastStarGrowth = growth;
                // The bit for star i + 1 has to fit into 32 bits: index 30 takes bit 31, and a
                // shift by 32 would be undefined.
                if (i < 31)
                    fired |= 1u << (i + 1);
                break;
            }
        }
    }
    return fired;
}

// Lays the objects named format 1 .. count that are to be shown (bit n of shown: object n) side
// by side at the row's pitch, centred where the whole row is: a lone star does not stand at the
// left of an empty row. A row with a missing object is left as it was authored.
void CentreShownOfRow(CSceneObject* scene, const char* format, unsigned int count, unsigned int shown)
{
    std::vector<CSceneObject*> row;
    for (unsigned int n = 1; n <= count; ++n)
    {
        CSceneObject* object = FindNumbered(scene, format, n);
        if (object == nullptr)
            return;
        row.push_back(object);
    }
    // A single object has no pitch: the division below would be by zero.
    if (row.size() < 2)
        return;
    // The pitch comes from the two ends alone, so the authored row is taken to be evenly spaced.
    const float first = row.front()->GetTransformation().translation.x;
    const float last = row.back()->GetTransformation().translation.x;
    const float pitch = (last - first) / static_cast<float>(row.size() - 1);
    const float centre = (first + last) * 0.5f;
    std::vector<CSceneObject*> placed;
    for (unsigned int n = 1; n <= count; ++n)
    {
        if ((shown & (1u << n)) != 0)
            placed.push_back(row[n - 1]);
    }
    for (size_t i = 0; i < placed.size(); ++i)
    {
        // Offsets are counted in pitches from the middle. In a row at -100, 0 and 100, two shown
        // objects get offsets -0.5 and 0.5 and land at -50 and 50; a single one gets 0 and lands
        // on the centre.
        const float offset = static_cast<float>(i) - static_cast<float>(placed.size() - 1) * 0.5f;
        placed[i]->GetTransformation().translation.x = centre + offset * pitch;
        placed[i]->GetTransformation().changed = true;
    }
}
} // namespace

const CStringId SuccessGameOverDialogView::DIALOG_NAME("SuccessDialogView");
const CStringId SuccessBossGameOverDialogView::DIALOG_NAME("SuccessBossDialogView");
const CStringId SuccessCollectionGameOverDialogView::DIALOG_NAME("SuccessCollectionDialogView");

SuccessGameOverDialogView::SuccessGameOverDialogView(Robotlegs::ServiceLocator& locator,
                                                     const SP<ManagedSceneObject>& scene, CSceneObject* parent,
                                                     GenericSwitcher::TimelineManager& timelines, unsigned int growth,
                                                     unsigned int reward, unsigned int levelId,
                                                     const CVector<unsigned int>& scoreTargets)
    : SuccessGameOverDialogView(locator, scene, parent, timelines, growth, reward, levelId, scoreTargets, DIALOG_NAME)
{
}

// The other constructor and the boss dialog both end up here. They differ in dialogName, which
// goes to TakeLayouts at the end.
SuccessGameOverDialogView::SuccessGameOverDialogView(Robotlegs::ServiceLocator& locator,
                                                     const SP<ManagedSceneObject>& scene, CSceneObject* parent,
                                                     GenericSwitcher::TimelineManager& timelines, unsigned int growth,
                                                     unsigned int reward, unsigned int levelId,
                                                     const CVector<unsigned int>& scoreTargets,
                                                     const CStringId& dialogName)
    : BaseGameOverDialogView(locator, scene, parent, levelId, true, true)
    , thresholds(scoreTargets)
    , finalGrowth(growth)
    , lastStarGrowth(0)
    , growthRate(GetSceneObject()->Find(CStringId("GrowthRate")))
    , elapsed(0.0f)
    , timelines(timelines)
    , shareButton(DialogButtonFactory::Create(GetSceneObject(), "ShareButton"))
    , retryButton(DialogButtonFactory::Create(GetSceneObject(), "RetryButton"))
    , effects(coreSystems != nullptr ? coreSystems->GetEffects() : nullptr)
    , firedStars(0)
    , growthTweenStarted(false)
    , self(std::make_shared<SuccessGameOverDialogView*>(this))
    , growthText{}
    , scoreText{}
    , rewardText{}
{
    CSceneObject* root = GetSceneObject();
    // The stars and bars come on one by one as the growth passes them.
    for (unsigned int n = 1; n <= 4; ++n)
    {
        if (CSceneObject* star = FindNumbered(root, "Star%d", n))
            star->SetVisibility(CSceneObject::VISIBILITY_NEVER);
        if (CSceneObject* bar = FindNumbered(root, "GrowthBar%d", n))
            bar->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    }
    // The stars to come, and their bars, stand centred in their rows from the start.
    const unsigned int stars = StarsFiredOnTheWayTo(thresholds, finalGrowth) & 0xEu;
    CentreShownOfRow(root, "Star%d", 3, stars);
    // The mask 0xE above keeps bits 1 to 3, one for each star in the row. Bar 4 has no star of its
    // own and comes with star 3, so stars 1110 in binary give bars 11110.
    CentreShownOfRow(root, "GrowthBar%d", 4, (stars & (1u << 3)) != 0 ? stars | (1u << 4) : stars);
    // Shows "0%" before the count starts. No star can fire here, since a threshold has to be above
    // 0 to count and a growth of 0 does not reach it.
    SetGrowthRate(0);
    SetReward(root, reward);
    SetScore(root, growth * 1000u);
    CreateDelayedExecution(GROWTH_DELAY_SECONDS, [this]() { StartGrowthTween(); });
    TakeLayouts(dialogName);
}

SuccessGameOverDialogView::~SuccessGameOverDialogView()
{
    // Goes first: from here on the tween callbacks fail to lock their weak pointer and leave the
    // dialog alone while it is torn down.
    self.reset();
    shareButton.reset();
    retryButton.reset();
}

void SuccessGameOverDialogView::SetReward(CSceneObject* scene, unsigned int reward)
{
    CSceneObject* amount = scene != nullptr ? scene->Find(CStringId("RewardAmount")) : nullptr;
    if (amount == nullptr)
        return;
    std::snprintf(rewardText, sizeof(rewardText), "%d", static_cast<int>(reward));
    Print(amount, rewardText, coreSystems);
}

void SuccessGameOverDialogView::SetScore(CSceneObject* scene, unsigned int score)
{
    FormattingHelper::ConvertNumberToCharBuffer(scoreText, sizeof(scoreText), static_cast<int>(score));
    Print(scene != nullptr ? scene->Find(CStringId("ScoreAmount")) : nullptr, scoreText, coreSystems);
}

void SuccessGameOverDialogView::StartGrowthTween()
{
    // The delay may run out while the dialog is already closing, and a second start would add a
    // second tween feeding the same elapsed time.
    if (IsClosed() || IsClosing() || growthTweenStarted)
        return;
    growthTweenStarted = true;
    // The timeline is handed to the manager and may outlive the dialog, so the callbacks hold a
    // weak pointer to self instead of this.
    const std::weak_ptr<SuccessGameOverDialogView*> weak = self;
    GenericSwitcher::TweenTransformationAnimationBuilder tween;
    tween.SetDuration(GROWTH_SECONDS)
        .SetOnUpdate(
            [weak](const CTimer& timer)
            {
                if (const std::shared_ptr<SuccessGameOverDialogView*> dialog = weak.lock())
                    (*dialog)->OnDisplayGrowthRateUpdated(timer);
            })
        .SetOnComplete(
            [weak]()
            {
                // The count ends on the final growth, whatever the frames added up to.
                if (const std::shared_ptr<SuccessGameOverDialogView*> dialog = weak.lock())
                    (*dialog)->SetGrowthRate((*dialog)->finalGrowth);
            });
    SP<GenericSwitcher::Timeline> timeline(new GenericSwitcher::Timeline(
        GetManagedSceneObject(), GenericSwitcher::TimelineBasedPlaybackStep::DYNAMIC_TWEEN_ANIMATION_NAME));
    timeline->Append(tween.Build());
    // The temporary component exists just to supply an id under which the manager files the
    // timeline.
    timelines.SetTimeline(GenericSwitcher::InstanceIdComponent().GetInstanceId(), timeline);
}

void SuccessGameOverDialogView::OnDisplayGrowthRateUpdated(const CTimer& timer)
{
    // Progress is summed from frame times and held at 1 once GROWTH_SECONDS have passed, so the
    // count cannot overshoot. The eased share is rounded to a whole percent: a share of 0.5 of a
    // final growth of 85 is 42.5 and shows as 43.
    elapsed += timer.GetFrameTime();
    const float t = elapsed < GROWTH_SECONDS ? elapsed / GROWTH_SECONDS : 1.0f;
    const float p = CTween::Tween(t, &CTweenFunctions::Cubic, CTween::EASE_MODE_OUT);
    SetGrowthRate(static_cast<unsigned int>(std::lround(p * static_cast<float>(finalGrowth))));
}

// Prints the growth and fires at most one star per call. lastStarGrowth is the growth at which the
// last star fired, and thresholds at or below it are done. With thresholds 30 and 60, growth 30
// fires star 1, a repeat of 30 or a growth of 45 fires nothing, and 60 fires star 2. Star numbers
// start at 1, list indexes at 0.
void SuccessGameOverDialogView::SetGrowthRate(unsigned int growth)
{
    std::snprintf(growthText, sizeof(growthText), "%d%%", static_cast<int>(growth));
    Print(growthRate, growthText, coreSystems);
    for (int i = 0; i < thresholds.GetSize(); ++i)
    {
        if (thresholds[i] > lastStarGrowth && growth >= thresholds[i])
        {
            lastStarGrowth = growth;
            FireStarEffect(static_cast<unsigned int>(i + 1));
            return;
        }
    }
}

void SuccessGameOverDialogView::FireStarEffect(unsigned int n)
{
    CSceneObject* root = GetSceneObject();
    CSceneObject* star = FindNumbered(root, "Star%d", n);
    if (star == nullptr)
        return;
    // Reached only when the scene has the star, so a missing star leaves no bit set and shows no
    // bar.
    firedStars |= 1u << n;
    if (CSceneObject* bar = FindNumbered(root, "GrowthBar%d", n))
        bar->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    // Star 3 brings bar 4 along with its own. The constructor centres the bars by the same rule,
    // so a change here has to be made there too.
    if (n == 3)
    {
        if (CSceneObject* bar = FindNumbered(root, "GrowthBar%d", 4))
            bar->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    }
    star->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    // Without an effects system the star still appears, just without its particles.
    if (effects != nullptr)
    {
        effects->CreateEffect(STAR_EFFECT, Math::CVector2f(0.0f, 0.0f), -1, star, 0.0f, false);
        effects->CreateEffect(STAR_GLITTER_EFFECT, Math::CVector2f(0.0f, 0.0f), -1, star, 0.0f, false);
    }
}

// DIALOG_NAME is looked up in this class first, so the boss dialog's own name is passed on and not
// the one of its base.
SuccessBossGameOverDialogView::SuccessBossGameOverDialogView(Robotlegs::ServiceLocator& locator,
                                                             const SP<ManagedSceneObject>& scene, CSceneObject* parent,
                                                             GenericSwitcher::TimelineManager& timelines,
                                                             unsigned int growth, unsigned int reward,
                                                             unsigned int levelId,
                                                             const CVector<unsigned int>& scoreTargets)
    : SuccessGameOverDialogView(locator, scene, parent, timelines, growth, reward, levelId, scoreTargets, DIALOG_NAME)
{
}

// There is no count-up here: the score is written at once. The panel controller is made only if
// the scene has a "CollectionPanel" object; without one the dialog still shows its score and
// buttons.
SuccessCollectionGameOverDialogView::SuccessCollectionGameOverDialogView(
    Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene, CSceneObject* parent, unsigned int growth,
    unsigned int levelId, unsigned int rewardedCount,
    const CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>& collectibles,
    const CVector<unsigned int>& ownedCollectibleIds)
    : BaseGameOverDialogView(locator, scene, parent, levelId, true, true)
    , shareButton(DialogButtonFactory::Create(GetSceneObject(), "ShareButton"))
    , retryButton(DialogButtonFactory::Create(GetSceneObject(), "RetryButton"))
    , rewardedCount(rewardedCount)
    , scoreText{}
{
    SetScore(GetSceneObject(), growth);
    TakeLayouts(DIALOG_NAME);
    // The reveals run through the dialog: closed or gone, nothing fires into it.
    if (CSceneObject* panel = GetSceneObject()->Find(CStringId("CollectionPanel")))
        collectionPanel = SP<CollectionPanelViewController>(
            new CollectionPanelViewController(locator, *panel, collectibles, ownedCollectibleIds, rewardedCount,
                                              [this](float seconds, std::function<void()> action)
                                              { CreateDelayedExecution(seconds, std::move(action)); }));
}

SuccessCollectionGameOverDialogView::~SuccessCollectionGameOverDialogView()
{
    // The panel's reveals are delayed executions of this dialog, so they are cancelled before the
    // controller they may call into is released.
    CancelDelayedExecutions();
    collectionPanel = SP<CollectionPanelViewController>();
    shareButton.reset();
    retryButton.reset();
}

void SuccessCollectionGameOverDialogView::SetScore(CSceneObject* scene, unsigned int growth)
{
    // The product is taken as a double, which holds a thousand times any 32-bit growth exactly,
    // where unsigned arithmetic could wrap. A growth of 87 prints as "87000".
    const double score = std::round(static_cast<double>(growth) * 1000.0);
    std::snprintf(scoreText, sizeof(scoreText), "%.0f", score);
    Print(scene != nullptr ? scene->Find(CStringId("ScoreAmount")) : nullptr, scoreText, coreSystems);
}
