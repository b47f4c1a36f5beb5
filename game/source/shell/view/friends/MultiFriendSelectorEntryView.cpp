/*
 * Draws one friend as a row with a portrait, a short name and a tick, and holds whether that
 * friend is selected. A touch on the row goes first to the owning selector, which knows the
 * visible window, and comes back through OnTouch only if it lies inside. There a tap flips the
 * selection and sends an event with the user id, while other touches are left for scrolling. The
 * portrait is set during construction and can be set again through a callback.
 */
#include "shell/view/friends/MultiFriendSelectorEntryView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/PortraitManager.h"
#include "app/SpriteTemplates.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "derar/manager/CDerarManager.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "shared/util/PortraitSprite.h"
#include "shared/util/ShortName.h"
#include "shared/view/GuardedListeners.h"
#include "shell/event/MultiFriendSelectorEntryEvent.h"
#include "shell/view/friends/MultiFriendSelectorView.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"

namespace
{
// A null string reads as empty text.
const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }

const CStringId TEMPLATE("multi_friend_selector_entry_view_template");
const char* const PLACEHOLDER = "tex/hsl_profile_base.png";

// A missing part is logged and returned as null, so the row still works without it; the code using
// the parts checks for null.
CSceneObject* FindPart(CSceneObject* root, const char* name)
{
    CSceneObject* found =
        root != nullptr ? Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*root, CStringId(name)) : nullptr;
    if (found == nullptr)
        CLog::Error("MultiFriendSelectorEntryView: \"%s\" has no \"%s\"", "multi_friend_selector_entry_view_template",
                    name);
    return found;
}

// The visible state is INHERIT, so the tick follows its parent's visibility and does not show
// while the row is hidden.
void ShowTick(CSceneObject* tick, bool selected)
{
    if (tick != nullptr)
        tick->SetVisibility(selected ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
}
} // namespace

MultiFriendSelectorEntryView::MultiFriendSelectorEntryView(IAssetManager& assetManager, ICoreSystems& coreSystems,
                                                           CSceneResources& resources,
                                                           const MultiFriendSelectorEntryViewData& data, bool selected,
                                                           MultiFriendSelectorView* owner)
    : Robotlegs::View(assetManager.CreateSceneObject(TEMPLATE), nullptr, Math::CVector2i(100, 100))
    , assetManager(&assetManager)
    , coreSystems(&coreSystems)
    , tick(nullptr)
    , checkBoxFrame(nullptr)
    , portraitFrame(nullptr)
    , portraitHolder(nullptr)
    , nameText(nullptr)
    , owner(owner)
    , userId(data.userId)
    , name(data.name)
    , firstName(data.firstName)
    , pictureUrl(data.pictureUrl)
    , selected(selected)
    , lifetime(std::make_shared<int>(0))
{
    CSceneObject* root = GetSceneObject();
    CSceneObject* group = FindPart(root, "friend_selection_entry_group");
    if (group != nullptr)
    {
        // The row makes no click sound of its own.
        selectionButton = std::make_unique<GenericSwitcher::ButtonViewController>(
            *group, false, CStringId("OnAppear"), CStringId("Idle"), CStringId("OnPress"), CStringId("OnRelease"),
            CStringId("Disable"), CStringId());
    }
    tick = FindPart(root, "checkbox_success");
    checkBoxFrame = FindPart(root, "checkbox_base");
    portraitFrame = FindPart(root, "hsl_profile_frame");
    portraitHolder = FindPart(root, "hsl_profile_base");
    nameText = FindPart(root, "firstname_text");

    CDerarManager* derar = coreSystems.GetDerarManager();
    if (derar != nullptr && derar->GetHttpSender() != nullptr)
    {
        portraits = std::make_unique<PortraitManager>(coreSystems, *derar->GetHttpSender(), PLACEHOLDER);
        // The callback keeps this pointer, so the selector's resources must live for as long as a
        // portrait can still arrive.
        CSceneResources* shared = &resources;
        // The returned template is drawn at once, and a sprite handed to the callback later goes
        // through the same method.
        const CSpriteTemplate now = portraits->GetPortraitTemplate(userId, Text(name), Text(pictureUrl),
                                                                   [this, shared](const CSpriteTemplate& sprite)
                                                                   { SetProfilePictureImage(sprite, *shared); });
        SetProfilePictureImage(now, resources);
    }
    else if (coreSystems.GetSpriteTemplates() != nullptr)
    {
        // Offline there is no download: the placeholder stands in for the picture.
        SetProfilePictureImage(
            coreSystems.GetSpriteTemplates()->Create(PLACEHOLDER, nullptr, nullptr, TEXTURE_FLIP_NONE, false),
            resources);
    }
    SetName(name);
    ShowTick(tick, selected);

    // Touches are connected last, when the parts, portrait and tick are already in place. The
    // lifetime token ties the listener to this row.
    if (selectionButton)
        GuardedListeners::ListenToTouches(*selectionButton, lifetime,
                                          [this](const Flash::Event& event) { OnUnClippedTouch(event); });
}

MultiFriendSelectorEntryView::~MultiFriendSelectorEntryView()
{
    // The token goes first, so the guarded touch listener can tell that the row is gone before
    // anything else is taken apart.
    lifetime.reset();
    // The portrait sprites belong to the selector's resources, not to this row's scene.
    if (portraitHolder != nullptr)
    {
        // The child count is read again on each pass, since every removal shortens the list.
        // Taking the last child leaves the indices of the others unchanged.
        while (portraitHolder->GetNumChildren() > 0)
            portraitHolder->GetChild(portraitHolder->GetNumChildren() - 1)->RemoveFromParent();
    }
}

// Adds the sprite without removing an earlier one, so the holder can have several children; the
// destructor detaches them all.
void MultiFriendSelectorEntryView::SetProfilePictureImage(const CSpriteTemplate& sprite, CSceneResources& resources)
{
    if (portraitHolder != nullptr)
        portraitHolder->AddSceneObject(PortraitSprite::Create(sprite, resources, PORTRAIT_SIZE, PORTRAIT_SIZE), -1);
}

// Only the printed text is shortened; the name member keeps the full name.
void MultiFriendSelectorEntryView::SetName(const CString& text)
{
    if (nameText == nullptr)
        return;
    const std::string shown = ShortName::Shorten(Text(text));
    CSceneObjectTextUtil::Print(coreSystems->GetFonts(), nameText, CStringId(), nullptr, shown.c_str());
}

// The row does not test the visible window itself. The owner does, and either calls OnTouch on
// this row or uses the touch for scrolling. Without an owner the touch is ignored.
void MultiFriendSelectorEntryView::OnUnClippedTouch(const Flash::Event& event)
{
    if (owner != nullptr)
        owner->OnUnClippedTouch(event, *this);
}

void MultiFriendSelectorEntryView::OnTouch(const Flash::Event& event)
{
    const Flash::TouchEvent& touchEvent = static_cast<const Flash::TouchEvent&>(event);
    const CAppTouch& touch = touchEvent.GetTouch();
    const float dx = touch.position.x - touch.startPosition.x;
    const float dy = touch.position.y - touch.startPosition.y;
    // A tap is a release less than TAP_RADIUS from where the touch began. Squared lengths are
    // compared, which avoids a square root: a move of 3 and 4 gives 25, which stands for a
    // distance of 5. A distance of exactly TAP_RADIUS already counts as a drag, and events other
    // than UP never select.
    if (!(event.GetType() == Flash::TouchEvent::UP) || dx * dx + dy * dy >= TAP_RADIUS * TAP_RADIUS)
    {
        // Dragging over a row scrolls the list.
        touchEvent.SetConsumed(false);
        return;
    }
    // The state and the tick change before the event goes out, so listeners meet a row that
    // already matches the event.
    selected = !selected;
    ShowTick(tick, selected);
    DispatchEvent(MultiFriendSelectorEntryEvent(
        selected ? MultiFriendSelectorEntryEvent::SELECTED : MultiFriendSelectorEntryEvent::UNSELECTED, userId));
}
