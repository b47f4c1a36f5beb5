/*
 * Translates purchase, payment view and tutorial events into TutorialHookEvents, which Tutorial
 * listens to for its starts and steps. Three listeners are added on construction and removed on
 * destruction, and each fills a parameter bag and dispatches one hook with it. The keys are a
 * contract with the readers: Tutorial looks up "tutorialClass", "unfinished" and "targetGone" by
 * these exact texts.
 */
#include "shell/model/Tutorial/ShellTutorialHookDispatcher.h"

#include "robotlegs/ServiceLocator.h"
#include "shared/event/BuyProductPackageEvent.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shared/event/TutorialHookEvent.h"
#include "shell/model/Tutorial/ITutorial.h"
#include "shell/model/Tutorial/Tutorial.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

ShellTutorialHookDispatcher::ShellTutorialHookDispatcher(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Actor(locator)
    , listenedDispatcher(locator.Resolve<Flash::IEventDispatcher>())
    , tryBuyListener(0)
    , showBuyBoosterListener(0)
    , deactivatedListener(0)
{
    Initialize();
}

ShellTutorialHookDispatcher::~ShellTutorialHookDispatcher()
{
    if (listenedDispatcher == nullptr)
        return;
    // The listeners capture this object, so none may stay registered after it. Each is removed by
    // its event type and the id AddEventListener returned, and the dispatcher, kept as a plain
    // pointer, must still exist here.
    listenedDispatcher->RemoveEventListener(BuyProductPackageEvent::TRY_BUY, tryBuyListener);
    listenedDispatcher->RemoveEventListener(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW, showBuyBoosterListener);
    listenedDispatcher->RemoveEventListener(TutorialEvent::TUTORIAL_DEACTIVATED, deactivatedListener);
}

void ShellTutorialHookDispatcher::Initialize()
{
    if (listenedDispatcher == nullptr)
        return;
    tryBuyListener = listenedDispatcher->AddEventListener(BuyProductPackageEvent::TRY_BUY,
                                                          [this](const Flash::Event& event) { OnTryBuy(event); });
    showBuyBoosterListener = listenedDispatcher->AddEventListener(
        PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW, [this](const Flash::Event& event) { OnShowBuyBoosterView(event); });
    deactivatedListener = listenedDispatcher->AddEventListener(
        TutorialEvent::TUTORIAL_DEACTIVATED, [this](const Flash::Event& event) { OnTutorialDeactivated(event); });
}

// Screens forward events unchanged, so an event of the type may arrive without its payload;
// such a one carries no parameter.
void ShellTutorialHookDispatcher::OnTryBuy(const Flash::Event& event)
{
    TutorialParameters parameters;
    if (const BuyProductPackageEvent* buy = dynamic_cast<const BuyProductPackageEvent*>(&event))
        parameters.SetParameter("productPackageId", static_cast<int>(buy->productPackageType));
    Dispatch(TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, TutorialHooks::TRY_BUY_PRODUCT_PACKAGE,
                               parameters));
}

void ShellTutorialHookDispatcher::OnShowBuyBoosterView(const Flash::Event& event)
{
    TutorialParameters parameters;
    // The value is the event's productPackageType although the key says "boosterId", so a lesson
    // has to compare it with that numbering.
    if (const PaymentViewEvent* payment = dynamic_cast<const PaymentViewEvent*>(&event))
        parameters.SetParameter("boosterId", static_cast<int>(payment->productPackageType));
    Dispatch(
        TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, TutorialHooks::SHOW_BUY_BOOSTER, parameters));
}

void ShellTutorialHookDispatcher::OnTutorialDeactivated(const Flash::Event& event)
{
    TutorialParameters parameters;
    // An id, never an address: a successor looks its predecessor up in the tutorial model.
    const TutorialEvent* ended = dynamic_cast<const TutorialEvent*>(&event);
    // The key says class but the value is the id: for 7, Tutorial::IsAfter looks up tutorial 7 and
    // compares its overlay class name with the one it expects.
    if (ended != nullptr && ended->tutorial != nullptr)
        parameters.SetParameter("tutorialClass", ended->tutorial->GetTutorialId());
    // A step left unfinished starts no next step; one whose panel closed under it sends the group
    // back to its first.
    const Tutorial* lesson = ended != nullptr ? dynamic_cast<const Tutorial*>(ended->tutorial) : nullptr;
    // The state can be relied on here because Tutorial::End sets it, and the mark for a gone
    // target, before Deactivate dispatches the event.
    if (lesson != nullptr && lesson->GetState() == ELessonState::UNFINISHED)
    {
        // A lesson whose panel closed goes out with both "unfinished" and "targetGone" set to 1,
        // one left because the screen changed with "unfinished" alone, and a completed one with
        // neither, which IsAfter takes as leave to start the next step.
        parameters.SetParameter("unfinished", 1);
        if (lesson->LeftForGoneTarget())
            parameters.SetParameter("targetGone", 1);
    }
    Dispatch(
        TutorialHookEvent(TutorialHookEvent::TUTORIAL_HOOK_TRIGGERED, TutorialHooks::TUTORIAL_DEACTIVATED, parameters));
}
