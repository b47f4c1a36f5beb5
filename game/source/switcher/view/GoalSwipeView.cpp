#include "switcher/view/GoalSwipeView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/EntityIdToNameMapping.h"

const CStringId GoalSwipeView::SCENE("GoalSwipeView");

namespace
{
void Show(CSceneObject* scene, const char* name, bool shown)
{
    if (CSceneObject* object = scene != nullptr ? scene->Find(CStringId(name)) : nullptr)
        object->SetVisibility(shown ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}
} // namespace

GoalSwipeView::GoalSwipeView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                             Robotlegs::MediatorMap&, const CVector<unsigned int>&,
                             const CVector<SP<GenericSwitcher::ItemTarget>>& itemTargets, bool boss)
    : ModalView(locator, scene, nullptr, false, LOCATION_CENTRE)
{
    CSceneObject* root = GetSceneObject();
    Show(root, "BossSwipe", boss);
    Show(root, "NormalSwipe", !boss);
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    EntityIdToNameMapping* names = locator.Resolve<EntityIdToNameMapping>();
    CSceneObject* required = root != nullptr ? root->Find(CStringId("Required")) : nullptr;
    for (const SP<GenericSwitcher::ItemTarget>& target : itemTargets)
    {
        if (target.IsNull() || target->GetAmount() == 0)
            continue;
        SP<ManagedSceneObject> picture;
        if (assets != nullptr && names != nullptr)
            picture = assets->CreateSceneObject(names->GetName(static_cast<unsigned int>(target->GetTypeId())));
        if (!picture || picture->Get() == nullptr)
            picture = SP<ManagedSceneObject>(new ManagedSceneObject(static_cast<CSceneObject*>(nullptr)));
        else
        {
            if (required != nullptr)
                required->AddSceneObject(picture->Get(), -1);
            GenericSwitcher::AnimationController::ShowSpriteInSpriteModelCombinedObjectOrPlayBoneAnim(
                *picture->Get(), CStringId("static"));
        }
        pictures.PushBack(picture);
    }
    const int n = pictures.GetSize();
    if (n >= 2)
    {
        for (int i = 0; i < n; ++i)
        {
            if (CSceneObject* picture = pictures[i]->Get())
            {
                picture->GetTransformation().translation.x = PicturePosition(i, n);
                picture->GetTransformation().changed = true;
            }
        }
    }
    if (assets != nullptr)
        layouts = assets->GetSceneObjectLayouts(SCENE);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

GoalSwipeView::~GoalSwipeView()
{
    for (const SP<ManagedSceneObject>& picture : pictures)
    {
        if (picture->Get() != nullptr)
            picture->Get()->RemoveFromParent();
    }
}

float GoalSwipeView::PicturePosition(int i, int n)
{
    // n = 2: -75, 75; n = 3: -150, 0, 150; n = 4: -225, -75, 75, 225.
    float first = -static_cast<float>(n / 2) * PICTURE_SPACING + PICTURE_SPACING / 2.0f;
    if (n % 2 == 1)
        first -= PICTURE_SPACING / 2.0f;
    return first + static_cast<float>(i) * PICTURE_SPACING;
}
