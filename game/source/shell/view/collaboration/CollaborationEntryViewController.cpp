/*
 * Manages the friend slots of the collaboration dialog, each of which is empty, bought or filled
 * with a friend's portrait. CreateEntries finds the slots in the dialog's scene and makes one
 * controller for each. Every change of state first takes the old portrait out, then records the
 * new state and switches the bought picture and the tick. Portraits may arrive later through a
 * callback, which compares the state and user id before it touches the slot.
 */
#include "shell/view/collaboration/CollaborationEntryViewController.h"

#include "app/ICoreSystems.h"
#include "app/PortraitManager.h"
#include "app/SpriteTemplates.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "derar/manager/CDerarManager.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

#include <cstdio>

const char* const CollaborationEntryViewController::NULL_PROFILE_PIC_URL = "NullProfilePicUrl";

namespace
{
// A null string reads as empty text.
const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }

// The portrait's size inside the slot's frame.
const float PORTRAIT_SIZE = 140.0f;
// Shown until, or instead of, a friend's picture.
const char* const PLACEHOLDER = "tex/hsl_profile_base.png";

// Finds a named part of a slot and logs a missing one. The result may be null, which Show accepts.
CSceneObject* FindPart(CSceneObject& slot, const char* name)
{
    CSceneObject* found = Wexmoor::SceneObjectUtils::MustFindChildSceneObject(slot, CStringId(name));
    if (found == nullptr)
        CLog::Error("CollaborationEntryViewController: a friend slot has no \"%s\"", name);
    return found;
}

// Shown parts inherit their visibility, so they still disappear when the slot or the dialog around
// them is hidden.
void Show(CSceneObject* object, bool visible)
{
    if (object != nullptr)
        object->SetVisibility(visible ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}
} // namespace

CollaborationEntryViewController::CollaborationEntryViewController(CSceneResources& resources, CSceneObject& slot,
                                                                   ICoreSystems& coreSystems, unsigned int index)
    : resources(&resources)
    , coreSystems(&coreSystems)
    , index(index)
    , slot(&slot)
    , frame(FindPart(slot, "profile_frame"))
    , boughtPicture(FindPart(slot, "bought_profile_pic"))
    , completedTick(FindPart(slot, "completed_tick"))
    , portrait(nullptr)
    , state(STATE_NEW)
    , userId(0)
{
    // Without a manager or its HTTP sender no portrait manager is made, and SetProfilePictureUrl
    // then falls back to the placeholder.
    CDerarManager* derar = coreSystems.GetDerarManager();
    if (derar != nullptr && derar->GetHttpSender() != nullptr)
        portraits = std::make_unique<PortraitManager>(coreSystems, *derar->GetHttpSender(), PLACEHOLDER);
}

CollaborationEntryViewController::~CollaborationEntryViewController() { RemovePortrait(); }

// Takes the current portrait out of the slot, if there is one. Clearing the pointer makes repeated
// calls harmless, which the state changes, PlacePortrait and the destructor rely on.
void CollaborationEntryViewController::RemovePortrait()
{
    // The sprite belongs to the resources; only its place in the slot goes.
    if (portrait != nullptr)
        portrait->RemoveFromParent();
    portrait = nullptr;
}

// Gives the slot to a friend and shows a portrait. The second argument is not used, and a null url
// is stored as empty text.
void CollaborationEntryViewController::SetProfilePictureUrl(long long id, const char*, const char* url)
{
    RemovePortrait();
    // State and id must be set before the portrait is requested, because the callback compares
    // both with the request it was made for.
    state = STATE_PORTRAIT;
    userId = id;
    pictureUrl = CString(url != nullptr ? url : "");
    Show(boughtPicture, false);
    Show(completedTick, true);

    if (!portraits)
    {
        // Nothing to download with: the placeholder stands in for the picture.
        if (coreSystems->GetSpriteTemplates() != nullptr)
            PlacePortrait(
                coreSystems->GetSpriteTemplates()->Create(PLACEHOLDER, nullptr, nullptr, TEXTURE_FLIP_NONE, false));
        return;
    }
    // The template returned at once is placed straight away, and the callback replaces it when the
    // picture comes. If friend 5 is requested and the slot then goes to friend 6, the late picture
    // for 5 is dropped because userId no longer matches.
    PlacePortrait(portraits->GetPortraitTemplate(id, "", Text(pictureUrl),
                                                 [this, id](const CSpriteTemplate& sprite)
                                                 {
                                                     // A slot emptied, bought or given to another friend
                                                     // since keeps what it shows now.
                                                     if (state == STATE_PORTRAIT && userId == id)
                                                         PlacePortrait(sprite);
                                                 }));
}

// Puts a sprite into the slot at a fixed size, whatever its own dimensions are. Any earlier
// portrait goes first, so the slot never holds two.
void CollaborationEntryViewController::PlacePortrait(const CSpriteTemplate& sprite)
{
    RemovePortrait();
    const CAABB& box = sprite.GetData().box;
    const float width = box.maxX - box.minX;
    const float height = box.maxY - box.minY;
    // The new object is handed to the resources, which own it from here on; this class keeps a
    // plain pointer for removing it from the slot.
    portrait = resources->AddSceneObject(new CSceneObject(nullptr, -1, 0));
    // The offset passed is the middle of the sprite's box: for x from 10 to 80 it is 10 + 70 * 0.5
    // = 45.
    SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
        *portrait, sprite, *resources, Math::CVector2f(1, 1),
        Math::CVector2f(box.minX + width * 0.5f, box.minY + height * 0.5f), true, SpriteMeshUtil::BLEND_ON);
    // Each axis is scaled on its own to 140 units, so a sprite of 70 by 35 gets factors 2 and 4
    // and is stretched to a square. A box without width or height keeps factor 1 on that axis,
    // which avoids a division by zero.
    portrait->GetTransformation().scale = Math::CVector3f(width > 0.0f ? PORTRAIT_SIZE / width : 1.0f,
                                                          height > 0.0f ? PORTRAIT_SIZE / height : 1.0f, 1.0f);
    // Marks the directly written scale as modified.
    portrait->GetTransformation().changed = true;
    // On the slot itself: the frame may be scaled.
    slot->AddSceneObject(portrait, -1);
}

// Shows neither picture nor tick. The state change also makes a portrait callback that is still
// pending leave the slot alone.
void CollaborationEntryViewController::MarkAsEmpty()
{
    RemovePortrait();
    state = STATE_EMPTY;
    Show(boughtPicture, false);
    Show(completedTick, false);
}

// Marks a place that was paid for instead of filled by a friend: it gets the bought picture and
// the tick, and a portrait still on its way is ignored.
void CollaborationEntryViewController::MarkAsBought()
{
    RemovePortrait();
    state = STATE_BOUGHT;
    Show(boughtPicture, true);
    Show(completedTick, true);
}

// Appends a controller for each slot found beneath "Helpers". Entries already in the vector are
// kept, and without "Helpers" nothing is added.
void CollaborationEntryViewController::CreateEntries(CSceneResources& resources, CSceneObject& root,
                                                     ICoreSystems& coreSystems,
                                                     CVector<SP<CollaborationEntryViewController>>& slots)
{
    CSceneObject* helpers = Wexmoor::SceneObjectUtils::MustFindChildSceneObject(root, CStringId("Helpers"));
    if (helpers == nullptr)
    {
        CLog::Error("CollaborationEntryViewController: the dialog has no \"Helpers\"");
        return;
    }
    for (int n = 1; n <= SLOT_COUNT; ++n)
    {
        char name[32];
        // Scene names count from 1 while the controllers' index counts from 0, so
        // "profile_group_1" gets index 0.
        std::snprintf(name, sizeof(name), "profile_group_%i", n);
        CSceneObject* slot = Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*helpers, CStringId(name));
        if (slot == nullptr)
        {
            CLog::Error("CollaborationEntryViewController: \"Helpers\" has no \"%s\"", name);
            // A missing slot is skipped but the numbering goes on, so a controller's index can
            // differ from its position in the vector: without "profile_group_1", the controller
            // for "profile_group_2" has index 1 but is appended first.
            continue;
        }
        slots.PushBack(SP<CollaborationEntryViewController>(
            new CollaborationEntryViewController(resources, *slot, coreSystems, static_cast<unsigned int>(n - 1))));
    }
}
