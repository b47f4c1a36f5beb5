/*
 * Has the board's grid drawn when a game is prepared, by handing the view the board's empty spaces
 * and then having it create its mesh. The view must have been set before that event arrives, or
 * the handler does nothing.
 */
#include "switcher/view/BackgroundViewMediator.h"

#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "genericswitcher/event/GameEvent.h"
#include "genericswitcher/event/ResizeEvent.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "genericswitcher/model/facet/EmptySpaceViewFacet.h"
#include "genericswitcher/model/facet/FacetUtils.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/view/BackgroundView.h"

BackgroundViewMediator::BackgroundViewMediator(Robotlegs::ServiceLocator& locator)
    : Robotlegs::Mediator(locator)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , boardModel(locator.Resolve<GenericSwitcher::IBoardModel>())
    , backgroundView(nullptr)
{
}

void BackgroundViewMediator::OnSetDerivedView(Robotlegs::View* view)
{
    // A view of another type gives null here, which OnPrepareGame tests for.
    backgroundView = dynamic_cast<BackgroundView*>(view);
}

void BackgroundViewMediator::OnRegister()
{
    AddContextListener(GenericSwitcher::GameEvent::PREPARE_GAME,
                       [this](const Flash::Event& event) { OnPrepareGame(event); });
    AddViewListener(GenericSwitcher::ResizeEvent::RESIZE, [this](const Flash::Event& event) { OnScreenResize(event); });
}

void BackgroundViewMediator::OnPrepareGame(const Flash::Event&)
{
    if (backgroundView == nullptr || boardModel == nullptr)
        return;
    // The spaces go in before Create, which builds the mesh from them at once; in the other order
    // the grid would show the holes of the previous board.
    backgroundView->AddEmptySpaces(
        GenericSwitcher::FacetUtils::GetFacetsFromFacets<GenericSwitcher::BoardObjectFacet,
                                                         GenericSwitcher::EmptySpaceViewFacet>(
            boardModel->GetBoardObjects()));
    if (coreSystems == nullptr)
    {
        CLog::Error("BackgroundViewMediator: no core systems; the board's grid is not drawn");
        return;
    }
    backgroundView->Create(*coreSystems);
}

// Layouts follow through the view's own screen-size hook.
void BackgroundViewMediator::OnScreenResize(const Flash::Event&) {}
