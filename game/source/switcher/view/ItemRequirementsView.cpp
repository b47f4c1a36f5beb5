/*
 * Fills a fixed number of slots in a parent scene with the outcome of each item target: its
 * picture, the amount collected against the amount needed, and a success or fail mark. The scene
 * belongs to the parent; this view finds objects in it by numbered names and adds only the
 * pictures. The strings it shows are also kept in texts and checkBoxes, which are filled even when
 * the scene objects are missing.
 */
#include "switcher/view/ItemRequirementsView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/render/CMaterial.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/model/ItemTarget.h"
#include "genericswitcher/model/ItemTargetProgress.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shell/model/EntityIdToNameMapping.h"

#include <cstdio>

const float ItemRequirementsView::SUCCESS_TEXT_COLOUR[4] = {0.18f, 0.56f, 0.07f, 1.0f};
const float ItemRequirementsView::FAIL_TEXT_COLOUR[4] = {0.81f, 0.16f, 0.06f, 1.0f};

ItemRequirementsView::ItemRequirementsView(Robotlegs::ServiceLocator& locator, CSceneObject* parent)
    : assets(locator.Resolve<IAssetManager>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , entityNames(locator.Resolve<EntityIdToNameMapping>())
    , parent(parent)
    , resources(new CSceneResources())
    , texts(SLOTS)
    , checkBoxes(SLOTS)
{
}

ItemRequirementsView::~ItemRequirementsView()
{
    // The pictures were added under the parent's place holders, so they are unhooked from that
    // scene before this view releases them.
    for (const SP<ManagedSceneObject>& picture : pictures)
    {
        if (picture && picture->Get() != nullptr)
            picture->Get()->RemoveFromParent();
    }
}

CSceneObject* ItemRequirementsView::Find(const char* format, int slot) const
{
    if (parent == nullptr)
        return nullptr;
    // Slots count from 0 here, so "checkbox_base_%d" with 1 looks for "checkbox_base_1". Callers
    // must be ready for null, both without a parent and for a name that isn't there.
    char name[32];
    std::snprintf(name, sizeof(name), format, slot);
    return parent->Find(CStringId(name));
}

void ItemRequirementsView::SetItemRequirements(const CVector<SP<GenericSwitcher::ItemTargetProgress>>& progresses)
{
    for (int slot = 0; slot < SLOTS; ++slot)
    {
        CSceneObject* text = Find("999/999#58_%d", slot);
        CSceneObject* box = Find("checkbox_success_%d", slot);
        // A slot past the end of the list, or one with a null entry, is hidden and its kept
        // strings are emptied. Entries beyond SLOTS are never looked at.
        if (slot >= progresses.GetSize() || progresses[slot].IsNull())
        {
            for (CSceneObject* object : {Find("checkbox_base_%d", slot), box, text})
            {
                if (object != nullptr)
                    object->SetVisibility(CSceneObject::VISIBILITY_NEVER);
            }
            texts[slot].clear();
            checkBoxes[slot].clear();
            continue;
        }
        const GenericSwitcher::ItemTargetProgress& progress = *progresses[slot];
        const bool reached = progress.HasBeenHit();
        // A progress without a target falls back to type 0 and a requirement of 0, so the slot is
        // still filled instead of following a null pointer.
        const unsigned int type =
            progress.GetItemTarget().IsNull() ? 0u : static_cast<unsigned int>(progress.GetItemTarget()->GetTypeId());
        const unsigned int required = progress.GetItemTarget().IsNull() ? 0u : progress.GetItemTarget()->GetAmount();
        // The target's picture, twice its size, in its place holder.
        CSceneObject* holder = Find("tuberkin_placeholder_%d", slot);
        if (holder != nullptr && assets != nullptr && entityNames != nullptr)
        {
            const SP<ManagedSceneObject> picture = assets->CreateSceneObject(entityNames->GetName(type));
            if (picture && picture->Get() != nullptr)
            {
                holder->GetTransformation().scale = Math::CVector3f(2.0f, 2.0f, 0.0f);
                holder->GetTransformation().translation += Math::CVector3f(75.0f, 75.0f, 0.0f);
                // The fields of the transformation are written directly, so the change has to be
                // flagged by hand.
                holder->GetTransformation().changed = true;
                holder->AddSceneObject(picture->Get(), -1);
                GenericSwitcher::AnimationController::ShowSpriteInSpriteModelCombinedObjectOrPlayBoneAnim(
                    *picture->Get(), CStringId("static"));
                // Keeping the picture here holds it for as long as the view lives and lets the
                // destructor find it again.
                pictures.PushBack(picture);
            }
        }
        char printed[32];
        // The amount collected comes first: 7 of 20 prints "7/20".
        std::snprintf(printed, sizeof(printed), "%d/%d", progress.GetProgressAmount(), static_cast<int>(required));
        texts[slot] = printed;
        if (text != nullptr)
        {
            if (coreSystems != nullptr)
                SceneObjectUtil::SetText(*text, "%s", static_cast<const char*>(printed), *coreSystems);
            // The colour and the mark below both follow the same reached flag, so they can't
            // disagree.
            const float* colour = reached ? SUCCESS_TEXT_COLOUR : FAIL_TEXT_COLOUR;
            for (CMaterial* material : text->GetMaterials())
            {
                if (material != nullptr)
                    material->color = CColorf(colour[0], colour[1], colour[2], colour[3]);
            }
        }
        // The object named "checkbox_success_" plus the slot serves both outcomes: its icon is
        // swapped, so a target that was missed shows the fail icon on that same object.
        checkBoxes[slot] = reached ? "checkbox_success" : "checkbox_fail";
        if (box != nullptr && coreSystems != nullptr)
            SceneObjectUtil::SetIcon(*box, checkBoxes[slot].c_str(), *coreSystems, *resources);
    }
}
