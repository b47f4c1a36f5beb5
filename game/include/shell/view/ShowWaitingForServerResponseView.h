#pragma once
// The screen that blocks the game while the shell waits for a backend answer. Nothing closes it
// but its mediator, two seconds after the wait has ended.

#include "core/base/SP.h"
#include "robotlegs/Mediator.h"
#include "shared/view/ModalView.h"

namespace Flash
{
class Timer;
class TimerManager;
} // namespace Flash

class ShowWaitingForServerResponseView : public ModalView
{
public:
    // What the text says while a purchase whose answer was lost is checked.
    static constexpr const char* CHECKING_KEY = "payment.checking";

    // With showText false the waiting text is hidden.
    ShowWaitingForServerResponseView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                                     CSceneObject* parent, CSceneObjectLayouts* layouts, bool showText);

    // The text says that a purchase whose answer was lost is being checked.
    void ShowChecking();
    // Neither the back button nor a tap closes it.
    void Close() override {}
    virtual void ForceClose() { ModalView::Close(); }
};

class ShowWaitingForServerResponseViewMediator : public Robotlegs::Mediator
{
public:
    static constexpr float CLOSE_DELAY_SECONDS = 2.0f;

    explicit ShowWaitingForServerResponseViewMediator(Robotlegs::ServiceLocator& locator);
    ~ShowWaitingForServerResponseViewMediator() override;

    void OnRegister() override;
    void OnRemove() override;
    void OnSetDerivedView(Robotlegs::View* view) override;

private:
    void OnResume();
    void OnChecking();

    ShowWaitingForServerResponseView* waitingView;
    Flash::TimerManager* timerManager;
    unsigned long resumeListener;
    unsigned long checkingListener;
    SP<Flash::Timer> closeTimer;
};
