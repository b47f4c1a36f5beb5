#pragma once
// Turn the taps on the dialogs at the end of a level into the two events that decide what comes
// next: retry (the level screen offers the next dialog) or closed (the shell leaves the level).
// A dialog closes once; taps that reach it after that send nothing.

#include "robotlegs/Mediator.h"

#include <vector>

class BaseFailGameOverDialogView;
class BaseGameOverDialogView;
class GrowthRateModel;
class GrellSwitcherStartupParameters;
class ToplistModel;

namespace GenericSwitcher
{
class ButtonViewController;
class IGameRules;
class IItemTargetProgressModel;
class ISwitcherLevel;
} // namespace GenericSwitcher

class BaseGameOverDialogViewMediator : public Robotlegs::Mediator
{
public:
    explicit BaseGameOverDialogViewMediator(Robotlegs::ServiceLocator& locator);
    ~BaseGameOverDialogViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnBackButtonPressed(const Flash::Event& event) override;
    void OnSetDerivedView(Robotlegs::View* view) override;

    virtual GenericSwitcher::ButtonViewController* GetCloseButton() const;
    // At once, without the slide-out.
    virtual void CloseDialog();

protected:
    // The dialog closes and the level hears the event, unless it has closed already.
    void CloseAndDispatch(const CStringId& type);
    void OnButtonUp(GenericSwitcher::ButtonViewController* button, const CStringId& type);
    void PopulateToplist();
    void OnConnectionStateChanged(const Flash::Event& event);

    BaseGameOverDialogView* dialog;
    GenericSwitcher::ISwitcherLevel* level;
    GrowthRateModel* growthRate;
    ToplistModel* toplistModel;

private:
    struct SButtonListener
    {
        GenericSwitcher::ButtonViewController* button;
        unsigned long id;
    };
    std::vector<SButtonListener> buttonListeners;
};

class QuitGameOverDialogViewMediator : public BaseGameOverDialogViewMediator
{
public:
    explicit QuitGameOverDialogViewMediator(Robotlegs::ServiceLocator& locator);
    void OnRegister() override;
};

class BaseFailGameOverDialogViewMediator : public BaseGameOverDialogViewMediator
{
public:
    explicit BaseFailGameOverDialogViewMediator(Robotlegs::ServiceLocator& locator);
    void OnRegister() override;

private:
    GenericSwitcher::IItemTargetProgressModel* progress;
    GenericSwitcher::IGameRules* rules;
};

class FailedGameOverDialogViewMediator : public BaseFailGameOverDialogViewMediator
{
public:
    using BaseFailGameOverDialogViewMediator::BaseFailGameOverDialogViewMediator;
};

class FailedCollectionGameOverDialogViewMediator : public BaseFailGameOverDialogViewMediator
{
public:
    using BaseFailGameOverDialogViewMediator::BaseFailGameOverDialogViewMediator;
};

class SuccessGameOverDialogViewMediator : public BaseGameOverDialogViewMediator
{
public:
    explicit SuccessGameOverDialogViewMediator(Robotlegs::ServiceLocator& locator);
    void OnRegister() override;
};

class SuccessBossGameOverDialogViewMediator : public SuccessGameOverDialogViewMediator
{
public:
    using SuccessGameOverDialogViewMediator::SuccessGameOverDialogViewMediator;
};

class SuccessCollectionGameOverDialogViewMediator : public BaseGameOverDialogViewMediator
{
public:
    explicit SuccessCollectionGameOverDialogViewMediator(Robotlegs::ServiceLocator& locator);
    void OnRegister() override;
};
