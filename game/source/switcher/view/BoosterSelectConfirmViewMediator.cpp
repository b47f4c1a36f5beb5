#include "switcher/view/BoosterSelectConfirmViewMediator.h"

#include "genericswitcher/effect/ISelectableBoosterEffect.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/BoosterIdToNameMapping.h"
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
    , boosterId(0)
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
    AddContextListener(BoosterSelectEvent::UNSELECTED_IN_MODEL, [this](const Flash::Event&) { OnUnselect(); });
    AddContextListener(UseBoosterEvent::USE_BOOSTER, [this](const Flash::Event&) { OnUnselect(); });
    AddContextListener(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_HIDE,
                       [this](const Flash::Event&) { OnUnselect(); });
    AddContextListener(BoosterSelectViewEvent::BOOSTER_SELECT_REQUEST_SHOW,
                       [this](const Flash::Event&) { OnShowView(); });
}

void BoosterSelectConfirmViewMediator::OnRemove()
{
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
}

void BoosterSelectConfirmViewMediator::OnUnselect()
{
    // The request goes to the boosters panel even when this panel was out of sight already.
    panel->SlideOut();
    Dispatch(BoosterPanelViewEvent(BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_SHOW));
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
