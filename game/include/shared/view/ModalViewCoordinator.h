#pragma once
// Counts the dialogs open over every modal layer of the shell and the screens, and tells its
// listeners when the first one opens and when the last one has gone.

#include "core/strings/CStringId.h"
#include "wexmoorcommon/flash/Event.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

class ModalViewCoordinatorEvent : public Flash::Event
{
public:
    static constexpr CStringId FIRST_MODAL_VIEW_ADDED{"ModalViewCoordinatorEvent::FIRST_MODAL_VIEW_ADDED"};
    static constexpr CStringId ALL_MODAL_VIEWS_REMOVED{"ModalViewCoordinatorEvent::ALL_MODAL_VIEWS_REMOVED"};

    explicit ModalViewCoordinatorEvent(const CStringId& type) : Flash::Event(type) {}
};

class ModalViewCoordinator : public Flash::EventDispatcher
{
public:
    ModalViewCoordinator() : Flash::EventDispatcher(160), numberOfModalViews(0) {}

    void ModalViewAdded()
    {
        if (numberOfModalViews++ == 0)
            DispatchEvent(ModalViewCoordinatorEvent(ModalViewCoordinatorEvent::FIRST_MODAL_VIEW_ADDED));
    }
    // A removal the count never saw changes nothing: the count never goes below 0.
    void ModalViewRemoved()
    {
        if (numberOfModalViews <= 0)
            return;
        if (numberOfModalViews-- == 1)
            DispatchEvent(ModalViewCoordinatorEvent(ModalViewCoordinatorEvent::ALL_MODAL_VIEWS_REMOVED));
    }
    bool HasModalViews() const { return numberOfModalViews > 0; }
    int GetNumberOfModalViews() const { return numberOfModalViews; }

private:
    int numberOfModalViews;
};
