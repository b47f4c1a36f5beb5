#include "switcher/view/BoosterSelectConfirmViewMediator.h"

#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/OnScreen.h"
#include "shell/model/ScreenLife.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "switcher/event/BoosterPanelViewEvent.h"
#include "switcher/event/BoosterSelectViewEvent.h"
#include "switcher/view/BoosterSelectConfirmView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

using namespace GenericSwitcher;

BoosterSelectConfirmViewMediator::BoosterSelectConfirmViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , panel(nullptr)
    , boosters(locator.Resolve<SwitcherBoostersModel>())
    , boosterNames(locator.Resolve<BoosterIdToNameMapping>())
    , onScreen(locator.Resolve<OnScreen>())
    , screen(ScreenLife::NumberIn(locator))
    , boosterId(0)
    , slidOutListened(false)
{
}

BoosterSelectConfirmViewMediator::~BoosterSelectConfirmViewMediator() { OnRemove(); }

void BoosterSelectConfirmViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    panel = dynamic_cast<BoosterSelectConfirmView*>(view);
}

void BoosterSelectConfirmViewMediator::OnRegister()
{
    if (panel == nullptr)
        return;
    const struct
    {
        ButtonViewController* button;
        void (BoosterSelectConfirmViewMediator::*handler)();
    } buttons[] = {{panel->GetAcceptButton(), &BoosterSelectConfirmViewMediator::OnAcceptClicked},
                   {panel->GetCancelButton(), &BoosterSelectConfirmViewMediator::OnCancelClicked},
                   {panel->GetShowButton(), nullptr}};
    for (const auto& entry : buttons)
    {
        if (entry.button == nullptr)
            continue;
        const auto handler = entry.handler;
        const unsigned long id = entry.button->AddEventListener(Flash::TouchEvent::UP,
                                                                [this, handler](const Flash::Event&)
                                                                {
                                                                    if (handler != nullptr)
                                                                        (this->*handler)();
                                                                    else
                                                                        panel->ToggleDescriptionPanel();
                                                                });
        buttonListeners.push_back(SButtonListener{entry.button, id});
    }
    AddContextListener(BoosterSelectEvent::SELECTED_IN_MODEL, [this](const Flash::Event& event)
                       { OnSelect(static_cast<const BoosterSelectEvent&>(event).boosterId); });
    AddContextListener(BoosterSelectEvent::UNSELECTED_IN_MODEL, [this](const Flash::Event&) { OnClose(); });
    AddContextListener(UseBoosterEvent::USE_BOOSTER, [this](const Flash::Event&) { OnClose(); });
    AddContextListener(GameEvent::GAME_ENDED, [this](const Flash::Event&) { hold.Release(); });
    slidOutListened = true;
    // Set aside for the quit swipe, the panel keeps its place: only one on its way out goes.
    panel->SetSlidOutListener(
        [this]()
        {
            if (hold.IsLeaving())
                hold.Release();
        });
    AddContextListener(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_HIDE,
                       [this](const Flash::Event&) { OnUnselect(); });
    AddContextListener(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_SHOW,
                       [this](const Flash::Event&) { OnShowView(); });
}

void BoosterSelectConfirmViewMediator::OnRemove()
{
    // Called again from the destructor, after the view is gone.
    if (slidOutListened)
        panel->SetSlidOutListener(nullptr);
    slidOutListened = false;
    for (const SButtonListener& listener : buttonListeners)
        listener.button->RemoveEventListener(Flash::TouchEvent::UP, listener.id);
    buttonListeners.clear();
}

void BoosterSelectConfirmViewMediator::OnSelect(unsigned int selected)
{
    boosterId = selected;
    panel->SetBooster(selected, boosterNames != nullptr ? boosterNames->GetName(selected).Get() : nullptr);
    OnShowView();
}

void BoosterSelectConfirmViewMediator::OnShowView()
{
    panel->SlideIn();
    Dispatch(BoosterPanelViewEvent(BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_HIDE));
    HoldLessons();
}

// Also the panel set aside for the quit swipe, which keeps the lessons behind it: the swipe's
// "Play on" brings it back.
void BoosterSelectConfirmViewMediator::OnUnselect()
{
    // The request goes to the boosters panel even when this panel was out of sight already.
    panel->SlideOut();
    Dispatch(BoosterPanelViewEvent(BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_SHOW));
}

// The panel stands until it has left the window, whatever taps it gets on its way (a second
// Cancel, the back key): a lesson on it goes as it starts to leave, and those behind it come back
// once it has gone and the boosters panel is back with it, so that one framing a booster's button
// finds the button in place.
void BoosterSelectConfirmViewMediator::OnClose()
{
    OnUnselect();
    if (panel->IsSlidingOut())
        hold.Leave();
    else
        hold.Release();
}

// A lesson standing steps aside while the panel is up, and one that starts waits for its close:
// its plate would cover the booster's name and its button the panel's.
void BoosterSelectConfirmViewMediator::HoldLessons()
{
    // Opened again before it had gone: it keeps its place, and a lesson set aside on it comes
    // back with it.
    if (hold.IsLeaving())
        hold.Renew();
    else if (!hold.IsHeld())
        hold.Take(onScreen, ELessonPanel::BOOSTER_CONFIRM, screen);
}

void BoosterSelectConfirmViewMediator::OnAcceptClicked()
{
    if (boosters == nullptr || boosters->GetSelectedBooster().IsNull())
        return;
    const unsigned int selected = boosters->GetSelectedBooster()->GetTypeId();
    // A copy: the booster's use replaces the effects.
    const CVector<SP<ISelectableBoosterEffect>> effects = boosters->selectableEffects;
    for (const SP<ISelectableBoosterEffect>& effect : effects)
    {
        // While cells are still missing, accept does nothing.
        if (!effect.IsNull() && !effect->NeedsMoreTileCoordinates())
        {
            Dispatch(UseBoosterEvent(UseBoosterEvent::USE_BOOSTER, selected));
            return;
        }
    }
}

void BoosterSelectConfirmViewMediator::OnCancelClicked()
{
    Dispatch(BoosterSelectEvent(BoosterSelectEvent::UNSELECTED_IN_VIEW, static_cast<unsigned int>(boosterId)));
}
