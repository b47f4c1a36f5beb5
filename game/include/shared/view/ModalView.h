#pragma once
// A dialog or swipe shown on a modal layer: it attaches its scene object to the given parent,
// announces its closing on the context once, switches the input of its whole subtree, and holds
// its place on the owner of what stands on screen from its opening until the layer lets it go.

#include "core/base/SP.h"
#include "robotlegs/View.h"
#include "shell/model/PanelHold.h"

class CTimer;
class ICoreSystems;

namespace Flash
{
class IEventDispatcher;
}

namespace Robotlegs
{
class ServiceLocator;
}

class ModalView : public Robotlegs::View
{
public:
    // Centred dialogs stay where they are; side panels slide in from their edge.
    enum ViewLocation
    {
        LOCATION_CENTRE = 0,
        LOCATION_LEFT = 1,
        LOCATION_RIGHT = 2,
    };

    // The ambient of what lies behind a dialog that dims the background.
    static const float DIMMED_AMBIENT;

    ModalView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene, CSceneObject* parent,
              bool dimsBackground, ViewLocation location);
    ~ModalView() override;

    void ScreenSizeChanged(const Math::CVector2i& size) override;
    // The layer decides what the back button does.
    void BackButtonPressed(const Flash::Event&) override {}

    // Visible: drawn with its parent, dims the rest of the parent when asked, and is told it is
    // on stage. Hidden: never drawn.
    virtual void SetVisible(bool visible);
    // Once: announces ModalViewEvent::CLOSED on the context, then leaves the stage.
    virtual void Close();
    // What the back button does to the top dialog.
    virtual void BackButtonClose() { Close(); }
    virtual void EnableInput();
    virtual void DisableInput();
    virtual void OnAddedToStage() {}
    virtual void OnRemovedFromStage() {}
    // A closed side panel has finished sliding out.
    virtual void Remove() {}
    // Every frame for every dialog of a stack, shown or not.
    virtual void Update(const CTimer&) {}

    // Its layer opens it as this kind; the hold goes with the dialog at the latest.
    void HoldPanel(OnScreen* owner, ELessonPanel kind, unsigned long screen) { panelHold.Take(owner, kind, screen); }
    void ReleasePanel() { panelHold.Release(); }
    // It starts to leave the window: a lesson on it goes now, the hold stays until it has gone.
    void LeavePanel() { panelHold.Leave(); }
    const PanelHold& GetPanelHold() const { return panelHold; }

    bool IsClosed() const { return closed; }
    bool GetDimsBackground() const { return dimsBackground; }
    ViewLocation GetLocation() const { return location; }
    CSceneObject* GetParentObject() const { return parent; }

protected:
    Flash::IEventDispatcher* dispatcher;
    ICoreSystems* coreSystems;
    CSceneObject* parent;
    bool dimsBackground;
    ViewLocation location;
    bool closed;

private:
    PanelHold panelHold;
};
