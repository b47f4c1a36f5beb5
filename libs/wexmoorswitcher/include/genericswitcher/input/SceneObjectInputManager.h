#pragma once
// Decides which scene-object input takes a touch: every touch re-sorts the registered inputs
// (under the current root first, then visible before hidden, higher layer flags, nearer depth,
// later registration) and offers the touch down that order until one takes it. A layer mask
// and a stack of hierarchy roots (the modal dialogs) restrict input to parts of the scene.

#include "core/containers/CVector.h"

struct CAppTouch;
class CSceneCamera;
class CSceneObject;

namespace GenericSwitcher
{
class SceneObjectInput;

class SceneObjectInputManager
{
public:
    struct SceneObjectInputInfo
    {
        CSceneObject* sceneObject = nullptr;
        SceneObjectInput* input = nullptr;
        CSceneCamera* camera = nullptr;
        // Sort keys, written by each hit test.
        int layerFlags = 0;
        int visibility = 0;
        float depth = 0.0f;
        bool underRoot = false;
        int order = 0;
    };

    struct SortFunctor
    {
        // True when a sorts before b (a is the greater record).
        bool operator()(const SceneObjectInputInfo& a, const SceneObjectInputInfo& b) const;
    };

    SceneObjectInputManager();
    ~SceneObjectInputManager();
    SceneObjectInputManager(const SceneObjectInputManager&) = delete;
    SceneObjectInputManager& operator=(const SceneObjectInputManager&) = delete;

    void Register(CSceneObject* object, SceneObjectInput* input);
    void Unregister(CSceneObject* object);

    void AddCamera(CSceneCamera* camera);
    CSceneCamera* GetCameraForSceneObject(CSceneObject* object) const;

    // Offers one game touch (down, move or up) to the inputs under root.
    void HitSortedSceneObjects(const CAppTouch& touch, CSceneObject* root);

    void EnableLayer(unsigned int bits) { layerMask |= bits; }
    void DisableLayer(unsigned int bits) { layerMask &= ~bits; }
    unsigned int GetLayerMask() const { return layerMask; }
    void EnableAllLayers();
    void Enable() { enabled = true; }
    void Disable() { enabled = false; }
    bool IsEnabled() const { return enabled; }

    // Only inputs strictly below object take touches; the earlier root is stacked.
    void EnableInputForSceneObjectHierarchyOnly(CSceneObject* object);
    void PopSceneObjectHierarchy();
    void PopSceneObjectHierarchyIfCurrentOrRemove(CSceneObject* object);
    void ClearSceneObjectHierarchyStack();
    CSceneObject* GetCurrentHierarchyRoot() const { return currentRoot; }
    const CVector<CSceneObject*>& GetHierarchyStack() const { return hierarchyStack; }

    const CVector<SceneObjectInputInfo>& GetRegisteredInputs() const { return inputs; }
    const CVector<SceneObjectInputInfo>& GetLastHitInputs() const { return lastHit; }
    // The last touch was taken by a control (see SceneObjectInput::IsControl).
    bool WasTakenByControl() const { return takenByControl; }

    // Layer flags and visibility as the object draws with them: inherited where the object
    // says so, and never drawn under a hidden ancestor.
    static int GetEffectiveLayerFlags(const CSceneObject* object);
    static int GetEffectiveVisibility(const CSceneObject* object);

private:
    static void RemoveFirstOf(CVector<SceneObjectInputInfo>& list, CSceneObject* object);
    static bool IsProperAncestor(const CSceneObject* ancestor, const CSceneObject* object);

    CVector<SceneObjectInputInfo> inputs;
    CVector<CSceneCamera*> cameras;
    CVector<CSceneObject*> hierarchyStack;
    CSceneObject* currentRoot;
    CVector<SceneObjectInputInfo> lastHit;
    SortFunctor sortFunctor;
    unsigned int layerMask;
    bool enabled;
    bool takenByControl = false;
    // The objects the current touch reached; kept between touches to avoid allocating.
    CVector<CSceneObject*> hitList;
};
} // namespace GenericSwitcher
