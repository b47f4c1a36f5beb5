/*
 * Builds the banner that shows a level's goals: one picture for each item target, set in a centred
 * row, with its amount beneath unless the level is a boss level. The whole banner is put together
 * in the constructor, which picks the boss or normal part of the scene, hangs the pictures under
 * "Required", spaces them out and then applies the layouts. Pictures are held as managed scene
 * objects, while the amount texts belong to the view's own resources. The destructor therefore
 * takes texts and pictures out of the scene before their owners let go of them.
 */
#include "switcher/view/GoalSwipeView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/TextFactory.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/SFontTextProperties.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/EntityIdToNameMapping.h"

#include <cstdio>

const CStringId GoalSwipeView::SCENE("GoalSwipeView");
const CStringId GoalSwipeView::AMOUNT_FONT("Raridu");
const CStringId GoalSwipeView::AMOUNT_TEXT("CropText");

namespace
{
// A missing scene or object is passed over. A shown object inherits its visibility, so it still
// disappears along with a hidden parent.
void Show(CSceneObject* scene, const char* name, bool shown)
{
    if (CSceneObject* object = scene != nullptr ? scene->Find(CStringId(name)) : nullptr)
        object->SetVisibility(shown ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}
} // namespace

GoalSwipeView::GoalSwipeView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& scene,
                             Robotlegs::MediatorMap&, const CVector<unsigned int>&,
                             const CVector<SP<GenericSwitcher::ItemTarget>>& itemTargets, bool boss)
    : ModalView(locator, scene, nullptr, false, LOCATION_CENTRE), resources(new CSceneResources())
{
    CSceneObject* root = GetSceneObject();
    Show(root, "BossSwipe", boss);
    Show(root, "NormalSwipe", !boss);
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    EntityIdToNameMapping* names = locator.Resolve<EntityIdToNameMapping>();
    CSceneObject* required = root != nullptr ? root->Find(CStringId("Required")) : nullptr;
    for (const SP<GenericSwitcher::ItemTarget>& target : itemTargets)
    {
        // A target with nothing to collect gets no place in the row at all.
        if (target.IsNull() || target->GetAmount() == 0)
            continue;
        SP<ManagedSceneObject> picture;
        if (assets != nullptr && names != nullptr)
            picture = assets->CreateSceneObject(names->GetName(static_cast<unsigned int>(target->GetTypeId())));
        // A picture that cannot be made still takes a place, as a holder without an object. With
        // three targets and the second picture missing, the others stand at -150 and 150 with a
        // gap at 0. It also means that entries of the list are never null themselves, which the
        // loops below and the destructor rely on.
        if (!picture || picture->Get() == nullptr)
            picture = SP<ManagedSceneObject>(new ManagedSceneObject(static_cast<CSceneObject*>(nullptr)));
        else
        {
            if (required != nullptr)
                required->AddSceneObject(picture->Get(), -1);
            GenericSwitcher::AnimationController::ShowSpriteInSpriteModelCombinedObjectOrPlayBoneAnim(
                *picture->Get(), CStringId("static"));
            // A boss's banner shows no amounts.
            if (!boss)
                AddAmountText(*picture->Get(), static_cast<unsigned int>(target->GetAmount()));
        }
        pictures.PushBack(picture);
    }
    const int n = pictures.GetSize();
    // A single picture keeps the position it has in its own scene.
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
    // The resources delete the texts after the pictures have gone back.
    for (CSceneObject* text : amountTexts)
        text->RemoveFromParent();
    // Holders without an object are skipped here; the text list needs no such test, since
    // AddAmountText stores only texts that were made.
    for (const SP<ManagedSceneObject>& picture : pictures)
    {
        if (picture->Get() != nullptr)
            picture->Get()->RemoveFromParent();
    }
}

// The text is created in the view's resources, which own it; the picture is only its parent, and
// amountTexts remembers it for the destructor. Without fonts the picture simply has no amount.
void GoalSwipeView::AddAmountText(CSceneObject& picture, unsigned int amount)
{
    if (coreSystems == nullptr || coreSystems->GetFonts() == nullptr)
        return;
    SFontTextProperties properties;
    properties.alignment = SFontTextProperties::ALIGNMENT_CENTER;
    properties.verticalAlignment = TEXT_VERTICAL_ALIGNMENT_TOP;
    properties.size = Math::CVector2f(AMOUNT_SIZE, AMOUNT_SIZE);
    properties.color = CColorf(0.70f, 0.44f, 0.08f, 1.0f);
    properties.outline = true;
    properties.outlineColor = CColorf(0.70f, 0.44f, 0.08f, 0.0f);
    // Sixteen characters hold the largest 32-bit amount, ten digits and the terminator.
    char text[16];
    std::snprintf(text, sizeof(text), "%u", amount);
    CSceneObject* made = TextFactory::Create(resources.Get(), coreSystems->GetFonts(), AMOUNT_FONT, properties, text);
    if (made == nullptr)
        return;
    made->SetName(AMOUNT_TEXT);
    // Undo the picture's scale, so that every amount has the same size.
    const Math::CVector3f& scale = picture.GetTransformation().scale;
    // A scale of zero is treated as 1 to avoid dividing by zero.
    const float sx = scale.x != 0.0f ? scale.x : 1.0f;
    const float sy = scale.y != 0.0f ? scale.y : 1.0f;
    // The offset is divided too, because the parent's scale applies to it as well. With a picture
    // scale of 0.5 the text gets twice the offset and a scale of 2, which the picture brings back
    // to AMOUNT_Y and 1.
    made->GetTransformation().translation = Math::CVector3f(0.0f, AMOUNT_Y / sy, 10.0f);
    made->GetTransformation().scale = Math::CVector3f(1.0f / sx, 1.0f / sy, 1.0f);
    made->GetTransformation().changed = true;
    picture.AddSceneObject(made, -1);
    amountTexts.PushBack(made);
}

// Gives the x of picture i, counted from 0, in a row of n centred on 0. The integer division
// matters: for n = 4 the first picture is at -2 * 150 + 75 = -225.
float GoalSwipeView::PicturePosition(int i, int n)
{
    // n = 2: -75, 75; n = 3: -150, 0, 150; n = 4: -225, -75, 75, 225.
    float first = -static_cast<float>(n / 2) * PICTURE_SPACING + PICTURE_SPACING / 2.0f;
    // An odd row has a picture in the middle, so it moves another half space to the left: for n =
    // 3, -1 * 150 + 75 = -75 becomes -150.
    if (n % 2 == 1)
        first -= PICTURE_SPACING / 2.0f;
    return first + static_cast<float>(i) * PICTURE_SPACING;
}
