#pragma once
// The strip of booster buttons at the bottom of the level screen, with the button that opens
// the in-level settings. The buttons are made when the game starts, one per fixed slot.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/strings/CStringId.h"
#include "robotlegs/View.h"

#include <functional>
#include <memory>

class BoosterIdToNameMapping;
class BoosterViewController;
class CSceneResources;
class ICoreSystems;
class IModalLayerView;
class SwitcherView;

namespace GenericSwitcher
{
class ButtonViewController;
class SwitcherBoostersModel;
} // namespace GenericSwitcher

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class BoostersPanelView : public Robotlegs::View
{
public:
    static const CStringId SCENE;
    static const int NUMBER_OF_BUTTONS = 5;
    // The booster of each button but the last, which shows the level's contextual booster.
    static const unsigned int SLOT_BOOSTER_IDS[NUMBER_OF_BUTTONS - 1];

    BoostersPanelView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap);
    ~BoostersPanelView() override;

    void CreateBoosterViewControllers(Robotlegs::ServiceLocator& locator);
    void EnableInteractions() { SetInteractionsEnabled(true); }
    void DisableInteractions() { SetInteractionsEnabled(false); }
    void SlideIn();
    void SlideOut();

    void SetModalLayerHost(IModalLayerView* host, SwitcherView* view)
    {
        modalLayerHost = host;
        switcherView = view;
    }
    IModalLayerView* GetModalLayerHost() const { return modalLayerHost; }
    SwitcherView* GetSwitcherView() const { return switcherView; }
    Robotlegs::MediatorMap& GetMediatorMap() const { return mediatorMap; }
    const CVector<SP<BoosterViewController>>& GetBoosterViewControllers() const { return buttons; }
    GenericSwitcher::ButtonViewController* GetSettingsButton() const { return settingsButton.get(); }
    bool IsShown() const { return shown; }
    // While the level plays on its own, a booster button's touch is taken but waits: whoever
    // listens acts on it once the panel is enabled again.
    bool AreInteractionsEnabled() const { return interactionsEnabled; }
    void SetInteractionsEnabledListener(const std::function<void()>& listener) { enabledListener = listener; }
    GenericSwitcher::SwitcherBoostersModel* GetBoostersModel() const { return boosters; }

private:
    static SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator);
    void SetInteractionsEnabled(bool enabled);

    GenericSwitcher::SwitcherBoostersModel* boosters;
    BoosterIdToNameMapping* boosterNames;
    ICoreSystems* coreSystems;
    CAutoPointer<CSceneResources> resources;
    CVector<SP<BoosterViewController>> buttons;
    std::unique_ptr<GenericSwitcher::ButtonViewController> settingsButton;
    CSceneObject* slideTarget;
    IModalLayerView* modalLayerHost;
    SwitcherView* switcherView;
    Robotlegs::MediatorMap& mediatorMap;
    bool shown;
    bool interactionsEnabled;
    std::function<void()> enabledListener;
};
