/*
 * Connects the bottom bar to context events and to its messages and settings buttons. Show and
 * hide events slide the bar, taps go out as events asking for the matching view, and each change
 * of the messages model decides again whether the messages button is visible. The view has to be
 * handed over before registration, because registration and the listeners use it without a null
 * check.
 */
#include "shell/view/bars/BottomBarViewMediator.h"

#include "app/ICoreSystems.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/BottomBarEvent.h"
#include "shared/event/ShowMessagesViewEvent.h"
#include "shared/event/ShowSettingsViewEvent.h"
#include "shell/IModule.h"
#include "shell/event/MessagesModelEvent.h"
#include "shell/model/MessagesModel.h"
#include "shell/model/ModuleModel.h"
#include "shell/view/bars/BottomBarView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

const CStringId BottomBarViewMediator::MAP_MODULE("MapModule");

BottomBarViewMediator::BottomBarViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , bottomBarView(nullptr)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , messagesModel(locator.Resolve<MessagesModel>())
    , moduleModel(locator.Resolve<ModuleModel>())
{
}

void BottomBarViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    // The cast is unchecked, so this mediator may only be paired with a BottomBarView.
    bottomBarView = static_cast<BottomBarView*>(view);
}

void BottomBarViewMediator::OnRegister()
{
    AddContextListener(BottomBarEvent::SHOW_BOTTOM_BAR, [this](const Flash::Event&) { OnShowBar(); });
    AddContextListener(BottomBarEvent::HIDE_BOTTOM_BAR, [this](const Flash::Event&) { bottomBarView->SlideOut(); });
    if (GenericSwitcher::ButtonViewController* button = bottomBarView->GetMessagesButton())
        button->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&)
                                 { Dispatch(ShowMessagesViewEvent(ShowMessagesViewEvent::SHOW_MESSAGES_VIEW)); });
    if (GenericSwitcher::ButtonViewController* button = bottomBarView->GetSettingsButton())
        button->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&)
                                 { Dispatch(ShowSettingsViewEvent(ShowSettingsViewEvent::SHOW_SETTINGS_VIEW)); });
    AddContextListener(MessagesModelEvent::MODEL_CHANGED, [this](const Flash::Event&) { UpdateMessagesButton(); });
    // Sets the first state by hand, as the listener above acts only on later events.
    UpdateMessagesButton();
}

void BottomBarViewMediator::OnShowBar()
{
    // A show request counts only while the map module is current. In another module, or with none,
    // it is dropped and not remembered, so it has to be sent again later. Hiding has no such
    // condition.
    IModule* module = moduleModel != nullptr ? moduleModel->PeekCurrentModule() : nullptr;
    if (module != nullptr && module->GetModuleName() == MAP_MODULE)
        bottomBarView->SlideIn();
}

void BottomBarViewMediator::UpdateMessagesButton()
{
    // Without a model the button is hidden just as for an empty list; a single message is enough
    // to show it.
    bottomBarView->SetMessagesButtonVisible(messagesModel != nullptr && messagesModel->GetMessages().GetSize() > 0);
}
