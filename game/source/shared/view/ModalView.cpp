/*
 * Carries a dialog from being attached to a parent scene, through being shown, to a single close.
 * SetVisible dims the parent behind a dialog that asks for it, and Close lights it again and
 * announces itself with a CLOSED event. The modal layer listens for that event and takes the
 * dialog off the screen, at once or after a slide.
 */
#include "shared/view/ModalView.h"

#include "app/ICoreSystems.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/input/SceneObjectInputUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/ModalViewEvent.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

ModalView::ModalView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene, CSceneObject* parent,
                     bool dimsBackground, ViewLocation location)
    : Robotlegs::View(scene, nullptr, Math::CVector2i(0, 0))
    , dispatcher(locator.Resolve<Flash::IEventDispatcher>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , parent(parent)
    , dimsBackground(dimsBackground)
    , location(location)
    , closed(false)
{
    if (scene && scene->Get() != nullptr && parent != nullptr)
        parent->AddSceneObject(scene->Get(), -1);
}

namespace
{
// Dims or restores a subtree through its materials' ambient colour; the dimming is what the
// programs draw with.
void SetAmbientRecursive(CSceneObject* object, float value)
{
    if (object == nullptr)
        return;
    for (CMaterial* material : object->GetMaterials())
    {
        material->lightState.ambient.r = value;
        material->lightState.ambient.g = value;
        material->lightState.ambient.b = value;
        // Runs opposite to the ambient value: 0.5 gives a dimming of 0.5, and 1.0 gives 0.
        material->dimming = 1.0f - value;
    }
    for (CSceneObject* child : object->GetChildren())
        SetAmbientRecursive(child, value);
}
} // namespace

const float ModalView::DIMMED_AMBIENT = 0.5f;

ModalView::~ModalView() {}

void ModalView::ScreenSizeChanged(const Math::CVector2i& size)
{
    if (layouts != nullptr)
        ApplyLayouts(size);
}

void ModalView::SetVisible(bool visible)
{
    CSceneObject* object = GetSceneObject();
    if (object != nullptr)
        object->SetVisibility(visible ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
    // Hiding leaves the parent's light as it is; Close restores it.
    if (!visible)
        return;
    if (dimsBackground)
    {
        // The dialog itself stays lit.
        SetAmbientRecursive(parent, DIMMED_AMBIENT);
        // Must come second: the dialog hangs under the parent, so the call above has dimmed it
        // too.
        SetAmbientRecursive(object, 1.0f);
    }
    // Runs at each showing, not just the first: the modal layer shows its top dialog again when
    // another one closes.
    OnAddedToStage();
}

void ModalView::Close()
{
    if (closed)
        return;
    // Set first: a listener of the event that closes again finds the view closed.
    closed = true;
    LeavePanel();
    // Restored before the event goes out: its listener may show the next dialog, which dims the
    // same parent again, and a later restore would undo that.
    if (dimsBackground)
        SetAmbientRecursive(parent, 1.0f);
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(ModalViewEvent(ModalViewEvent::CLOSED, *this));
    // Still uses this view, so a listener of CLOSED must not destroy it during the dispatch.
    OnRemovedFromStage();
}

void ModalView::EnableInput()
{
    GenericSwitcher::SceneObjectInputUtil::EnableSceneObjectInputRecursive(GetSceneObject());
}

void ModalView::DisableInput()
{
    GenericSwitcher::SceneObjectInputUtil::DisableSceneObjectInputRecursive(GetSceneObject());
}
