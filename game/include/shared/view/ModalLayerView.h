#pragma once
// One stack of dialogs on a screen: only the top one is shown and takes touches, the back
// button closes it, and closed dialogs are freed at the next frame, so that a dialog is still
// whole during the handler that closed it.

#include "core/base/SP.h"
#include "robotlegs/MediatedView.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

#include <vector>

class CTimer;
class ICoreSystems;
class ModalView;
class ModalViewCoordinator;

namespace Robotlegs
{
class ServiceLocator;
}

class ModalLayerView
{
public:
    typedef SP<Robotlegs::MediatedView<ModalView>> ModalViewEntry;
    // The layer of the screens; the shell's own layer switches the screens' input layers off.
    static const unsigned int SCREEN_LAYER = 4;

    ModalLayerView(Robotlegs::ServiceLocator& locator, ModalViewCoordinator& coordinator, unsigned int layer);
    // Tells the coordinator of every dialog still open.
    ~ModalLayerView();
    ModalLayerView(const ModalLayerView&) = delete;
    ModalLayerView& operator=(const ModalLayerView&) = delete;

    // Queued under the open dialogs; shown at once on an empty stack.
    void AddModalView(const ModalViewEntry& view);
    // Shown at once above the open dialogs, which wait hidden.
    void AddModalViewToFront(const ModalViewEntry& view);
    void Update(const CTimer& timer);
    // True while a dialog is open or a closed one waits to be freed.
    bool HasModalViews() const;

    // Bottom first.
    const std::vector<ModalViewEntry>& GetStack() const { return stack; }
    int GetGraveyardSize() const { return static_cast<int>(graveyard.size()); }
    ModalView* GetTopModalView() const;

private:
    void OnModalViewClosed(const ModalView& view);
    void RemoveModalView(const ModalView& view);
    void ShowOnlyTopModalView();
    void AddModalViewAt(const ModalViewEntry& view, bool toFront);

    ICoreSystems* coreSystems;
    ModalViewCoordinator& coordinator;
    unsigned int layer;
    std::vector<ModalViewEntry> stack;
    std::vector<ModalViewEntry> graveyard;
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
};
