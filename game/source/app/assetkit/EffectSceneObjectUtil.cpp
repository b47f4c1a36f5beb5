/*
 * Pauses or resumes the effects of a whole scene tree; both named entry points share one
 * depth-first walk and differ only in the flag.
 */
#include "app/assetkit/EffectSceneObjectUtil.h"

#include "app/assetkit/EffectSceneObjectComponent.h"
#include "core/scene/CSceneObject.h"

void EffectSceneObjectUtil::SetPauseAllEffectSceneObjectRecursive(CSceneObject* root, bool pause)
{
    if (root == nullptr)
        return;
    if (EffectSceneObjectComponent* component = root->GetComponent<EffectSceneObjectComponent>())
    {
        if (pause)
            component->PauseAll();
        else
            component->UnpauseAll();
    }
    // Children are visited even if this object has no effect component, so effects deeper down are
    // still reached.
    for (CSceneObject* child : root->GetChildren())
        SetPauseAllEffectSceneObjectRecursive(child, pause);
}

void EffectSceneObjectUtil::PauseAllEffectSceneObjectRecursive(CSceneObject* root)
{
    SetPauseAllEffectSceneObjectRecursive(root, true);
}

void EffectSceneObjectUtil::UnPauseAllEffectSceneObjectRecursive(CSceneObject* root)
{
    SetPauseAllEffectSceneObjectRecursive(root, false);
}
