/*
 * Builds the in-game info panel as a shell around one sub panel, the boss or the classic variant,
 * chosen by the game mode. The scene, the layouts and the sub panel must all follow the same
 * choice, since the sub panel looks up its objects in that scene. Progress goes to the sub panel
 * first and is then announced through a mediator that the panel owns.
 */
#include "switcher/view/InfoPanelView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/ManagedSceneObject.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/ViewSceneFactory.h"
#include "switcher/event/ProgressUpdatedInViewEvent.h"
#include "switcher/model/GrellGameModeEnum.h"
#include "switcher/view/BossInfoSubPanelView.h"
#include "switcher/view/ClassicInfoSubPanelView.h"

const CStringId InfoPanelView::SCENE("InfoPanelView");
const CStringId InfoPanelView::BOSS_SCENE("BossInfoPanelView");

SP<ManagedSceneObject> InfoPanelView::CreateScene(Robotlegs::ServiceLocator& locator, bool boss)
{
    // Called while the base class is still being built, so it may use only its arguments and the
    // static scene names.
    return ViewSceneFactory::CreateOrEmpty(locator, boss ? BOSS_SCENE : SCENE);
}

InfoPanelView::InfoPanelView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, unsigned int,
                             const CVector<unsigned int>& scoreTargets, const GenericSwitcher::GameModeEnum* gameMode)
    : Robotlegs::View(CreateScene(locator, gameMode == &GrellGameModeEnum::GRELL_BOSS), nullptr, Math::CVector2i(0, 0))
    , ownMediator(mediatorMap.CreateMediator<InfoPanelView>(locator))
{
    const bool boss = gameMode == &GrellGameModeEnum::GRELL_BOSS;
    if (IAssetManager* assets = locator.Resolve<IAssetManager>())
        layouts = assets->GetSceneObjectLayouts(boss ? BOSS_SCENE : SCENE);
    if (boss)
        subPanel = SP<IInfoSubPanelView>(new BossInfoSubPanelView(locator, GetSceneObject()));
    else
        subPanel = SP<IInfoSubPanelView>(new ClassicInfoSubPanelView(locator, GetSceneObject(), scoreTargets));
    // The panel dispatches through a mediator of its own: the one the level screen wraps it in
    // comes after the panel is built.
    if (!ownMediator.IsNull())
    {
        // The view has to be set before registering: InfoPanelViewMediator::OnRegister adds no
        // listeners while it has no panel.
        ownMediator->SetView(this);
        ownMediator->Register();
    }
    if (ICoreSystems* coreSystems = locator.Resolve<ICoreSystems>())
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

InfoPanelView::~InfoPanelView()
{
    // The mediator's listeners reach into the sub panel, so the mediator is removed before the sub
    // panel is released.
    if (!ownMediator.IsNull())
        ownMediator->Remove();
    ownMediator = nullptr;
    subPanel = SP<IInfoSubPanelView>();
}

void InfoPanelView::IncreaseProgress(unsigned int itemTypeId, unsigned int amount, unsigned int growthRate)
{
    // The counts are updated before the event goes out, so whoever handles it finds the new
    // progress already shown.
    subPanel->IncreaseProgress(itemTypeId, amount, growthRate);
    if (!ownMediator.IsNull())
        ownMediator->Dispatch(ProgressUpdatedInViewEvent(ProgressUpdatedInViewEvent::UPDATED));
}
