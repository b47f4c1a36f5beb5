#pragma once
// The level screen's root view: it owns the board and the panels around it, hosts the level's dialogs and swipes on
// its modal layer, takes no touches anywhere while a dialog is open, and holds the banner that
// a touch on the screen may cut short. The level's playback steps reach the child views here.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "robotlegs/MediatedView.h"
#include "robotlegs/View.h"
#include "shared/view/IModalLayerView.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "switcher/view/BoardView.h"
#include "switcher/view/BoosterSelectConfirmView.h"
#include "switcher/view/BoostersPanelView.h"
#include "switcher/view/CollectibleAchievedView.h"
#include "switcher/view/InfoPanelView.h"

#include <memory>

class CTimer;
class ICoreSystems;
class SlideInScene;

namespace GenericSwitcher
{
class GameModeEnum;
}

class SwitcherView : public Robotlegs::View, public IModalLayerView
{
public:
    // The level screen's dialogs live on this modal layer.
    static const unsigned int MODAL_LAYER = 4;
    // What each of the level's dialogs stands on screen as.
    static ELessonPanel LessonPanelOf(const ModalView& dialog);

    SwitcherView(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, unsigned int episodeId,
                 unsigned int numberOfItemTargets, const CVector<unsigned int>& scoreTargets,
                 const GenericSwitcher::GameModeEnum* gameMode, ModalViewCoordinator& coordinator);
    ~SwitcherView() override;

    // The board lays itself out from the screen's top-left corner, the rest around the centre.
    void ScreenSizeChanged(const Math::CVector2i& size) override;
    // Frees the dialogs closed since the last frame.
    void Update(const CTimer& timer);
    void OnFirstModalViewAdded(const Flash::Event& event) override;
    void OnAllModalViewsRemoved(const Flash::Event& event) override;
    // The previous banner is let go.
    void AddSlideInScene(const std::shared_ptr<SlideInScene>& scene) { slideInScene = scene; }

    // The boosters panel's buttons and its settings button take touches or not.
    void EnableBoostersPanelInteractions(bool enabled);
    void SetNumberOfMovesLeft(unsigned int movesLeft);
    // The boosters panel and the info panel, hidden under the end-game swipe.
    void SetPanelsVisible(bool visible);

    BoardView& GetBoardView() const { return *board.GetView(); }
    BoostersPanelView& GetBoostersPanelView() const { return *boostersPanel.GetView(); }
    InfoPanelView& GetInfoPanelView() const { return *infoPanel.GetView(); }
    BoosterSelectConfirmView& GetBoosterSelectConfirmView() const { return *boosterSelectConfirm.GetView(); }
    // Hidden until a step announces a collectible with it.
    CollectibleAchievedView& GetCollectibleAchievedView() const { return *collectibleAchieved; }
    Robotlegs::Mediator* GetBoosterSelectConfirmMediator() const { return boosterSelectConfirm.GetMediator(); }
    Robotlegs::Mediator* GetBoostersPanelMediator() const { return boostersPanel.GetMediator(); }
    Robotlegs::MediatorMap& GetMediatorMap() const { return mediatorMap; }
    const std::shared_ptr<SlideInScene>& GetSlideInScene() const { return slideInScene; }
    bool HasModalViews() const { return GetModalLayerView().HasModalViews(); }

private:
    static CSceneObject* MakeBoardOrigin(CSceneObject* parent, ICoreSystems* coreSystems);

    // The view's object stands at the screen's centre; this one at its top-left corner.
    CAutoPointer<CSceneObject> boardOrigin;
    Robotlegs::MediatedView<BoardView> board;
    Robotlegs::MediatedView<BoostersPanelView> boostersPanel;
    Robotlegs::MediatedView<InfoPanelView> infoPanel;
    Robotlegs::MediatedView<BoosterSelectConfirmView> boosterSelectConfirm;
    std::unique_ptr<CollectibleAchievedView> collectibleAchieved;
    Robotlegs::MediatorMap& mediatorMap;
    std::shared_ptr<SlideInScene> slideInScene;
};
