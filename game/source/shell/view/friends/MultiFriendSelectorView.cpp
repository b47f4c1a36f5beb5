/*
 * Shows a dialog with a vertically scrolling list of friend rows that is clipped to its main
 * panel. Rows are added one by one below each other, and each addition recomputes how far the list
 * may scroll. Update then moves the list and refreshes the clipping rectangle. Touches reach the
 * scroll area from the panel or from rows outside the window, while rows inside it handle their
 * own. Selection events from the rows are sent on from this view, so a listener needs to register
 * only here.
 */
#include "shell/view/friends/MultiFriendSelectorView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/NormalizedClippedCamera.h"
#include "core/base/CLog.h"
#include "core/math/CAABB3D.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "core/scene/ManagedSceneObject.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "shared/view/GuardedListeners.h"
#include "shell/event/MultiFriendSelectorEntryEvent.h"
#include "shell/view/friends/IMultiFriendSelectorSettings.h"
#include "shell/view/friends/MultiFriendSelectorEntryView.h"
#include "vedozorari/socialuser/CAppSocialUser.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"

namespace
{
// A null string reads as empty text.
const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }

const CStringId DIALOG_SCENE("multi_friend_selector_dialog_view");

SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->CreateSceneObject(DIALOG_SCENE) : SP<ManagedSceneObject>();
}

CSceneObject* FindPart(CSceneObject* root, const char* name)
{
    CSceneObject* found =
        root != nullptr ? Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*root, CStringId(name)) : nullptr;
    if (found == nullptr)
        CLog::Error("MultiFriendSelectorView: \"multi_friend_selector_dialog_view\" has no \"%s\"", name);
    return found;
}
} // namespace

// Finds the parts, fills in the texts, connects the panel's touch input and sets the first layout,
// but adds no rows. Missing parts stay null, and the methods that use them check for it.
MultiFriendSelectorView::MultiFriendSelectorView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                                                 const SP<IMultiFriendSelectorSettings>& settings)
    : DialogView(locator, CreateScene(locator), &parent, true, false, LOCATION_CENTRE)
    , assetManager(locator.Resolve<IAssetManager>())
    , entriesGroup(nullptr)
    , titleText(nullptr)
    , descriptionText(nullptr)
    , sendButtonText(nullptr)
    , scrollingArea(nullptr)
    , mainPanel(nullptr)
    , touchInput(nullptr)
    , settings(settings)
    , lifetime(std::make_shared<int>(0))
{
    CSceneObject* root = GetSceneObject();
    entriesGroup = FindPart(root, "friend_entries_group");
    closeButton = DialogButtonFactory::Create(root, "exit_button");
    sendButton = DialogButtonFactory::Create(root, "send_button");
    titleText = FindPart(root, "title_text_details");
    descriptionText = FindPart(root, "description_text");
    sendButtonText = FindPart(root, "send_button_text");
    scrollingArea = FindPart(root, "scrolling_area");
    mainPanel = root != nullptr ? root->Find(CStringId("main_panel")) : nullptr;
    if (mainPanel == nullptr)
        CLog::Error("MultiFriendSelectorView: \"multi_friend_selector_dialog_view\" has no \"main_panel\"");

    // The sample row of the scene is never shown.
    CSceneObject* sample = entriesGroup != nullptr ? entriesGroup->Find(CStringId("friend_entry_1")) : nullptr;
    if (sample != nullptr)
        sample->SetVisibility(CSceneObject::VISIBILITY_NEVER);

    if (coreSystems != nullptr && settings)
    {
        const CVector<CString> texts = settings->GetTexts();
        // The targets stand in the order in which the settings list their texts. The loop also
        // stops at the end of a shorter list, leaving the remaining parts as the scene has them.
        CSceneObject* targets[] = {titleText, descriptionText, sendButtonText};
        for (int i = 0; i < 3 && i < texts.GetSize(); ++i)
        {
            if (targets[i] != nullptr)
                SceneObjectUtil::LocalizeFromKey(*targets[i], Text(texts[i]), *coreSystems);
        }
    }

    // Update uses only the y translation of the scroll area, so zooming and sideways scrolling are
    // switched off.
    scrollZoomArea.SetUseZoom(false);
    scrollZoomArea.SetUseScroll(false, true);

    if (mainPanel != nullptr)
        touchInput = GuardedListeners::AttachTouchInput(*mainPanel, lifetime,
                                                        [this](const Flash::Event& event) { OnTouch(event); });

    if (assetManager != nullptr)
        layouts = assetManager->GetSceneObjectLayouts(DIALOG_SCENE);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

MultiFriendSelectorView::~MultiFriendSelectorView()
{
    // The panel's input may outlive this view with the scene: it must not call back.
    lifetime.reset();
    // Rows hold a plain pointer to this view and their listeners capture it, so they are released
    // while the view still exists.
    ClearFriendEntries();
}

// Creates a row, listens to its two selection events and places it below the rows already there.
// Nothing is added when a service or the scrolling area is missing. The selected flag only sets
// the initial tick and sends no event.
void MultiFriendSelectorView::AddFriendEntry(const Vedozorari::CAppSocialUser& user, bool selected)
{
    if (assetManager == nullptr || coreSystems == nullptr || scrollingArea == nullptr)
        return;
    MultiFriendSelectorEntryViewData data;
    data.userId = user.userId;
    data.name = user.name;
    data.firstName = user.firstName;
    data.pictureUrl = user.pictureUrl;
    SP<MultiFriendSelectorEntryView> entry(
        new MultiFriendSelectorEntryView(*assetManager, *coreSystems, resources, data, selected, this));
    entry->AddEventListener(MultiFriendSelectorEntryEvent::SELECTED,
                            [this](const Flash::Event& event) { OnFriendEntrySelected(event); });
    entry->AddEventListener(MultiFriendSelectorEntryEvent::UNSELECTED,
                            [this](const Flash::Event& event) { OnFriendEntryUnSelected(event); });
    entries.PushBack(entry);
    CSceneObject* object = entry->GetSceneObject();
    if (object != nullptr)
    {
        // The new row is already counted, hence the minus one: the first row is shifted by 0 and
        // the third by 2 * ROW_PITCH. The shift is added to the position the row has in its own
        // scene.
        object->GetTransformation().translation.y += ROW_PITCH * static_cast<float>(entries.GetSize() - 1);
        object->GetTransformation().changed = true;
        // Rows hang under scrollingArea, so moving that one object in Update scrolls the whole
        // list.
        scrollingArea->AddSceneObject(object, -1);
    }
    UpdateScrollingArea();
}

// The scene objects are detached from the scrolling area before the list lets go of the rows.
void MultiFriendSelectorView::ClearFriendEntries()
{
    for (SP<MultiFriendSelectorEntryView>& entry : entries)
    {
        if (entry->GetSceneObject() != nullptr)
            entry->GetSceneObject()->RemoveFromParent();
    }
    entries.Clear();
}

const CStringId& MultiFriendSelectorView::GetEventType() const
{
    // The method returns a reference, so the empty id used when there are no settings must be
    // static too.
    static const CStringId none;
    return settings ? settings->GetEventType() : none;
}

void MultiFriendSelectorView::UpdateScrollingArea()
{
    if (scrollingArea == nullptr)
        return;
    // The transformations are brought up to date first, because the bounds below are read in world
    // space.
    scrollingArea->Update(true);
    CAABB box(CSceneObjectUtil::GetWorldBoundRecursive(scrollingArea));
    box.minY = 0.0f;
    // The scroll range is the part of the list that does not fit the window: if the rows measured
    // 1000 and the window 400, the range would be 600 before scaling. Dividing by SCROLL_SCALE
    // turns scene units into scroll units, the reverse of the multiplication in Update.
    box.maxY = (ROW_PITCH * static_cast<float>(entries.GetSize()) - WINDOW_LENGTH) / SCROLL_SCALE;
    scrollZoomArea.SetContentArea(box, EDGE_MARGIN);
}

// The visible window is the panel's box with a share of its height cut off at both the top and the
// bottom. With a share of 0.1, a box from 0 to 200 would become 20 to 180. Clipping and touch
// tests both use this box, so a row reacts just where it can be seen.
CAABB MultiFriendSelectorView::GetClippingWorldBounds() const
{
    if (mainPanel == nullptr)
        return CAABB();
    mainPanel->Update(true);
    CAABB box(mainPanel->GetWorldBoundingBox());
    const float inset = (box.maxY - box.minY) * CLIP_INSET;
    box.minY += inset;
    box.maxY -= inset;
    return box;
}

void MultiFriendSelectorView::UpdateClippingArea()
{
    if (coreSystems == nullptr || coreSystems->GetTopClippedCamera() == nullptr)
        return;
    const Math::CVector2i& screen = coreSystems->GetScreenSize();
    // Guards the divisions below; the camera keeps its previous clipping.
    if (screen.x <= 0 || screen.y <= 0)
        return;
    const CAABB box = GetClippingWorldBounds();
    const float width = static_cast<float>(screen.x);
    const float height = static_cast<float>(screen.y);
    // The camera takes fractions of the screen, so an x of 160 on a screen 640 wide becomes 0.25.
    coreSystems->GetTopClippedCamera()->SetNormalizedClipping(
        CAABB(box.minX / width, box.minY / height, box.maxX / width, box.maxY / height));
}

// The clipping is recomputed on each update, so it follows the panel when that moves or the screen
// size changes.
void MultiFriendSelectorView::Update(const CTimer& timer)
{
    UpdateClippingArea();
    scrollZoomArea.Update(timer);
    if (scrollingArea != nullptr)
    {
        // The position is set from the scroll area's total translation and not added up, so no
        // error builds up between updates.
        scrollingArea->GetTransformation().translation.y =
            (scrollZoomArea.GetTranslation().y - SCROLL_OFFSET) * SCROLL_SCALE;
        scrollingArea->GetTransformation().changed = true;
    }
}

void MultiFriendSelectorView::OnTouch(const Flash::Event& event)
{
    const Flash::TouchEvent& touch = static_cast<const Flash::TouchEvent&>(event);
    scrollZoomArea.OnTouch(touch.GetTouch());
    // What lies under the panel gets the touch too.
    touch.SetConsumed(false);
}

// Decides whether a touch on a row belongs to the row or to scrolling.
void MultiFriendSelectorView::OnUnClippedTouch(const Flash::Event& event, MultiFriendSelectorEntryView& entry)
{
    const Flash::TouchEvent& touch = static_cast<const Flash::TouchEvent&>(event);
    const CAABB box = GetClippingWorldBounds();
    const Math::CVector2f& p = touch.GetTouch().position;
    // The minimum edges belong to the window and the maximum edges do not: a touch exactly at maxY
    // counts as outside.
    if (box.minX <= p.x && p.x < box.maxX && box.minY <= p.y && p.y < box.maxY)
    {
        entry.OnTouch(event);
        return;
    }
    // A row outside the window can only be scrolled.
    scrollZoomArea.OnTouch(touch.GetTouch());
    touch.SetConsumed(false);
}

// Passes the row's event on unchanged, so the mediator can listen to the view without knowing the
// rows.
void MultiFriendSelectorView::OnFriendEntrySelected(const Flash::Event& event) { DispatchEvent(event); }

void MultiFriendSelectorView::OnFriendEntryUnSelected(const Flash::Event& event) { DispatchEvent(event); }
