#pragma once
// Slides the bottom bar in on the level map only, out anywhere, shows the message centre's
// button while there are messages, and turns the bar's taps into the shell's requests.

#include "robotlegs/Mediator.h"

class BottomBarView;
class ICoreSystems;
class MessagesModel;
class ModuleModel;

class BottomBarViewMediator : public Robotlegs::Mediator
{
public:
    static const CStringId MAP_MODULE;

    explicit BottomBarViewMediator(Robotlegs::ServiceLocator& locator);

    void OnRegister() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

private:
    void OnShowBar();
    void UpdateMessagesButton();

    BottomBarView* bottomBarView;
    ICoreSystems* coreSystems;
    MessagesModel* messagesModel;
    ModuleModel* moduleModel;
};
