#pragma once
// The part of a screen view that hosts dialogs: it owns the screen's modal layer and hears
// from the coordinator when the first dialog of all layers opens and when the last one goes.

#include "core/base/CAutoPointer.h"
#include "shared/view/ModalLayerView.h"

namespace Flash
{
class Event;
}

class IModalLayerView
{
public:
    IModalLayerView(Robotlegs::ServiceLocator& locator, ModalViewCoordinator& coordinator, unsigned int layer);
    virtual ~IModalLayerView();
    IModalLayerView(const IModalLayerView&) = delete;
    IModalLayerView& operator=(const IModalLayerView&) = delete;

    virtual void OnFirstModalViewAdded(const Flash::Event& event) = 0;
    virtual void OnAllModalViewsRemoved(const Flash::Event& event) = 0;

    void AddModalView(const ModalLayerView::ModalViewEntry& view) { modalLayer->AddModalView(view); }
    void AddModalViewToFront(const ModalLayerView::ModalViewEntry& view) { modalLayer->AddModalViewToFront(view); }
    ModalLayerView& GetModalLayerView() const { return *modalLayer; }

protected:
    CAutoPointer<ModalLayerView> modalLayer;
    FlashUtil::AtomicEventDispatcherListenerContainer coordinatorListeners;
};
