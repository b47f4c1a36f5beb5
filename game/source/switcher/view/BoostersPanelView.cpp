/*
 * Builds the booster panel from its scene, gives each booster button found there a controller, and
 * slides the panel in and out. The constructor looks up the nodes and applies the screen size; the
 * booster controllers are made later, in CreateBoosterViewControllers. Turning interactions off
 * does not block the buttons here: the flag is kept for whoever handles the touches, and the
 * listener hears when it goes from off to on.
 */
#include "switcher/view/BoostersPanelView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/animation/CSceneObjectAnimations.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/DialogButtonFactory.h"
#include "shared/view/ViewSceneFactory.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "switcher/view/BoosterViewController.h"

#include <cstdio>

namespace
{
const CStringId SLIDE_IN("SlideIn");
const CStringId SLIDE_OUT("SlideOut");
} // namespace

const CStringId BoostersPanelView::SCENE("BoosterPanelView");
// Booster ids by button index, so BoosterButton0 gets 5 and BoosterButton2 gets 2. The last button
// has no entry, as its id comes from the locator.
const unsigned int BoostersPanelView::SLOT_BOOSTER_IDS[NUMBER_OF_BUTTONS - 1] = {5, 4, 2, 3};

SP<ManagedSceneObject> BoostersPanelView::CreateScene(Robotlegs::ServiceLocator& locator)
{
    return ViewSceneFactory::CreateOrEmpty(locator, SCENE);
}

BoostersPanelView::BoostersPanelView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap)
    : Robotlegs::View(CreateScene(locator), nullptr, Math::CVector2i(0, 0))
    , boosters(locator.Resolve<GenericSwitcher::SwitcherBoostersModel>())
    , boosterNames(locator.Resolve<BoosterIdToNameMapping>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , resources(new CSceneResources())
    , slideTarget(GetSceneObject()->Find(CStringId("BoostersPanel")))
    , modalLayerHost(nullptr)
    , switcherView(nullptr)
    , mediatorMap(mediatorMap)
    , shown(true)
    , interactionsEnabled(true)
{
    if (GetSceneObject()->Find(CStringId("SettingsButton")) != nullptr)
        settingsButton = DialogButtonFactory::Create(GetSceneObject(), "SettingsButton");
    if (IAssetManager* assets = locator.Resolve<IAssetManager>())
        layouts = assets->GetSceneObjectLayouts(SCENE);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

BoostersPanelView::~BoostersPanelView()
{
    // The controllers were given references to scene objects and to the resources, so they are let
    // go here, before the members and the base's scene are destroyed.
    buttons = CVector<SP<BoosterViewController>>();
    settingsButton.reset();
}

void BoostersPanelView::CreateBoosterViewControllers(Robotlegs::ServiceLocator& locator)
{
    // Once there are controllers, a later call keeps them, along with the listeners attached to
    // them.
    if (buttons.GetSize() > 0)
        return;
    const unsigned int* contextual = locator.ResolveValue<unsigned int>("contextualBoosterId");
    for (int i = 0; i < NUMBER_OF_BUTTONS; ++i)
    {
        char name[32];
        std::snprintf(name, sizeof(name), "BoosterButton%d", i);
        CSceneObject* object = GetSceneObject()->Find(CStringId(name));
        // A button absent from the scene is skipped, so a position in the list need not match the
        // number in the button's name.
        if (object == nullptr)
            continue;
        const unsigned int id =
            i < NUMBER_OF_BUTTONS - 1 ? SLOT_BOOSTER_IDS[i] : (contextual != nullptr ? *contextual : 0u);
        const SP<GenericSwitcher::SwitcherBooster> booster =
            boosters != nullptr ? boosters->GetBoosterById(id) : SP<GenericSwitcher::SwitcherBooster>();
        const GrellSwitcherBooster* grell = dynamic_cast<const GrellSwitcherBooster*>(booster.Get());
        // An id without a booster counts as locked and shows the locked name. A booster that is
        // not a GrellSwitcherBooster has no lock to ask about and counts as open.
        const bool locked = booster.IsNull() || (grell != nullptr && grell->IsLocked());
        const CString boosterName = !locked && boosterNames != nullptr ? boosterNames->GetName(id)
                                                                       : CString(BoosterIdToNameMapping::LOCKED_NAME);
        buttons.PushBack(SP<BoosterViewController>(
            new BoosterViewController(*object, id, boosterName.Get(), booster, coreSystems, *resources)));
    }
}

void BoostersPanelView::SetInteractionsEnabled(bool enabled)
{
    // The booster and settings buttons keep taking touches, so that none is lost while the board
    // plays; the listener acts on one that waited.
    const bool enabledNow = enabled && !interactionsEnabled;
    // Set before the listener runs, because the listener can replay a waiting touch through code
    // that asks whether interactions are on; with the old value that touch would be put back to
    // wait.
    interactionsEnabled = enabled;
    if (enabledNow && enabledListener)
        enabledListener();
}

void BoostersPanelView::SlideIn()
{
    // A repeated request does not restart the animation. The panel begins as shown, so this does
    // nothing until a SlideOut has come first.
    if (shown)
        return;
    if (slideTarget != nullptr)
        CSceneObjectAnimations::Play(slideTarget, SLIDE_IN, 0.0f);
    shown = true;
}

void BoostersPanelView::SlideOut()
{
    if (!shown)
        return;
    if (slideTarget != nullptr)
        CSceneObjectAnimations::Play(slideTarget, SLIDE_OUT, 0.0f);
    shown = false;
}
