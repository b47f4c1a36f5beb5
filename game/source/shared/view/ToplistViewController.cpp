/*
 * Runs a row of toplist cards that scrolls sideways inside a clipped window, together with the
 * button for connecting. New entries first clear the old cards; after that each Update tries one
 * entry, refreshes the clipping and moves the row to the scroll position. Touches on the bounds
 * object feed the scroll area, and a card's send-life press is turned into an event on the shared
 * dispatcher. The scene objects are found in a container this class doesn't own, and each one may
 * be missing.
 */
#include "shared/view/ToplistViewController.h"

#include "app/ICoreSystems.h"
#include "app/NormalizedClippedCamera.h"
#include "core/math/CAABB.h"
#include "core/math/CAABB3D.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneObjectUtil.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/input/SceneObjectInput.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/RequestFacebookDialogEvent.h"
#include "shared/event/SendLifeButtonClickedEvent.h"
#include "shared/event/SendLifeEvent.h"
#include "shared/model/GrellSharedToplistEntry.h"
#include "shared/model/IConnectionStatusModel.h"
#include "shared/view/GuardedListeners.h"
#include "shared/view/ToplistEntryView.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/touch/CAppTouch.h"

const CStringId ToplistViewController::SEND_LIFE_ORIGIN("TOPLIST");

namespace
{
const CStringId SCROLLING_AREA("ScrollingArea");
const CStringId TOPLIST_BOUNDS("ToplistBounds");

void SetVisibility(CSceneObject* object, CSceneObject::EVisibility visibility)
{
    if (object != nullptr)
        object->SetVisibility(visibility);
}
} // namespace

ToplistViewController::ToplistViewController(Robotlegs::ServiceLocator& locator, CSceneObject& container,
                                             const CStringId& connectButtonName)
    : Flash::EventDispatcher(160)
    , locator(locator)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , scrollingArea(container.Find(SCROLLING_AREA))
    , bounds(container.Find(TOPLIST_BOUNDS))
    , contentOffset(0.0f)
    , touchInput(nullptr)
    , populated(0)
    , connectObject(container.Find(connectButtonName))
    , dispatcher(locator.Resolve<Flash::IEventDispatcher>())
    , connectionStatus(locator.Resolve<IConnectionStatusModel>())
    , lifetime(std::make_shared<int>(0))
{
    scrollZoomArea.SetUseZoom(false);
    scrollZoomArea.SetUseScroll(true, false);
    // The callback captures this, so the lifetime token is handed over with it; the destructor
    // resets that token before it does anything else.
    if (bounds != nullptr)
        touchInput = GuardedListeners::AttachTouchInput(*bounds, lifetime,
                                                        [this](const Flash::Event& event) { OnTouch(event); });
    if (connectObject != nullptr)
    {
        connectButton = std::make_unique<GenericSwitcher::ButtonViewController>(
            *connectObject, false, CStringId("OnAppear"), CStringId("Idle"), CStringId("OnPress"),
            CStringId("OnRelease"), CStringId("Disable"),
            GenericSwitcher::ButtonViewController::DEFAULT_BUTTON_CLICK_SOUND);
        connectButton->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event&) { OnConnectClicked(); });
    }
    ApplyConnectButtonVisibility();
}

ToplistViewController::~ToplistViewController()
{
    lifetime.reset();
    for (SP<ToplistEntryView>& view : entryViews)
    {
        // The card's object was added to scrollingArea, which belongs to the container and lives
        // on, so it has to come out before its view is dropped.
        if (view->GetSceneObject() != nullptr)
            view->GetSceneObject()->RemoveFromParent();
    }
    entryViews.Clear();
}

bool ToplistViewController::IsConnected() const
{
    // A missing status model counts as not connected, which keeps the connect button on show and
    // stops cards from being made.
    return connectionStatus != nullptr && connectionStatus->IsFacebookConnected();
}

// Shown always while not connected, so that no parent's visibility hides the way to connect.
void ToplistViewController::ApplyConnectButtonVisibility()
{
    if (connectObject == nullptr)
        return;
    const CSceneObject::EVisibility visibility =
        IsConnected() ? CSceneObject::VISIBILITY_NEVER : CSceneObject::VISIBILITY_ALWAYS;
    SetVisibility(connectObject, visibility);
    // The children get the same value as the button object itself; this reaches one level down.
    for (CSceneObject* child : connectObject->GetChildren())
        SetVisibility(child, visibility);
}

void ToplistViewController::StartToplistPopulation(const CVector<SP<GrellSharedToplistEntry>>& newEntries)
{
    entries = newEntries;
    for (SP<ToplistEntryView>& view : entryViews)
    {
        if (view->GetSceneObject() != nullptr)
            view->GetSceneObject()->RemoveFromParent();
    }
    entryViews.Clear();
    // Starts the count over, so the following updates build the new cards from the first entry on.
    populated = 0;
    ApplyConnectButtonVisibility();
}

void ToplistViewController::HideTopListEntriesAndShowConnectButton()
{
    // The empty list only takes the cards away. Whether the connect button then shows still
    // depends on IsConnected.
    StartToplistPopulation(CVector<SP<GrellSharedToplistEntry>>());
}

void ToplistViewController::Populate(const CVector<SP<GrellSharedToplistEntry>>* entries)
{
    // The parameter hides the member of the same name. Null has the same effect as an empty list.
    if (entries == nullptr)
        HideTopListEntriesAndShowConnectButton();
    else
        StartToplistPopulation(*entries);
}

void ToplistViewController::Update(const CTimer& timer)
{
    if (populated < static_cast<unsigned int>(entries.GetSize()))
    {
        // One entry is taken per update, so five entries need five updates. The count goes up even
        // when PopulateToplistEntry returns early, so an entry passed over while disconnected
        // isn't tried again until a new population starts.
        ++populated;
        PopulateToplistEntry(populated - 1);
    }
    UpdateClippingArea();
    scrollZoomArea.Update(timer);
    if (scrollingArea != nullptr)
    {
        // contentOffset is the negated left edge of the content, so subtracting it adds that edge
        // back. With a left edge of 30 and a scroll translation of 50, the row is placed at (50 +
        // 30) * SCROLL_SCALE.
        scrollingArea->GetTransformation().translation.x =
            (scrollZoomArea.GetTranslation().x - contentOffset) * SCROLL_SCALE;
        // The translation is written directly into the field, so the change has to be flagged by
        // hand.
        scrollingArea->GetTransformation().changed = true;
    }
}

void ToplistViewController::PopulateToplistEntry(unsigned int index)
{
    if (!IsConnected() || index >= static_cast<unsigned int>(entries.GetSize()))
        return;
    // Positions count from 1, so the entry at index 0 gets position 1.
    SP<ToplistEntryView> view(new ToplistEntryView(locator, resources, static_cast<int>(index) + 1, entries[index]));
    view->AddEventListener(SendLifeButtonClickedEvent::SEND_LIFE_BUTTON_CLICKED,
                           [this](const Flash::Event& event) { OnSendLifeButtonTouched(event); });
    entryViews.PushBack(view);
    CSceneObject* object = view->GetSceneObject();
    if (object != nullptr && scrollingArea != nullptr)
    {
        scrollingArea->AddSceneObject(object, -1);
        // Added to the offset the card brings from its own scene instead of replacing it; the card
        // at index 2 moves two pitches to the right.
        object->GetTransformation().translation.x += ENTRY_PITCH * static_cast<float>(index);
        object->GetTransformation().changed = true;
    }
    // The scroll range depends on the number of cards, so it is worked out again after each one.
    UpdateScrollingArea();
}

void ToplistViewController::UpdateScrollingArea()
{
    if (scrollingArea == nullptr)
        return;
    // Brings the transformations up to date first, so that the bounds read next include the card
    // just added.
    scrollingArea->Update(true);
    // Only the left, top and bottom edges are kept as measured; the right edge is worked out from
    // the card count. With a pitch of 100, a window of 300 and a scale of 0.5, five cards would
    // give a range of (500 - 300) / 0.5 = 400. The division undoes the factor that Update applies
    // to the row.
    CAABB box(CSceneObjectUtil::GetWorldBoundRecursive(scrollingArea));
    // Three cards fill the window: fewer leave nothing to scroll.
    box.maxX = box.minX + (ENTRY_PITCH * static_cast<float>(entryViews.GetSize()) - WINDOW_LENGTH) / SCROLL_SCALE;
    // With few cards or none the computed width is negative, and the range shrinks to zero
    // instead.
    if (box.maxX < box.minX)
        box.maxX = box.minX;
    scrollZoomArea.SetContentArea(box, EDGE_MARGIN);
    contentOffset = -box.minX;
}

void ToplistViewController::UpdateClippingArea()
{
    if (bounds == nullptr || coreSystems == nullptr || coreSystems->GetTopClippedCamera() == nullptr)
        return;
    const Math::CVector2i& screen = coreSystems->GetScreenSize();
    // The sizes are divisors below, so a screen without an area must not get past this point.
    if (screen.x <= 0 || screen.y <= 0)
        return;
    bounds->Update(true);
    const CAABB box(bounds->GetWorldBoundingBox());
    const float width = static_cast<float>(screen.x);
    const float height = static_cast<float>(screen.y);
    // The camera takes fractions of the screen: an edge at 160 on a screen 640 wide becomes 0.25.
    // CLIP_INSET moves the left and right edges inward before the division.
    coreSystems->GetTopClippedCamera()->SetNormalizedClipping(
        CAABB((box.minX + CLIP_INSET) / width, box.minY / height, (box.maxX - CLIP_INSET) / width, box.maxY / height));
}

void ToplistViewController::OnTouch(const Flash::Event& event)
{
    const Flash::TouchEvent& touchEvent = static_cast<const Flash::TouchEvent&>(event);
    const CAppTouch& touch = touchEvent.GetTouch();
    // The scroll area gets every touch, before the decision about passing it on.
    scrollZoomArea.OnTouch(touch);
    const float dx = touch.position.x - touch.startPosition.x;
    const float dy = touch.position.y - touch.startPosition.y;
    // Squared distances are compared, so no root is needed. With a radius of 10, a release 6
    // across and 8 down gives 100, which is not greater than 100 and still counts as a tap.
    if (event.GetType() == Flash::TouchEvent::UP && dx * dx + dy * dy > TAP_RADIUS * TAP_RADIUS)
        return;
    // Everything but the end of a drag reaches the cards under the window too.
    touchEvent.SetConsumed(false);
}

void ToplistViewController::OnConnectClicked()
{
    if (IsConnected() || dispatcher == nullptr)
        return;
    dispatcher->DispatchEvent(RequestFacebookDialogEvent(RequestFacebookDialogEvent::REQUEST));
    dispatcher->DispatchEvent(GenericSwitcher::ConnectEvent(GenericSwitcher::ConnectEvent::TRY_CONNECT));
}

void ToplistViewController::OnSendLifeButtonTouched(const Flash::Event& event)
{
    if (dispatcher == nullptr)
        return;
    CVector<long long> receivers;
    // The event takes a list of receivers; a press on a card fills it with that one user. The cast
    // relies on this method being registered for SEND_LIFE_BUTTON_CLICKED alone.
    receivers.PushBack(static_cast<const SendLifeButtonClickedEvent&>(event).userId);
    dispatcher->DispatchEvent(SendLifeEvent(SendLifeEvent::SEND_LIFE, receivers, SEND_LIFE_ORIGIN));
}
