/*
 * Gets scenes and their layouts by id from the asset manager in the locator. CreateOrEmpty puts an
 * empty scene in place of one that can't be made, so callers needn't handle a null pointer, while
 * FindLayouts can return null and has to be checked.
 */
#include "shared/view/ViewSceneFactory.h"

#include "app/IAssetManager.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "robotlegs/ServiceLocator.h"

SP<ManagedSceneObject> ViewSceneFactory::CreateOrEmpty(Robotlegs::ServiceLocator& locator, const CStringId& sceneId)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    SP<ManagedSceneObject> scene;
    if (assets != nullptr)
        scene = assets->CreateSceneObject(sceneId);
    // A wrapper without an object inside counts as a failure just like a null pointer.
    if (scene.IsNull() || scene->Get() == nullptr)
        scene = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    return scene;
}

CSceneObjectLayouts* ViewSceneFactory::FindLayouts(Robotlegs::ServiceLocator& locator, const CStringId& sceneId)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->GetSceneObjectLayouts(sceneId) : nullptr;
}
