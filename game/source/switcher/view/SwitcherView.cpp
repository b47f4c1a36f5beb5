/*
 * Puts the level screen together: board, booster panel, info panel, booster confirmation and
 * collectible notice, with a layer for modal dialogs on top of that. The constructor builds the
 * scene tree in drawing order and tells the modal layer how to classify dialogs through
 * LessonPanelOf. While a modal dialog is open, input to the screen's scene is switched off. The
 * destructor takes things down in a fixed order, because dialogs may still point at the board.
 */
#include "switcher/view/SwitcherView.h"

#include "app/ICoreSystems.h"
#include "boss/view/BossDifficultySelectionDialogView.h"
#include "boss/view/BossDifficultySelectionDialogViewMediator.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "genericswitcher/input/SceneObjectInputUtil.h"
#include "robotlegs/MediatorMap.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/LevelSettingsView.h"
#include "switcher/view/EndGameSwipeView.h"
#include "switcher/view/FailGameOverDialogViews.h"
#include "switcher/view/GoalSwipeView.h"
#include "switcher/view/PlayerQuitSwipeView.h"
#include "switcher/view/SuccessGameOverDialogViews.h"
#include "switcher/view/playback/SlideInScene.h"

SwitcherView::SwitcherView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                           unsigned int episodeId, unsigned int numberOfItemTargets,
                           const CVector<unsigned int>& scoreTargets, const GenericSwitcher::GameModeEnum* gameMode,
                           ModalViewCoordinator& coordinator)
    : Robotlegs::View(SP<ManagedSceneObject>(new EmptyManagedSceneObject()), nullptr, Math::CVector2i(100, 100))
    , IModalLayerView(locator, coordinator, MODAL_LAYER)
    , boardOrigin(MakeBoardOrigin(GetSceneObject(), locator.Resolve<ICoreSystems>()))
    , board(locator, mediatorMap, static_cast<int>(episodeId))
    , boostersPanel(locator, mediatorMap)
    , infoPanel(locator, mediatorMap, numberOfItemTargets, scoreTargets, gameMode)
    , boosterSelectConfirm(locator, mediatorMap)
    , collectibleAchieved(new CollectibleAchievedView(locator))
    , mediatorMap(mediatorMap)
{
    // Later children draw above earlier ones.
    boardOrigin->AddSceneObject(board->GetSceneObject(), -1);
    AddChild(*boostersPanel.GetView());
    AddChild(*boosterSelectConfirm.GetView());
    AddChild(*infoPanel.GetView());
    // The notice is added last, so it draws above the panels, and it stays hidden until something
    // shows it.
    if (CSceneObject* notice = collectibleAchieved->GetSceneObject())
    {
        GetSceneObject()->AddSceneObject(notice, -1);
        notice->SetVisibility(CSceneObject::VISIBILITY_NEVER);
    }
    // LEVEL_DIALOG is also what LessonPanelOf answers for a dialog it does not recognise.
    GetModalLayerView().SetPanelKinds(ELessonPanel::LEVEL_DIALOG, &SwitcherView::LessonPanelOf);
    // The settings dialog opens on this screen's layer.
    boostersPanel->SetModalLayerHost(this, this);
    // The boss difficulty choice opens on this screen when a boss level is retried.
    mediatorMap.MapView<BossDifficultySelectionDialogView, BossDifficultySelectionDialogViewMediator>();
}

SwitcherView::~SwitcherView()
{
    // A slide-in that is still running is cancelled before it is released, while the scene objects
    // of this view still exist.
    if (slideInScene)
        slideInScene->Cancel();
    slideInScene.reset();
    collectibleAchieved.reset();
    // The dialogs and their mediators go before the board they may point at.
    coordinatorListeners.RemoveAllListeners();
    // Dropping the layer may raise events as its dialogs go. The listeners were removed just
    // before, so those events cannot call back into a view that is half gone.
    modalLayer = nullptr;
    boardOrigin->RemoveFromParent();
}

// Called from the constructor's initialiser list, so it works from its arguments and touches no
// member. The origin is moved by minus half the screen size: 1280 by 720 gives (-640, -360).
// Without core systems it stays at zero until the first ScreenSizeChanged.
CSceneObject* SwitcherView::MakeBoardOrigin(CSceneObject* parent, ICoreSystems* coreSystems)
{
    CSceneObject* origin = new CSceneObject(parent, -1, 0);
    origin->SetName(CStringId("BoardOrigin"));
    if (coreSystems != nullptr)
    {
        const Math::CVector2i size = coreSystems->GetScreenSize();
        origin->GetTransformation().translation =
            Math::CVector3f(-static_cast<float>(size.x) / 2.0f, -static_cast<float>(size.y) / 2.0f, 0.0f);
        origin->GetTransformation().changed = true;
    }
    return origin;
}

void SwitcherView::ScreenSizeChanged(const Math::CVector2i& size)
{
    Robotlegs::View::ScreenSizeChanged(size);
    // The same formula as in MakeBoardOrigin; the two have to agree, or the board would jump at
    // the first size change.
    boardOrigin->GetTransformation().translation =
        Math::CVector3f(-static_cast<float>(size.x) / 2.0f, -static_cast<float>(size.y) / 2.0f, 0.0f);
    boardOrigin->GetTransformation().changed = true;
}

// Passes the frame time to the modal layer alone; the board and the panels are not driven from
// here.
void SwitcherView::Update(const CTimer& timer) { GetModalLayerView().Update(timer); }

void SwitcherView::OnFirstModalViewAdded(const Flash::Event&)
{
    // The board and the panels hang below this one scene object, so a single recursive call covers
    // them.
    GenericSwitcher::SceneObjectInputUtil::DisableSceneObjectInputRecursive(GetSceneObject());
}

void SwitcherView::OnAllModalViewsRemoved(const Flash::Event&)
{
    // Input comes back when the last dialog has gone, not when the first of several closes.
    GenericSwitcher::SceneObjectInputUtil::EnableSceneObjectInputRecursive(GetSceneObject());
}

void SwitcherView::EnableBoostersPanelInteractions(bool enabled)
{
    if (enabled)
        boostersPanel->EnableInteractions();
    else
        boostersPanel->DisableInteractions();
}

void SwitcherView::SetNumberOfMovesLeft(unsigned int movesLeft)
{
    infoPanel->GetSubPanel().SetNumberOfMovesLeft(movesLeft);
}

void SwitcherView::SetPanelsVisible(bool visible)
{
    // INHERIT lets the panels follow their parent, so showing them here does not override a hidden
    // screen. The board is left as it is.
    const CSceneObject::EVisibility visibility =
        visible ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER;
    boostersPanel->GetSceneObject()->SetVisibility(visibility);
    infoPanel->GetSceneObject()->SetVisibility(visibility);
}

// Sorts a dialog by its type, and the first match wins. A cast also matches derived classes, so a
// class that needs its own answer must be tested before its base.
ELessonPanel SwitcherView::LessonPanelOf(const ModalView& dialog)
{
    if (dynamic_cast<const LevelSettingsView*>(&dialog) != nullptr)
        return ELessonPanel::LEVEL_SETTINGS;
    if (dynamic_cast<const PlayerQuitSwipeView*>(&dialog) != nullptr)
        return ELessonPanel::QUIT_SWIPE;
    if (dynamic_cast<const EndGameSwipeView*>(&dialog) != nullptr)
        return ELessonPanel::OUT_OF_MOVES_OFFER;
    if (dynamic_cast<const QuitGameOverDialogView*>(&dialog) != nullptr ||
        dynamic_cast<const BaseFailGameOverDialogView*>(&dialog) != nullptr)
        return ELessonPanel::LEVEL_END_DIALOG;
    // The boss dialog derives from SuccessGameOverDialogView and is caught by the first cast. The
    // collection dialog does not derive from it and needs a cast of its own.
    if (dynamic_cast<const SuccessGameOverDialogView*>(&dialog) != nullptr ||
        dynamic_cast<const SuccessCollectionGameOverDialogView*>(&dialog) != nullptr)
        return ELessonPanel::LEVEL_WON;
    if (dynamic_cast<const GoalSwipeView*>(&dialog) != nullptr)
        return ELessonPanel::GOAL_SWIPE;
    if (dynamic_cast<const BossDifficultySelectionDialogView*>(&dialog) != nullptr)
        return ELessonPanel::BOSS_DIFFICULTY;
    // Dialogs not named above, among them the ordinary level info dialog, count as level dialogs.
    return ELessonPanel::LEVEL_DIALOG;
}
