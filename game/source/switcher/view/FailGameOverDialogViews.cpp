/*
 * Builds the dialogs shown when a level was quit or failed. The quit dialog stands alone on the
 * common game-over base, while the two failed dialogs share a base class that adds the retry
 * button, the requirement panel and an optional collection panel. The scene comes from the caller,
 * and each concrete constructor takes the layouts under its own dialog name. The mediators then
 * fetch the retry button and, for the failed dialogs, hand in the item progress through
 * SetGrowthParameters.
 */
#include "switcher/view/FailGameOverDialogViews.h"

#include "core/scene/CSceneObject.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/model/GrellSwitcherCollectibleDescriptionDTO.h"
#include "switcher/view/CollectionPanelViewController.h"

const CStringId QuitGameOverDialogView::DIALOG_NAME("QuitGameOverDialogView");
const CStringId FailedGameOverDialogView::DIALOG_NAME("FailedGameOverDialogView");
const CStringId FailedGameOverDialogView::BOSS_DIALOG_NAME("BossModeFailedGameOverDialogView");
const CStringId FailedCollectionGameOverDialogView::DIALOG_NAME("FailedCollectionGameOverDialogView");

// For an unplayable board no retry controller is made, so GetRetryButton has nothing to give and
// the mediator's OnButtonUp skips the null button. The scene still contains the button's picture,
// which is why it is hidden separately below.
QuitGameOverDialogView::QuitGameOverDialogView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                                               CSceneObject* parent, unsigned int levelId, bool unplayable)
    : BaseGameOverDialogView(locator, scene, parent, levelId, true, true)
    , retryButton(unplayable ? nullptr : DialogButtonFactory::Create(GetSceneObject(), "RetryButton"))
{
    TakeLayouts(DIALOG_NAME);
    if (!unplayable)
        return;
    // A retry would make the same board again: the way back to the map is the close button.
    SceneObjectUtil::SetShown(GetSceneObject()->Find(CStringId("RetryButton")), false);
    CSceneObject* title = GetSceneObject()->Find(CStringId("Title"));
    if (title != nullptr && coreSystems != nullptr)
        SceneObjectUtil::LocalizeFromKey(*title, "gameover.unplayable.title", *coreSystems);
}

QuitGameOverDialogView::~QuitGameOverDialogView() { retryButton.reset(); }

// The boss flag comes from comparing the mode's address with the one GRELL_BOSS object, so a null
// mode or a copy of that object counts as a normal level.
BaseFailGameOverDialogView::BaseFailGameOverDialogView(Robotlegs::ServiceLocator& locator,
                                                       const SP<ManagedSceneObject>& scene, CSceneObject* parent,
                                                       unsigned int levelId, const GenericSwitcher::GameModeEnum* mode)
    : BaseGameOverDialogView(locator, scene, parent, levelId, true, true)
    , retryButton(DialogButtonFactory::Create(GetSceneObject(), "RetryButton"))
    , requirements(new ItemRequirementsView(locator, GetSceneObject()->Find(CStringId("requirement_panel"))))
    , boss(mode == &GrellGameModeEnum::GRELL_BOSS)
{
}

BaseFailGameOverDialogView::~BaseFailGameOverDialogView()
{
    // Delayed actions are cancelled first, since those the collection panel has scheduled through
    // this dialog may still refer to the panel released on the next line.
    CancelDelayedExecutions();
    collectionPanel = SP<CollectionPanelViewController>();
    retryButton.reset();
}

// A scene without a "CollectionPanel" object simply shows no collection. The panel schedules its
// timed steps through the callback, which holds a plain pointer to this dialog, so the panel must
// not outlive it; the destructor sees to that order.
void BaseFailGameOverDialogView::ShowCollection(Robotlegs::ServiceLocator& locator,
                                                const CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>& collectibles,
                                                const CVector<unsigned int>& ownedCollectibleIds)
{
    if (CSceneObject* panel = GetSceneObject()->Find(CStringId("CollectionPanel")))
        collectionPanel = SP<CollectionPanelViewController>(
            new CollectionPanelViewController(locator, *panel, collectibles, ownedCollectibleIds, 0,
                                              [this](float seconds, std::function<void()> action)
                                              { CreateDelayedExecution(seconds, std::move(action)); }));
}

// In a boss level the requirement panel is left as the scene made it. Otherwise the progress list
// replaces nothing but the panel's contents.
void BaseFailGameOverDialogView::SetGrowthParameters(const GenericSwitcher::IGameRules*,
                                                     const CVector<SP<GenericSwitcher::ItemTargetProgress>>& progresses,
                                                     unsigned int)
{
    if (!boss)
        requirements->SetItemRequirements(progresses);
}

// The boss argument picks only the layouts. The flag that SetGrowthParameters tests is derived
// from mode in the base class, so a caller has to pass two values that agree.
FailedGameOverDialogView::FailedGameOverDialogView(Robotlegs::ServiceLocator& locator,
                                                   const SP<ManagedSceneObject>& scene, CSceneObject* parent,
                                                   unsigned int levelId, bool boss,
                                                   const GenericSwitcher::GameModeEnum* mode)
    : BaseFailGameOverDialogView(locator, scene, parent, levelId, mode)
{
    TakeLayouts(boss ? BOSS_DIALOG_NAME : DIALOG_NAME);
}

FailedCollectionGameOverDialogView::FailedCollectionGameOverDialogView(
    Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene, CSceneObject* parent, unsigned int levelId,
    const GenericSwitcher::GameModeEnum* mode, const CVector<SP<GrellSwitcherCollectibleDescriptionDTO>>& collectibles,
    const CVector<unsigned int>& ownedCollectibleIds)
    : BaseFailGameOverDialogView(locator, scene, parent, levelId, mode)
{
    TakeLayouts(DIALOG_NAME);
    ShowCollection(locator, collectibles, ownedCollectibleIds);
}
