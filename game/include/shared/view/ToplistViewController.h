#pragma once
// The friends' toplist of a level's dialogs: a row of cards in a strip that scrolls sideways
// under a clipped window, one card built per frame, or the connect button while the player is
// not connected to the social network. A drag scrolls without pressing the send-life button
// under the finger at release; a tap on it offers that friend a life.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/scene/CSceneResources.h"
#include "core/strings/CStringId.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/scroll/ScrollZoomArea.h"

#include <memory>

class CSceneObject;
class CTimer;
class GrellSharedToplistEntry;
class ICoreSystems;
class IConnectionStatusModel;
class ToplistEntryView;

namespace Robotlegs
{
class ServiceLocator;
}

namespace Flash
{
class IEventDispatcher;
}

namespace GenericSwitcher
{
class ButtonViewController;
class SceneObjectInput;
} // namespace GenericSwitcher

class ToplistViewController : public Flash::EventDispatcher
{
public:
    // Cards stand this far apart in the strip; the window shows three.
    static constexpr float ENTRY_PITCH = 400.0f;
    static constexpr float WINDOW_LENGTH = 1200.0f;
    static constexpr float SCROLL_SCALE = 2.2f;
    static constexpr float EDGE_MARGIN = 10.0f;
    // Cards are cut this far inside the window's left and right edges.
    static constexpr float CLIP_INSET = 5.0f;
    // A release farther than this from where the touch began ends a drag, not a tap.
    static constexpr float TAP_RADIUS = 30.0f;
    // The tag the toplist's send-life requests carry.
    static const CStringId SEND_LIFE_ORIGIN;

    // The container holds "ScrollingArea", "ToplistBounds" and the connect button.
    ToplistViewController(Robotlegs::ServiceLocator& locator, CSceneObject& container,
                          const CStringId& connectButtonName);
    ~ToplistViewController() override;
    ToplistViewController(const ToplistViewController&) = delete;
    ToplistViewController& operator=(const ToplistViewController&) = delete;

    // Drops the cards built so far at once and builds the new ones from the first.
    void StartToplistPopulation(const CVector<SP<GrellSharedToplistEntry>>& entries);
    void HideTopListEntriesAndShowConnectButton();
    // The entries, or the connect state for null (no toplist known).
    void Populate(const CVector<SP<GrellSharedToplistEntry>>* entries);
    void Update(const CTimer& timer);

    void PopulateToplistEntry(unsigned int index);
    void UpdateScrollingArea();
    void UpdateClippingArea();
    void OnTouch(const Flash::Event& event);
    void OnConnectClicked();
    void OnSendLifeButtonTouched(const Flash::Event& event);

    bool IsShowingConnectButton() const { return !IsConnected(); }
    const CVector<SP<ToplistEntryView>>& GetEntryViews() const { return entryViews; }
    unsigned int GetPopulatedCount() const { return populated; }
    GenericSwitcher::ButtonViewController* GetConnectButton() const { return connectButton.get(); }
    CSceneObject* GetConnectButtonObject() const { return connectObject; }
    CSceneObject* GetScrollingArea() const { return scrollingArea; }
    WexmoorCommon::ScrollZoomArea& GetScrollZoomArea() { return scrollZoomArea; }

    // Without a connection model nobody is connected.
    bool IsConnected() const;

private:
    void ApplyConnectButtonVisibility();

    Robotlegs::ServiceLocator& locator;
    ICoreSystems* coreSystems;
    CVector<SP<GrellSharedToplistEntry>> entries;
    CVector<SP<ToplistEntryView>> entryViews;
    WexmoorCommon::ScrollZoomArea scrollZoomArea;
    CSceneObject* scrollingArea;
    CSceneObject* bounds;
    CSceneResources resources;
    float contentOffset;
    GenericSwitcher::SceneObjectInput* touchInput;
    unsigned int populated;
    CSceneObject* connectObject;
    std::unique_ptr<GenericSwitcher::ButtonViewController> connectButton;
    Flash::IEventDispatcher* dispatcher;
    IConnectionStatusModel* connectionStatus;
    // The window's input belongs to its scene object and may outlive the controller.
    std::shared_ptr<int> lifetime;
};
