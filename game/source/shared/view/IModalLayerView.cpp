/*
 * Gives its host a modal layer and tells it when the coordinator gets its first modal view and
 * when all of them are gone.
 */
#include "shared/view/IModalLayerView.h"

#include "shared/view/ModalViewCoordinator.h"

IModalLayerView::IModalLayerView(Robotlegs::ServiceLocator& locator, ModalViewCoordinator& coordinator,
                                 unsigned int layer)
    : modalLayer(new ModalLayerView(locator, coordinator, layer)), coordinatorListeners(&coordinator, 20)
{
    // Through the virtual slots, so that the host's overrides run.
    coordinatorListeners.AddEventListener(ModalViewCoordinatorEvent::FIRST_MODAL_VIEW_ADDED,
                                          [this](const Flash::Event& event) { OnFirstModalViewAdded(event); });
    coordinatorListeners.AddEventListener(ModalViewCoordinatorEvent::ALL_MODAL_VIEWS_REMOVED,
                                          [this](const Flash::Event& event) { OnAllModalViewsRemoved(event); });
}

IModalLayerView::~IModalLayerView()
{
    // The callbacks capture this, so they are taken off before the layer is released and the
    // object goes.
    coordinatorListeners.RemoveAllListeners();
    modalLayer = nullptr;
}
