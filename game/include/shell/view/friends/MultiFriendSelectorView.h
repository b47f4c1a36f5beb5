/*
 * Keeps one row object per added friend in a shared list, which AddFriendEntry fills and
 * ClearFriendEntries empties. Each row is built with a pointer back to its selector, so a row's
 * touch arrives in OnUnClippedTouch together with the row it hit and is checked against the
 * clipping window before it may tick anything. The settings object supplies the texts and the
 * event type, and is held as long as the view.
 */
#pragma once
// The friend selector: a centred dialog with a list of friends' rows that scrolls vertically,
// cut to a window so that rows scrolled away are neither drawn nor ticked.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/math/CAABB.h"
#include "core/scene/CSceneResources.h"
#include "core/strings/CStringId.h"
#include "shared/view/DialogView.h"
#include "wexmoorcommon/flash/EventDispatcher.h"
#include "wexmoorcommon/scroll/ScrollZoomArea.h"

#include <memory>

class IAssetManager;
class IMultiFriendSelectorSettings;
class MultiFriendSelectorEntryView;

namespace Vedozorari
{
class CAppSocialUser;
}

namespace GenericSwitcher
{
class ButtonViewController;
class SceneObjectInput;
} // namespace GenericSwitcher

class MultiFriendSelectorView : public DialogView, public Flash::EventDispatcher
{
public:
    static constexpr float ROW_PITCH = 240.0f;
    // At a pitch of 240 the window spans five rows: 1200 / 240 = 5.
    static constexpr float WINDOW_LENGTH = 1200.0f;
    static constexpr float SCROLL_SCALE = 2.2f;
    static constexpr float SCROLL_OFFSET = 220.0f;
    static constexpr float EDGE_MARGIN = 70.0f;
    // Cut off the main panel's height at the top and at the bottom.
    static constexpr float CLIP_INSET = 0.15f;

    MultiFriendSelectorView(Robotlegs::ServiceLocator& locator, CSceneObject& parent,
                            const SP<IMultiFriendSelectorSettings>& settings);
    // Must be defined where ButtonViewController is complete, since the unique_ptr members delete
    // through a type only forward-declared here.
    ~MultiFriendSelectorView() override;

    void AddFriendEntry(const Vedozorari::CAppSocialUser& user, bool selected);
    void ClearFriendEntries();

    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }
    GenericSwitcher::ButtonViewController* GetSendButton() const { return sendButton.get(); }
    const CStringId& GetEventType() const;

    CAABB GetClippingWorldBounds() const;
    void UpdateClippingArea();
    void UpdateScrollingArea();
    void Update(const CTimer& timer) override;

    void OnTouch(const Flash::Event& event);
    void OnUnClippedTouch(const Flash::Event& event, MultiFriendSelectorEntryView& entry);
    void OnFriendEntrySelected(const Flash::Event& event);
    void OnFriendEntryUnSelected(const Flash::Event& event);

    // This is the live list, not a copy, so don't add or clear rows while looping over it.
    const CVector<SP<MultiFriendSelectorEntryView>>& GetEntries() const { return entries; }
    WexmoorCommon::ScrollZoomArea& GetScrollZoomArea() { return scrollZoomArea; }
    CSceneObject* GetScrollingArea() const { return scrollingArea; }
    CSceneObject* GetMainPanel() const { return mainPanel; }

private:
    IAssetManager* assetManager;
    CSceneResources resources;
    CSceneObject* entriesGroup;
    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> sendButton;
    CSceneObject* titleText;
    CSceneObject* descriptionText;
    CSceneObject* sendButtonText;
    CSceneObject* scrollingArea;
    CSceneObject* mainPanel;
    GenericSwitcher::SceneObjectInput* touchInput;
    WexmoorCommon::ScrollZoomArea scrollZoomArea;
    SP<IMultiFriendSelectorSettings> settings;
    CVector<SP<MultiFriendSelectorEntryView>> entries;
    // Declared last and so destroyed first: a weak pointer to it expires before the rows, buttons
    // and resources go, as long as nobody keeps a strong copy.
    std::shared_ptr<int> lifetime;
};
