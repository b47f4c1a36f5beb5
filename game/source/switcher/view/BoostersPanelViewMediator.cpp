/*
 * Connects the booster panel to the game: touches on its buttons become select, unselect, purchase
 * or settings actions, and game events refresh, slide or reset the panel. A touch made while the
 * panel's interactions are off is kept in waitingTouch, which holds one touch at a time, and is
 * replayed by the listener the panel calls when they come back on. While a touch waits, tutorial
 * lessons may be held back through the hook dispatcher, so a path that drops or replays the touch
 * must also give back its hold.
 */
#include "switcher/view/BoostersPanelViewMediator.h"

#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "genericswitcher/event/BoosterSelectEvent.h"
#include "genericswitcher/event/BoostersChangedEvent.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/PaymentViewEvent.h"
#include "shared/event/TutorialEvent.h"
#include "shared/model/ProductPlacement.h"
#include "shared/view/LevelSettingsView.h"
#include "shell/model/Tutorial/TutorialHooks.h"
#include "shell/model/Tutorial/TutorialModel.h"
#include "shell/model/Tutorial/TutorialParameters.h"
#include "switcher/event/BoosterPanelViewEvent.h"
#include "switcher/event/EndGameSwipeEvent.h"
#include "switcher/event/QuitButtonClickedEvent.h"
#include "switcher/model/GrellSwitcherBooster.h"
#include "switcher/model/tutorial/SwitcherTutorialHookDispatcher.h"
#include "switcher/view/BoosterViewController.h"
#include "switcher/view/BoostersPanelView.h"
#include "switcher/view/SwitcherView.h"
#include "wexmoorcommon/flash/TouchEvent.h"

using namespace GenericSwitcher;

BoostersPanelViewMediator::BoostersPanelViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , locator(locator)
    , panel(nullptr)
    , boosters(locator.Resolve<SwitcherBoostersModel>())
    , level(locator.Resolve<ISwitcherLevel>())
    , hooks(locator.Resolve<SwitcherTutorialHookDispatcher>())
    , lessons(locator.Resolve<TutorialModel>())
    , gameRunning(false)
    , settingsRequests(0)
    , waitingTouch(0)
{
}

BoostersPanelViewMediator::~BoostersPanelViewMediator() { OnRemove(); }

void BoostersPanelViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    // Another kind of view gives null here, and OnRegister then adds no listeners at all.
    panel = dynamic_cast<BoostersPanelView*>(view);
}

void BoostersPanelViewMediator::OnRegister()
{
    if (panel == nullptr)
        return;
    AddContextListener(
        GameEvent::GAME_STARTED,
        [this](const Flash::Event&)
        {
            panel->CreateBoosterViewControllers(locator);
            for (const SP<BoosterViewController>& button : panel->GetBoosterViewControllers())
            {
                // The listener takes a plain pointer, since a shared one stored in the button's
                // own listener would keep the button alive through itself. The button must still
                // exist when OnRemove runs, because the listener is removed through this pointer.
                BoosterViewController* held = button.Get();
                const unsigned long id = held->AddEventListener(BoosterPanelViewEvent::BOOSTER_PANEL_CLICKED,
                                                                [this, held](const Flash::Event&)
                                                                { OnBoosterPanelClicked(held->GetBoosterId()); });
                inputListeners.push_back(SInputListener{held, BoosterPanelViewEvent::BOOSTER_PANEL_CLICKED, id});
            }
        });
    // A touch that waited for the board counts once the turn begins.
    panel->SetInteractionsEnabledListener(
        [this]()
        {
            // Copied and cleared before it is acted on, so the same touch cannot be replayed if
            // the handling leads back here.
            const unsigned int waiting = waitingTouch;
            waitingTouch = 0;
            if (waiting == SETTINGS_TOUCH)
            {
                if (gameRunning)
                    OnLevelSettingsMenuButtonClicked();
                // The settings, if they opened, have announced themselves: the hold goes either way.
                if (hooks != nullptr)
                    hooks->ReleasePanel(ELessonPanel::LEVEL_SETTINGS);
                // A booster touched before the settings held the lessons too.
                HandOverLessons();
                return;
            }
            // Zero means that no touch waits, so booster id 0 cannot be replayed. A touch that
            // outlived the game is not acted on either.
            if (waiting == 0 || !gameRunning)
                return;
            // The click comes before the release: the confirm panel it may open can then take its
            // own hold, with no gap in which a lesson could start.
            OnBoosterPanelClicked(waiting);
            HandOverLessons();
        });
    AddContextListener(BoostersChangedEvent::CHANGED, [this](const Flash::Event&) { UpdateBoosterViewControllers(); });
    AddContextListener(UseBoosterEvent::USE_BOOSTER, [this](const Flash::Event&) { UpdateBoosterViewControllers(); });
    AddContextListener(BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_HIDE,
                       [this](const Flash::Event&) { panel->SlideOut(); });
    AddContextListener(BoosterPanelViewEvent::BOOSTER_PANEL_REQUEST_SHOW,
                       [this](const Flash::Event&) { panel->SlideIn(); });
    if (GenericSwitcher::ButtonViewController* settings = panel->GetSettingsButton())
    {
        const unsigned long id = settings->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&)
                                                            { OnLevelSettingsMenuButtonClicked(); });
        inputListeners.push_back(SInputListener{settings, Flash::TouchEvent::UP, id});
    }
    AddContextListener(GameEvent::GAME_ENDED,
                       [this](const Flash::Event&)
                       {
                           // Cleared first thing, so a settings touch after the end is refused by
                           // OnLevelSettingsMenuButtonClicked.
                           gameRunning = false;
                           ForgetWaitingTouch();
                       });
    // Out of moves, a touch from before the offer is not carried past it: the offer is decided
    // before the last move's cascade has played, and a touch may come during that cascade.
    AddContextListener(EndGameSwipeEvent::SHOW_END_GAME_SWIPE, [this](const Flash::Event&) { ForgetWaitingTouch(); });
    AddContextListener(EndGameSwipeEvent::HIDE_END_GAME_SWIPE, [this](const Flash::Event&) { ForgetWaitingTouch(); });
    AddContextListener(GameEvent::GAME_STARTED,
                       [this](const Flash::Event&)
                       {
                           // The settings stay closed until this has run, as gameRunning starts
                           // out false. A touch left from before the start is dropped with its
                           // holds.
                           gameRunning = true;
                           ForgetWaitingTouch();
                       });
}

void BoostersPanelViewMediator::OnRemove()
{
    // The list is emptied afterwards, so the destructor can call this again after a normal removal
    // without removing a listener twice.
    for (const SInputListener& listener : inputListeners)
        listener.input->RemoveEventListener(listener.type, listener.id);
    inputListeners.clear();
    // Gives up this mediator's reference; the host was handed the view too, so this is not a
    // request to close it.
    settingsView = SP<Robotlegs::MediatedView<ModalView>>();
}

// A booster chosen while the board plays opens its confirm panel once the turn begins: a lesson
// starting meanwhile waits behind that panel, never showing for the frames before it. The hook
// dispatcher keeps the hold, once per kind.
void BoostersPanelViewMediator::HoldLessons()
{
    if (hooks != nullptr)
        hooks->HoldPanel(ELessonPanel::BOOSTER_CONFIRM);
}

// The confirm panel up, opened just before, holds the lessons itself; without it they come back.
void BoostersPanelViewMediator::HandOverLessons()
{
    if (hooks != nullptr)
        hooks->ReleasePanel(ELessonPanel::BOOSTER_CONFIRM);
}

// A settings touch that waited was announced to the lessons; dropped, it gives them back.
void BoostersPanelViewMediator::DropWaitingTouch()
{
    if (waitingTouch == SETTINGS_TOUCH && hooks != nullptr)
        hooks->ReleasePanel(ELessonPanel::LEVEL_SETTINGS);
    waitingTouch = 0;
}

void BoostersPanelViewMediator::ForgetWaitingTouch()
{
    // Both kinds of hold are given back. The booster hold is released whatever waits now, because
    // a settings touch may have replaced a booster touch: with booster 5 in stock, touching it
    // takes the booster hold, and touching the settings next changes waitingTouch but leaves that
    // hold on.
    DropWaitingTouch();
    HandOverLessons();
}

void BoostersPanelViewMediator::UpdateBoosterViewControllers()
{
    // Each button is looked up by its own id, not by position; without a booster model it is
    // updated with a null booster.
    for (const SP<BoosterViewController>& button : panel->GetBoosterViewControllers())
        button->Update(boosters != nullptr ? boosters->GetBoosterById(button->GetBoosterId()) : SP<SwitcherBooster>());
}

// With interactions off the touch is stored for later. Otherwise the current selection is cleared,
// and the touched booster is selected if there is any of it, or offered for sale if there is none
// and it is not locked.
void BoostersPanelViewMediator::OnBoosterPanelClicked(unsigned int boosterId)
{
    if (boosters == nullptr)
        return;
    if (panel != nullptr && !panel->AreInteractionsEnabled())
    {
        // The last touch while the board plays is the one acted on.
        DropWaitingTouch();
        // Stored before the booster is looked up, so even an id without a booster replaces the
        // earlier touch. The lessons are held just for a booster in stock, since one with none
        // left leads to the purchase view and not to the confirm panel.
        waitingTouch = boosterId;
        const SP<SwitcherBooster> chosen = boosters->GetBoosterById(boosterId);
        if (!chosen.IsNull() && chosen->GetAmount() != 0)
            HoldLessons();
        return;
    }
    // A second tap on the selected booster unselects it, and only that.
    if (const SP<SwitcherBooster> selected = boosters->GetSelectedBooster())
    {
        // The old selection is cleared before a new one is announced. With 5 selected, a tap on 5
        // ends after the unselect, while a tap on 4 unselects 5 and goes on to select 4.
        const unsigned int selectedId = static_cast<unsigned int>(selected->GetTypeId());
        Dispatch(BoosterSelectEvent(BoosterSelectEvent::UNSELECTED_IN_VIEW, selectedId));
        if (selectedId == boosterId)
            return;
    }
    const SP<SwitcherBooster> booster = boosters->GetBoosterById(boosterId);
    if (booster.IsNull())
        return;
    // A locked booster with none in stock gets no answer. One of another type has no lock and no
    // product package to read, so its purchase view is asked for with package 0.
    const GrellSwitcherBooster* grell = dynamic_cast<const GrellSwitcherBooster*>(booster.Get());
    if (booster->GetAmount() != 0)
        Dispatch(BoosterSelectEvent(BoosterSelectEvent::SELECTED_IN_VIEW, boosterId));
    else if (grell == nullptr || !grell->IsLocked())
    {
        const SP<ProductPlacement> placement(
            new ProductPlacement(ProductPlacement::INGAME, level != nullptr ? level->GetId() : 0));
        Dispatch(PaymentViewEvent(PaymentViewEvent::SHOW_BUY_BOOSTER_VIEW,
                                  grell != nullptr ? static_cast<int>(grell->GetHardCurrencyProductPackageId()) : 0,
                                  placement, 0));
    }
}

// Returns true when the request went through, and false when it was refused or put off until the
// board settles. True does not promise an open view: without a modal host or a switcher view
// nothing is created.
bool BoostersPanelViewMediator::OnLevelSettingsMenuButtonClicked()
{
    const SwitcherView* screen = panel != nullptr ? panel->GetSwitcherView() : nullptr;
    // Past this test the panel is used without a null check: gameRunning becomes true in a
    // listener that OnRegister adds after checking the panel.
    if ((screen != nullptr && screen->HasModalViews()) || !gameRunning)
        return false;
    if (!panel->AreInteractionsEnabled())
    {
        // Further settings taps while one waits change nothing, so the hold is asked for once. A
        // waiting booster touch is replaced, though its lesson hold stays until the replay or
        // ForgetWaitingTouch.
        if (waitingTouch != SETTINGS_TOUCH)
        {
            DropWaitingTouch();
            waitingTouch = SETTINGS_TOUCH;
            // The settings open once the board settles: a lesson coming before waits behind them.
            if (hooks != nullptr)
                hooks->HoldPanel(ELessonPanel::LEVEL_SETTINGS);
        }
        return false;
    }
    ++settingsRequests;
    IModalLayerView* host = panel->GetModalLayerHost();
    if (host != nullptr && screen != nullptr)
    {
        // The context's dispatcher outlives the panel and this mediator.
        Flash::IEventDispatcher* context = GetEventDispatcher();
        // The quit callback captures the dispatcher and not this mediator, so it does not depend
        // on the mediator still being there when the player quits.
        LevelSettingsView* settings = new LevelSettingsView(
            locator, screen->GetSceneObject(),
            [context]()
            {
                if (context != nullptr)
                    context->DispatchEvent(QuitButtonClickedEvent(QuitButtonClickedEvent::CLICKED));
            });
        settingsView = Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView, LevelSettingsView>(
            locator, panel->GetMediatorMap(), settings);
        host->AddModalView(settingsView);
    }
    return true;
}

void BoostersPanelViewMediator::OnMenuButtonPressed(const Flash::Event&)
{
    // Unlike a touch on the settings button, this way in is closed while a lesson runs or the
    // panel is hidden. The remaining checks are left to the shared click handler, which can also
    // make the request wait.
    if ((lessons != nullptr && lessons->IsLessonRunning()) || panel == nullptr ||
        panel->GetSceneObject()->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
        return;
    OnLevelSettingsMenuButtonClicked();
}
