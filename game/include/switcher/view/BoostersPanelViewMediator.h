#pragma once
// Connects the boosters panel to the level: makes its buttons when the game starts, keeps them
// current, turns a tap into selecting, unselecting or buying a booster, and gates the settings
// button on a running game with no dialog open.

#include "core/base/SP.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/Mediator.h"

#include <vector>

class TutorialModel;
class BoostersPanelView;
class ModalView;
class SwitcherTutorialHookDispatcher;

namespace GenericSwitcher
{
class ISwitcherLevel;
class SwitcherBoostersModel;
} // namespace GenericSwitcher

class BoostersPanelViewMediator : public Robotlegs::Mediator
{
public:
    explicit BoostersPanelViewMediator(Robotlegs::ServiceLocator& locator);
    ~BoostersPanelViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnMenuButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    // False when the settings may not open now: a dialog is up, or no game runs, or the board
    // plays (then the touch waits for the turn and opens them once).
    bool OnLevelSettingsMenuButtonClicked();
    // How often the settings were asked for while they could open.
    int GetSettingsRequests() const { return settingsRequests; }
    bool IsGameRunning() const { return gameRunning; }
    // A booster button was touched.
    void OnBoosterPanelClicked(unsigned int boosterId);

private:
    void UpdateBoosterViewControllers();
    void HoldLessons();
    void HandOverLessons();
    void ForgetWaitingTouch();
    void DropWaitingTouch();

    struct SInputListener
    {
        Flash::IEventDispatcher* input;
        CStringId type;
        unsigned long id;
    };

    Robotlegs::ServiceLocator& locator;
    BoostersPanelView* panel;
    GenericSwitcher::SwitcherBoostersModel* boosters;
    GenericSwitcher::ISwitcherLevel* level;
    SwitcherTutorialHookDispatcher* hooks;
    TutorialModel* lessons;
    bool gameRunning;
    int settingsRequests;
    // What was touched while the panel waited for the board: a booster's id, SETTINGS_TOUCH for
    // the settings button, 0 for nothing.
    static constexpr unsigned int SETTINGS_TOUCH = ~0u;
    unsigned int waitingTouch;
    std::vector<SInputListener> inputListeners;
    // The last settings panel opened; the modal layer frees it once nobody else holds it.
    SP<Robotlegs::MediatedView<ModalView>> settingsView;
};
