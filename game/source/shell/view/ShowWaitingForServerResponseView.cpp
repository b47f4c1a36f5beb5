/*
 * Shows a modal waiting screen while a server answer is due and closes it shortly after the answer
 * has come. The view hides or shows a text on the screen, and its mediator drives it from two
 * context events. A checking event changes the text and makes it visible; a resume event ends the
 * listening and starts a one-shot timer that closes the view. The listener ids and the timer are
 * the mediator's state, and both are cleared once they are used up.
 */
#include "shell/view/ShowWaitingForServerResponseView.h"

#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shell/event/WaitForServerResponseEvent.h"
#include "shell/service/DerarServiceProductPackageEvent.h"
#include "wexmoorcommon/flash/Timer.h"
#include "wexmoorcommon/flash/TimerManager.h"

namespace
{
// The constructor and ShowChecking look up the same scene object by this name, so the layout must
// contain it for either to have an effect.
const CStringId PURCHASING_TEXT("purchasing_text");
} // namespace

ShowWaitingForServerResponseView::ShowWaitingForServerResponseView(Robotlegs::ServiceLocator& locator,
                                                                   const SP<ManagedSceneObject>& scene,
                                                                   CSceneObject* parent, CSceneObjectLayouts* layouts,
                                                                   bool showText)
    : ModalView(locator, scene, parent, true, LOCATION_CENTRE)
{
    // Stored before the screen size is applied, so that the call below already finds the layouts
    // in place.
    this->layouts = layouts;
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
    CSceneObject* object = GetSceneObject();
    // The lookup happens only when the text is to be hidden. Otherwise the text keeps the
    // visibility that the scene gives it.
    CSceneObject* text = object != nullptr && !showText ? object->Find(PURCHASING_TEXT) : nullptr;
    if (text != nullptr)
        text->SetVisibility(CSceneObject::VISIBILITY_NEVER);
}

// Works also on a screen that was built without its text, since the text is made visible again
// here.
void ShowWaitingForServerResponseView::ShowChecking()
{
    CSceneObject* object = GetSceneObject();
    CSceneObject* text = object != nullptr ? object->Find(PURCHASING_TEXT) : nullptr;
    if (text == nullptr || coreSystems == nullptr)
        return;
    // The new wording is set first, so the purchasing text does not appear in its place.
    SceneObjectUtil::LocalizeFromKey(*text, CHECKING_KEY, *coreSystems);
    text->SetVisibility(CSceneObject::VISIBILITY_ALWAYS);
}

// An id of 0 stands for a listener that is not registered, and OnRemove tests for it.
ShowWaitingForServerResponseViewMediator::ShowWaitingForServerResponseViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , waitingView(nullptr)
    , timerManager(locator.Resolve<Flash::TimerManager>())
    , resumeListener(0)
    , checkingListener(0)
{
}

// The view goes with the mediator: a close still waiting must not reach it.
ShowWaitingForServerResponseViewMediator::~ShowWaitingForServerResponseViewMediator()
{
    if (closeTimer)
        closeTimer->Stop();
}

void ShowWaitingForServerResponseViewMediator::OnRegister()
{
    resumeListener =
        AddContextListener(WaitForServerResponseEvent::RESUME, [this](const Flash::Event&) { OnResume(); });
    checkingListener = AddContextListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_CHECKING,
                                          [this](const Flash::Event&) { OnChecking(); });
}

void ShowWaitingForServerResponseViewMediator::OnChecking()
{
    if (waitingView != nullptr)
        waitingView->ShowChecking();
}

// Can run twice, as OnResume calls it too. Each id is set to 0 after use, so a second call finds
// nothing left to remove.
void ShowWaitingForServerResponseViewMediator::OnRemove()
{
    if (resumeListener != 0)
        RemoveListener(WaitForServerResponseEvent::RESUME, resumeListener);
    resumeListener = 0;
    if (checkingListener != 0)
        RemoveListener(DerarServiceProductPackageEvent::PRODUCT_PACKAGE_BUY_CHECKING, checkingListener);
    checkingListener = 0;
}

void ShowWaitingForServerResponseViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    waitingView = static_cast<ShowWaitingForServerResponseView*>(view);
}

void ShowWaitingForServerResponseViewMediator::OnResume()
{
    // Only the first resume counts.
    OnRemove();
    if (timerManager == nullptr)
        return;
    // The callback captures this, which is why the destructor stops a timer that is still pending.
    // REPEAT_NONE lets it fire a single time.
    closeTimer = timerManager->CreateDelayedExecution(
        CLOSE_DELAY_SECONDS,
        [this]()
        {
            // Emptied before the close, so that a destructor run as a result of it finds no timer
            // to stop. ForceClose stays last, because the mediator may be gone afterwards.
            closeTimer = SP<Flash::Timer>();
            if (waitingView != nullptr)
                waitingView->ForceClose();
        },
        Flash::Timer::REPEAT_NONE);
}
