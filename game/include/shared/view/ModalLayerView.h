#pragma once
// One stack of dialogs on a screen: only the top one is shown and takes touches, the back
// button closes it, and closed dialogs are freed at the next frame, so that a dialog is still
// whole during the handler that closed it.

#include "core/base/SP.h"
#include "core/math/CAABB3D.h"
#include "core/math/CVector2i.h"
#include "robotlegs/MediatedView.h"
#include "shell/model/Tutorial/LessonPanel.h"
#include "wexmoorcommon/flash/AtomicEventDispatcherListenerContainer.h"

#include <functional>
#include <vector>

class CTimer;
class GorvaneCameras;
class ICoreSystems;
class ModalView;
class ModalViewCoordinator;
class OnScreen;
class ScreenLife;

namespace Robotlegs
{
class ServiceLocator;
}

class ModalLayerView
{
public:
    typedef SP<Robotlegs::MediatedView<ModalView>> ModalViewEntry;
    // The layer of the screens; the shell's own layer switches the screens' input layers off.
    static constexpr unsigned int SCREEN_LAYER = 4;
    // How long the cameras take to reveal or hide a side panel.
    static constexpr float SLIDE_SECONDS = 0.4f;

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
    // The screen of the layer has been left: its dialogs, open or sliding out, stand and count no
    // more and take no touches; they are freed with the layer.
    void EndWithScreen();
    // True while a dialog is open, a closed side panel is still sliding out, or a closed
    // dialog waits to be freed.
    bool HasModalViews() const;

    // Bottom first.
    const std::vector<ModalViewEntry>& GetStack() const { return stack; }
    int GetGraveyardSize() const { return static_cast<int>(graveyard.size()); }
    ModalView* GetTopModalView() const;
    // The world box of the top side panel's "modal_size"; zero for centred dialogs.
    const CAABB3D& GetDialogBox() const { return dialogBox; }
    float GetCameraTranslation() const;
    // The kind each dialog holds on the owner of what stands on screen while it is on the layer,
    // from its opening until it is freed (a closed side panel: until it has slid out); without
    // one, every dialog is of the default kind.
    void SetPanelKinds(ELessonPanel defaultKind, const std::function<ELessonPanel(const ModalView&)>& kindOf);

private:
    void OnModalViewClosed(const ModalView& view);
    void OnTouchDown(float x);
    void OnScreenSizeChanged(const Math::CVector2i& size);
    void SetupForViewLocation(ModalView& view);
    void SetModalTranslation(ModalView& view);
    void SetCameraTranslation();
    void UpdateScrolling(const CTimer& timer);
    float GetScreenWidth() const;
    float GetDialogBoxWidth() const { return dialogBox.maxX - dialogBox.minX; }
    void RemoveModalView(const ModalView& view);
    void ShowOnlyTopModalView();
    void AddModalViewAt(const ModalViewEntry& view, bool toFront);

    ICoreSystems* coreSystems;
    GorvaneCameras* cameras;
    ModalViewCoordinator& coordinator;
    unsigned int layer;
    std::vector<ModalViewEntry> stack;
    // Closed side panels still on screen while the cameras slide back; each is told Remove()
    // when the slide ends, also when a later close restarted the slide.
    std::vector<ModalViewEntry> closingViews;
    float slideDirection;
    float slideStart;
    float slideTime;
    CAABB3D dialogBox;
    std::vector<ModalViewEntry> graveyard;
    // The stack as it was when the frame's update began; kept so that its room is reused.
    std::vector<ModalViewEntry> updating;
    OnScreen* onScreen;
    // The screen whose layer this is; null for the shell's, whose dialogs stand over any screen.
    ScreenLife* screenLife;
    ELessonPanel defaultKind;
    std::function<ELessonPanel(const ModalView&)> kindOf;
    FlashUtil::AtomicEventDispatcherListenerContainer listeners;
};
