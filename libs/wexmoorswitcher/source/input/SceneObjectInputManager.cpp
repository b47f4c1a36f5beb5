/*
 * Offers a touch to the registered inputs in sorted order until one takes it, then tells that
 * input's listeners. HitSortedSceneObjects first refreshes the cached layer, visibility, depth and
 * camera in inputs, because scene objects may have changed since the last touch. lastHit carries
 * the inputs that reacted from one call to the next, so that a release can reset their buttons.
 * currentRoot and hierarchyStack confine input to one subtree at a time, while layerMask and
 * enabled filter it as a whole.
 */
#include "genericswitcher/input/SceneObjectInputManager.h"

#include "core/scene/CSceneCamera.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

#include <algorithm>

namespace GenericSwitcher
{
// Puts the entries that may take the touch first: those under the root, then by visibility, higher
// layer flags, greater depth and later place. The touch loop stops at the first ineligible entry
// and relies on this order.
bool SceneObjectInputManager::SortFunctor::operator()(const SceneObjectInputInfo& a,
                                                      const SceneObjectInputInfo& b) const
{
    if (a.underRoot != b.underRoot)
        return a.underRoot;
    const bool aHidden = a.visibility == CSceneObject::VISIBILITY_NEVER;
    const bool bHidden = b.visibility == CSceneObject::VISIBILITY_NEVER;
    if (aHidden != bHidden)
        return bHidden;
    if (a.layerFlags != b.layerFlags)
        return a.layerFlags > b.layerFlags;
    if (a.depth != b.depth)
        return a.depth > b.depth;
    // order is the place an entry had just before this sort and is unique within a pass, so no two
    // entries tie and std::sort, which is not stable, gives a definite result.
    return a.order > b.order;
}

SceneObjectInputManager::SceneObjectInputManager() : currentRoot(nullptr), layerMask(~0u), enabled(true) {}

SceneObjectInputManager::~SceneObjectInputManager()
{
    // Inputs that outlive the manager must not unregister from it later.
    for (SceneObjectInputInfo& info : inputs)
        info.input->registeredWith = nullptr;
    // The static pointer is cleared only if it still names this manager; another one may have
    // taken its place.
    if (SceneObjectInput::mSceneObjectInputManager == this)
        SceneObjectInput::mSceneObjectInputManager = nullptr;
}

void SceneObjectInputManager::Register(CSceneObject* object, SceneObjectInput* input)
{
    SceneObjectInputInfo info;
    info.sceneObject = object;
    info.input = input;
    // Only a first value: each touch looks the camera up again, so cameras added after this call
    // still count.
    info.camera = GetCameraForSceneObject(object);
    inputs.PushBack(info);
}

void SceneObjectInputManager::RemoveFirstOf(CVector<SceneObjectInputInfo>& list, CSceneObject* object)
{
    for (int i = 0; i < list.GetSize(); ++i)
    {
        if (list[i].sceneObject == object)
        {
            list.RemoveElement(i);
            return;
        }
    }
}

void SceneObjectInputManager::Unregister(CSceneObject* object)
{
    // The size tells whether an input was really removed; lastHit is touched only in that case.
    const int before = inputs.GetSize();
    RemoveFirstOf(inputs, object);
    if (inputs.GetSize() != before)
        RemoveFirstOf(lastHit, object);
    // The root is popped before the stack is searched, since the same object can also wait further
    // down. With A current over the stack [A, B], the pop makes B current and the loop then
    // removes the remaining A.
    if (object != nullptr && object == currentRoot)
        PopSceneObjectHierarchy();
    for (int i = 0; i < hierarchyStack.GetSize(); ++i)
    {
        if (hierarchyStack[i] == object)
        {
            hierarchyStack.RemoveElement(i);
            break;
        }
    }
}

void SceneObjectInputManager::AddCamera(CSceneCamera* camera) { cameras.PushBack(camera); }

// The first camera added whose mask shares a bit with the object's flags wins. With masks 1 and 3,
// flags 2 pick the second camera. Without a match the first camera serves, and without cameras the
// result is null.
CSceneCamera* SceneObjectInputManager::GetCameraForSceneObject(CSceneObject* object) const
{
    const int flags = GetEffectiveLayerFlags(object);
    for (CSceneCamera* camera : cameras)
    {
        if ((camera->layerMask & flags) != 0)
            return camera;
    }
    return cameras.GetSize() > 0 ? cameras[0] : nullptr;
}

// Negative flags mean that the object takes those of its nearest ancestor with flags of its own:
// -1 under a parent with 4 gives 4. If none has any, the result is 0, which passes no layer mask.
int SceneObjectInputManager::GetEffectiveLayerFlags(const CSceneObject* object)
{
    for (; object != nullptr; object = object->GetParent())
    {
        if (object->GetLayerFlags() >= 0)
            return object->GetLayerFlags();
    }
    return 0;
}

int SceneObjectInputManager::GetEffectiveVisibility(const CSceneObject* object)
{
    int visibility = CSceneObject::VISIBILITY_INHERIT;
    for (; object != nullptr; object = object->GetParent())
    {
        // A subtree under a never-drawn object is neither drawn nor touched, whatever its own
        // setting says.
        if (object->GetVisibility() == CSceneObject::VISIBILITY_NEVER)
            return CSceneObject::VISIBILITY_NEVER;
        // The nearest setting other than inherit is kept, but the walk goes on to the top because
        // a never-drawn ancestor still overrides it.
        if (visibility == CSceneObject::VISIBILITY_INHERIT)
            visibility = object->GetVisibility();
    }
    return visibility;
}

// The object itself does not count as its own ancestor, so an input placed directly on the root
// gets no touches.
bool SceneObjectInputManager::IsProperAncestor(const CSceneObject* ancestor, const CSceneObject* object)
{
    if (ancestor == nullptr || object == nullptr)
        return false;
    for (const CSceneObject* parent = object->GetParent(); parent != nullptr; parent = parent->GetParent())
    {
        if (parent == ancestor)
            return true;
    }
    return false;
}

void SceneObjectInputManager::HitSortedSceneObjects(const CAppTouch& touch, CSceneObject* root)
{
    if (!enabled)
        return;
    // A current root replaces the caller's root only while its own flags, not inherited ones, meet
    // the layer mask. Flags of -1 become all ones here and so meet any mask but 0.
    if (currentRoot != nullptr && (static_cast<unsigned int>(currentRoot->GetLayerFlags()) & layerMask) != 0)
        root = currentRoot;

    for (int i = 0; i < inputs.GetSize(); ++i)
    {
        SceneObjectInputInfo& info = inputs[i];
        info.order = i;
        info.layerFlags = GetEffectiveLayerFlags(info.sceneObject);
        info.camera = GetCameraForSceneObject(info.sceneObject);
        if ((static_cast<unsigned int>(info.layerFlags) & layerMask) != 0)
        {
            info.visibility = GetEffectiveVisibility(info.sceneObject);
            const CAABB3D box = info.sceneObject->GetMesh() != nullptr
                                    ? info.sceneObject->GetWorldBoundingBox()
                                    : CSceneObjectUtil::GetWorldBoundRecursive(info.sceneObject);
            // Depth is the middle of the world box along z: from 2 to 6 it is 2 + 4 * 0.5 = 4.
            info.depth = box.minZ + (box.maxZ - box.minZ) * 0.5f;
            info.underRoot =
                info.visibility != CSceneObject::VISIBILITY_NEVER && IsProperAncestor(root, info.sceneObject);
        }
        else
        {
            // Entries on masked-out layers are made ineligible without working out their bounds;
            // every field the sort reads is still set.
            info.visibility = CSceneObject::VISIBILITY_NEVER;
            info.depth = 0.0f;
            info.underRoot = false;
        }
    }
    std::sort(inputs.begin(), inputs.end(), sortFunctor);

    hitList.Clear();
    takenByControl = false;
    bool endedAtIneligible = false;
    for (int i = 0; i < inputs.GetSize(); ++i)
    {
        // Taken by value, because the dispatch below may change inputs while this entry is in use.
        const SceneObjectInputInfo info = inputs[i];
        if (!info.underRoot || info.visibility == CSceneObject::VISIBILITY_NEVER)
        {
            endedAtIneligible = true;
            break;
        }
        const CTouchButton::EButtonResult result = info.input->Touch(touch, info.camera);
        // An input that does not react lets the touch through to the next one in the order.
        if (result == CTouchButton::BUTTON_NONE)
            continue;
        takenByControl = info.input->IsControl();
        // BUTTON_UP leaves hitList empty, so on a release the clean-up below also resets the
        // button that was just let go.
        if (result != CTouchButton::BUTTON_UP)
        {
            hitList.PushBack(info.sceneObject);
            bool known = false;
            // An input is remembered once, however many touch calls it reacts to before the
            // release.
            for (const SceneObjectInputInfo& hit : lastHit)
                known = known || hit.sceneObject == info.sceneObject;
            if (!known)
                lastHit.PushBack(info);
        }
        // A listener may destroy the input (and so change the lists): nothing of it is read
        // after the dispatch.
        info.input->DispatchEvent(Flash::TouchEvent(touch, result));
        break;
    }

    if (endedAtIneligible || touch.phase != CAppTouch::PHASE_UP)
        return;
    // Remembered inputs that were not hit by this release are reset and forgotten. The index moves
    // on only when an entry stays, since a removal changes what stands at i.
    for (int i = 0; i < lastHit.GetSize();)
    {
        bool hitNow = false;
        for (CSceneObject* object : hitList)
            hitNow = hitNow || object == lastHit[i].sceneObject;
        if (hitNow)
        {
            ++i;
            continue;
        }
        lastHit[i].input->GetTouchButton().Reset();
        lastHit.RemoveElement(i);
    }
}

void SceneObjectInputManager::EnableAllLayers()
{
    layerMask = ~0u;
    enabled = true;
}

// Nested calls stack up: A and then B makes B current with A waiting, and a pop brings A back.
// Asking again for the current root pushes nothing, so one pop is still enough.
void SceneObjectInputManager::EnableInputForSceneObjectHierarchyOnly(CSceneObject* object)
{
    if (object == nullptr)
        return;
    if (currentRoot != nullptr && currentRoot != object)
        hierarchyStack.PushBack(currentRoot);
    currentRoot = object;
}

void SceneObjectInputManager::PopSceneObjectHierarchy()
{
    // With nothing waiting, the restriction ends and the root passed with the touch applies again.
    if (hierarchyStack.GetSize() == 0)
    {
        currentRoot = nullptr;
        return;
    }
    currentRoot = hierarchyStack[hierarchyStack.GetSize() - 1];
    hierarchyStack.RemoveElement(hierarchyStack.GetSize() - 1);
}

// Lets a subtree give up its claim out of turn: if it is not current, only its waiting entry goes
// and the current root stays.
void SceneObjectInputManager::PopSceneObjectHierarchyIfCurrentOrRemove(CSceneObject* object)
{
    if (object == currentRoot)
    {
        PopSceneObjectHierarchy();
        return;
    }
    for (int i = 0; i < hierarchyStack.GetSize(); ++i)
    {
        if (hierarchyStack[i] == object)
        {
            hierarchyStack.RemoveElement(i);
            return;
        }
    }
}

void SceneObjectInputManager::ClearSceneObjectHierarchyStack()
{
    currentRoot = nullptr;
    hierarchyStack.Clear();
}
} // namespace GenericSwitcher
