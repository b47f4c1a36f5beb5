/*
 * Carries calls from the shell into a running level. Several methods turn a call into an event for
 * the level's own listeners; others write to a model found through the locator, and a model that
 * is not registered is skipped. CompleteLevel and GotoHeroMode first go through
 * ProgressItemTargets, which fills the item targets so that the level's models agree with the
 * outcome.
 */
#include "switcher/GrellSwitcherCommunication.h"

#include "core/base/CLog.h"
#include "genericswitcher/event/BoostersChangedEvent.h"
#include "genericswitcher/event/ConnectionStateChangedEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/SetSeedEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "genericswitcher/model/SwitcherBoosterDTO.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/CoreUserIdRefreshEvent.h"
#include "shared/event/HandleShowBossLevelSelectIfFullLivesBoughtEvent.h"
#include "shared/event/TopBarEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shared/model/ProductPlacement.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/IncreaseAttemptsOnSameLifeEvent.h"
#include "switcher/event/SwitcherToplistUpdatedEvent.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "switcher/model/GrellSwitcherToplist.h"
#include "switcher/model/GrellSwitcherToplistDTO.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/model/IHeroModeModel.h"
#include "switcher/model/SwitcherAttemptsModel.h"
#include "switcher/model/ToplistModel.h"

#include <cstdlib>

namespace
{
// Far more single pieces than any level's thresholds need.
const int MAX_PROGRESS_STEPS = 100000;
} // namespace

GrellSwitcherCommunication::GrellSwitcherCommunication(Robotlegs::ServiceLocator& locator)
    // The level's table is the one sized smaller.
    : Communication(locator, 128), locator(locator)
{
}

GrellSwitcherCommunication::~GrellSwitcherCommunication() {}

// Replaces the whole list rather than merging. The event goes out even when no boosters model is
// registered, so its listeners have to cope with a missing model.
void GrellSwitcherCommunication::UpdateBoosters(const CVector<SP<GenericSwitcher::SwitcherBoosterDTO>>& boosters)
{
    GenericSwitcher::SwitcherBoostersModel* boostersModel = locator.Resolve<GenericSwitcher::SwitcherBoostersModel>();
    GenericSwitcher::SwitcherBooster::EffectMapping* effects =
        locator.Resolve<GenericSwitcher::SwitcherBooster::EffectMapping>();
    if (boostersModel != nullptr)
    {
        boostersModel->ClearBoosters();
        // Used when no mapping is registered, since the booster's constructor is given a mapping
        // object and not a pointer.
        const GenericSwitcher::SwitcherBooster::EffectMapping noEffects;
        for (int i = 0; i < boosters.GetSize(); ++i)
        {
            if (!boosters[i])
                continue;
            boostersModel->AddBooster(SP<GenericSwitcher::SwitcherBooster>(
                new GrellSwitcherBooster(*boosters[i], effects != nullptr ? *effects : noEffects)));
        }
    }
    Dispatch(GenericSwitcher::BoostersChangedEvent(GenericSwitcher::BoostersChangedEvent::CHANGED));
}

void GrellSwitcherCommunication::UseBooster(unsigned int boosterId)
{
    Dispatch(GenericSwitcher::UseBoosterEvent(GenericSwitcher::UseBoosterEvent::USE_BOOSTER, boosterId, false));
}

void GrellSwitcherCommunication::HideTopBar() { Dispatch(TopBarEvent(TopBarEvent::HIDE_TOP_BAR)); }

// No placement is known here, so the event carries an empty one.
void GrellSwitcherCommunication::BuyFailed(int productPackageType)
{
    Dispatch(BuyProductPackageEvent(BuyProductPackageEvent::FAILED, productPackageType, SP<ProductPlacement>()));
}

void GrellSwitcherCommunication::BuyComplete(int productPackageType)
{
    // Extra moves come either from the one regular package or from the offer packages, whose
    // numbers form a closed range.
    const bool extraMoves =
        productPackageType == EXTRA_MOVES_PACKAGE ||
        (productPackageType >= FIRST_EXTRA_MOVES_OFFER_PACKAGE && productPackageType <= LAST_EXTRA_MOVES_OFFER_PACKAGE);
    if (extraMoves)
    {
        // GrellSwitcherContext counts this as another attempt on the same life; the end-of-game
        // swipe is hidden after that.
        Dispatch(IncreaseAttemptsOnSameLifeEvent(IncreaseAttemptsOnSameLifeEvent::INCREASE));
        Dispatch(EndGameSwipeEvent(EndGameSwipeEvent::HIDE_END_GAME_SWIPE));
    }
    else if (productPackageType == FULL_LIVES_PACKAGE)
    {
        // The context answers this with the command that deals with the boss level select.
        Dispatch(HandleShowBossLevelSelectIfFullLivesBoughtEvent(
            HandleShowBossLevelSelectIfFullLivesBoughtEvent::PURCHASE_COMPLETE));
    }
}

// A list for another level is dropped, for instance when the answer for level 12 arrives while
// level 13 is being played.
void GrellSwitcherCommunication::UpdateToplist(const SP<GrellSwitcherToplistDTO>& toplist)
{
    GenericSwitcher::ISwitcherLevel* level = locator.Resolve<GenericSwitcher::ISwitcherLevel>();
    if (!toplist || level == nullptr || toplist->GetLevelId() != level->GetId())
        return;
    // Model and event share this one object.
    SP<GrellSwitcherToplist> entries(new GrellSwitcherToplist(*toplist));
    ToplistModel* toplistModel = locator.Resolve<ToplistModel>();
    if (toplistModel != nullptr)
        toplistModel->SetToplist(entries);
    Dispatch(
        SwitcherToplistUpdatedEvent(SwitcherToplistUpdatedEvent::SWITCHER_TOPLIST_UPDATED, level->GetId(), entries));
}

void GrellSwitcherCommunication::TutorialDeactivated()
{
    Dispatch(TutorialEvent(TutorialEvent::TUTORIAL_DEACTIVATED, nullptr, nullptr));
}

void GrellSwitcherCommunication::UpdateConnectionState(GenericSwitcher::ConnectionState state)
{
    Dispatch(ConnectionStateChangedEvent(ConnectionStateChangedEvent::CHANGED, state));
}

void GrellSwitcherCommunication::UpdateLevelFailedAttempts(unsigned int numberOfFailedAttempts)
{
    SwitcherAttemptsModel* attempts = locator.Resolve<SwitcherAttemptsModel>();
    if (attempts != nullptr)
        attempts->SetNumberOfFailedAttempts(numberOfFailedAttempts);
}

void GrellSwitcherCommunication::SetSeed(unsigned int seed)
{
    Dispatch(GenericSwitcher::SetSeedEvent(GenericSwitcher::SetSeedEvent::SET_SEED, seed));
}

void GrellSwitcherCommunication::UpdateCoreUserId(unsigned int coreUserId)
{
    Dispatch(CoreUserIdRefreshEvent(coreUserId));
}

// The targets are filled before the end is announced, because listeners of GAME_ENDED may read
// progress and stars.
void GrellSwitcherCommunication::CompleteLevel(unsigned int stars)
{
    ProgressItemTargets(stars);
    Dispatch(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));
}

// Unlike CompleteLevel, leaves the progress as it stands.
void GrellSwitcherCommunication::FailLevel()
{
    Dispatch(GenericSwitcher::GameEvent(GenericSwitcher::GameEvent::GAME_ENDED));
}

void GrellSwitcherCommunication::GotoHeroMode()
{
    // Asks for three stars, which ProgressItemTargets lowers if the level has fewer thresholds.
    ProgressItemTargets(3);
    IHeroModeModel* heroMode = locator.Resolve<IHeroModeModel>();
    if (heroMode != nullptr)
        heroMode->SetInHeroMode();
}

// Works in two stages: first the targets are topped up to their amounts, then single pieces are
// added to randomly chosen targets until the growth rate gives the wanted stars. Without a
// progress model or a growth rate model nothing changes.
void GrellSwitcherCommunication::ProgressItemTargets(unsigned int stars)
{
    GenericSwitcher::IItemTargetProgressModel* progressModel =
        locator.Resolve<GenericSwitcher::IItemTargetProgressModel>();
    GrowthRateModel* growthRate = locator.Resolve<GrowthRateModel>();
    GenericSwitcher::ISwitcherLevel* level = locator.Resolve<GenericSwitcher::ISwitcherLevel>();
    if (progressModel == nullptr || growthRate == nullptr)
        return;
    // A copy: announcing a change may reach code that touches the model.
    const CVector<SP<GenericSwitcher::ItemTargetProgress>> progresses = progressModel->GetItemTargetProgresses();
    for (int i = 0; i < progresses.GetSize(); ++i)
    {
        const GenericSwitcher::ItemTargetProgress& progress = *progresses[i];
        // Both sides are int before the subtraction: an amount of 30 with 12 done leaves 18.
        const int missing = static_cast<int>(progress.GetItemTarget()->GetAmount()) - progress.GetProgressAmount();
        progressModel->IncreaseItemTargetProgress(static_cast<unsigned int>(progress.GetItemTarget()->GetTypeId()),
                                                  missing);
    }
    // The star count below is read from the growth rate model, so that model has to be brought up
    // to date with the filled targets first.
    growthRate->UpdateGrowthRate();

    // Without a level nothing is reachable, stars becomes 0 and the loop below does not run. With
    // two thresholds a request for three stars becomes two.
    const unsigned int reachable =
        level != nullptr ? static_cast<unsigned int>(level->GetScoreTargets().GetSize()) : 0u;
    if (stars > reachable)
    {
        CLog::Warning("Level %u has %u star thresholds; progressing it to %u stars instead of %u",
                      level != nullptr ? level->GetId() : 0u, reachable, reachable, stars);
        stars = reachable;
    }
    // The size test also keeps the modulo below from dividing by zero when the level has no
    // targets.
    for (int step = 0; growthRate->GetNumberOfStars() < stars && progresses.GetSize() > 0; ++step)
    {
        if (step == MAX_PROGRESS_STEPS)
        {
            CLog::Warning("Level %u did not reach %u stars after %d pieces; progress stops there",
                          level != nullptr ? level->GetId() : 0u, stars, step);
            return;
        }
        // One piece at a time, with the rate renewed after it, so that the progress stops at the
        // first piece that reaches the threshold.
        const int index = std::rand() % progresses.GetSize();
        progressModel->IncreaseItemTargetProgress(
            static_cast<unsigned int>(progresses[index]->GetItemTarget()->GetTypeId()), 1);
        growthRate->UpdateGrowthRate();
    }
}
