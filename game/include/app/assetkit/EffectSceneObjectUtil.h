#pragma once
// Pauses or resumes the effects of a whole scene-object subtree (episodes scrolled out of view).

class CSceneObject;

class EffectSceneObjectUtil
{
public:
    // root first, then its descendants depth first in child order.
    static void SetPauseAllEffectSceneObjectRecursive(CSceneObject* root, bool pause);
    static void PauseAllEffectSceneObjectRecursive(CSceneObject* root);
    static void UnPauseAllEffectSceneObjectRecursive(CSceneObject* root);
};
