/*
 * Puts up the swipe that offers the player extra moves or the way out, in a normal and a boss
 * form, each with its own scene and layouts. The constructor leaves the view hidden and without
 * data. EndGameSwipeViewMediator then passes in the bundle price and the item progress and listens
 * to the three buttons. The boss flag, fixed at construction, decides whether that progress fills
 * the requirement panel or is turned into the boss's health bar and number.
 */
#include "switcher/view/EndGameSwipeView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/assetkit/CSceneObjectProgressClock.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "shared/view/ViewSceneFactory.h"
#include "switcher/model/GrowthRateModel.h"
#include "switcher/view/SwitcherView.h"

const CStringId EndGameSwipeView::SCENE("end_game_swipe_view");
const CStringId EndGameSwipeView::BOSS_SCENE("boss_end_game_swipe_view");

SP<ManagedSceneObject> EndGameSwipeView::CreateScene(Robotlegs::ServiceLocator& locator, bool boss)
{
    // Without its scene the swipe is an empty object: the step still ends and the level too.
    return ViewSceneFactory::CreateOrEmpty(locator, boss ? BOSS_SCENE : SCENE);
}

EndGameSwipeView::EndGameSwipeView(Robotlegs::ServiceLocator& locator, bool boss, unsigned int,
                                   SwitcherView& switcherView, CSceneObject* parent)
    : DialogView(locator, CreateScene(locator, boss), parent, false, true, LOCATION_CENTRE)
    , switcherView(switcherView)
    , boss(boss)
    , requirements(new ItemRequirementsView(locator, GetSceneObject()->Find(CStringId("requirement_panel"))))
    , growthBarFraction(-1.0f)
{
    CSceneObject* scene = GetSceneObject();
    buyButton = DialogButtonFactory::Create(scene, "buy_button");
    offlineBuyButton = DialogButtonFactory::Create(scene, "buy_button_offline");
    giveUpButton = DialogButtonFactory::Create(scene, "give_up_button");
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    // The layouts have to be in place before ScreenSizeChanged is called with the current size.
    // Without an asset manager they stay null.
    layouts = assets != nullptr ? assets->GetSceneObjectLayouts(boss ? BOSS_SCENE : SCENE) : nullptr;
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    SetVisible(false);
}

EndGameSwipeView::~EndGameSwipeView()
{
    // The buttons go while the base, which was given their scene, still exists. The mediator takes
    // its listeners off these same buttons in OnRemove, so that has to happen earlier.
    buyButton.reset();
    offlineBuyButton.reset();
    giveUpButton.reset();
}

// A price of zero or less means that no price is known: the mediator passes -1 when offline or
// without a product handler. The two buy buttons are opposites, so exactly one of them is shown if
// both exist.
void EndGameSwipeView::SetupBoosterBundleView(long long price)
{
    if (buyButton)
        buyButton->SetVisible(price > 0);
    if (offlineBuyButton)
        offlineBuyButton->SetVisible(price <= 0);
    const CSceneObject::EVisibility shown =
        price > 0 ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER;
    if (CSceneObject* priceText = GetSceneObject()->Find(CStringId("priceText")))
    {
        priceText->SetVisibility(shown);
        if (price > 0 && coreSystems != nullptr)
            SceneObjectUtil::SetText(*priceText, "%d", static_cast<int>(price), *coreSystems);
    }
    // The gold bar the price is paid in goes with it.
    if (CSceneObject* currency = GetSceneObject()->Find(CStringId("price_icon")))
        currency->SetVisibility(shown);
}

void EndGameSwipeView::ShowSwitcherBarOnRetry() { switcherView.SetPanelsVisible(true); }

void EndGameSwipeView::SetGrowthParameters(const CVector<SP<GenericSwitcher::ItemTargetProgress>>& progresses,
                                           unsigned int growthRate)
{
    if (!boss)
    {
        requirements->SetItemRequirements(progresses);
        return;
    }
    // The boss's health left, as its counters show it.
    CVector<unsigned int> amounts;
    // Entry i of both lists belongs to the same target, so a target that is skipped below is left
    // out of both.
    CVector<int> shown;
    for (const SP<GenericSwitcher::ItemTargetProgress>& progress : progresses)
    {
        if (progress.IsNull() || progress->GetItemTarget().IsNull())
            continue;
        amounts.PushBack(progress->GetItemTarget()->GetAmount());
        shown.PushBack(progress->GetProgressAmount());
    }
    // The beaten share is a percentage, and the bar uses only the range 0.40 to 0.85 of its clock.
    // A share of 30 leaves a health of 70 and sets the bar to 0.40 + 0.45 * 0.70 = 0.715; a beaten
    // boss leaves it at 0.40, not at zero.
    const int health = 100 - static_cast<int>(GrowthRateModel::CalculateBossBeatenShare(amounts, shown, growthRate));
    growthBarFraction = 0.40f + 0.45f * static_cast<float>(health) / 100.0f;
    if (CSceneObject* fill = GetSceneObject()->Find(CStringId("GrowthFill")))
    {
        if (CSceneObjectProgressClock* clock = fill->GetComponent<CSceneObjectProgressClock>())
            clock->SetProgress(growthBarFraction);
    }
    if (CSceneObject* text = GetSceneObject()->Find(CStringId("GrowthRateText")))
    {
        if (coreSystems != nullptr)
            SceneObjectUtil::SetText(*text, "%d", health, *coreSystems);
    }
}
