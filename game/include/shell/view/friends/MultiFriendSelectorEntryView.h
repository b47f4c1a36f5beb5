#pragma once
// One friend's row in the friend selector: portrait, name and a tick. Its touches go through the
// selector first, which lets only those inside the visible window tick the row.

#include "core/strings/CString.h"
#include "robotlegs/View.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <memory>

class CSceneObject;
class CSceneResources;
class CSpriteTemplate;
class IAssetManager;
class ICoreSystems;
class MultiFriendSelectorView;
class PortraitManager;

namespace GenericSwitcher
{
class ButtonViewController;
}

struct MultiFriendSelectorEntryViewData
{
    long long userId = 0;
    CString name;
    CString firstName;
    CString pictureUrl;
};

class MultiFriendSelectorEntryView : public Robotlegs::View, public Flash::EventDispatcher
{
public:
    static constexpr float PORTRAIT_SIZE = 125.0f;
    // A touch that ends this close to where it began is a tap.
    static constexpr float TAP_RADIUS = 30.0f;

    MultiFriendSelectorEntryView(IAssetManager& assetManager, ICoreSystems& coreSystems, CSceneResources& resources,
                                 const MultiFriendSelectorEntryViewData& data, bool selected,
                                 MultiFriendSelectorView* owner);
    ~MultiFriendSelectorEntryView() override;

    // Every template adds a sprite, 125 x 125, centred in the portrait holder.
    void SetProfilePictureImage(const CSpriteTemplate& sprite, CSceneResources& resources);
    void SetName(const CString& name);

    void OnUnClippedTouch(const Flash::Event& event);
    void OnTouch(const Flash::Event& event);

    long long GetUserId() const { return userId; }
    bool IsSelected() const { return selected; }
    CSceneObject* GetTick() const { return tick; }
    CSceneObject* GetNameText() const { return nameText; }
    CSceneObject* GetPortraitHolder() const { return portraitHolder; }
    GenericSwitcher::ButtonViewController* GetSelectionButton() const { return selectionButton.get(); }

private:
    IAssetManager* assetManager;
    ICoreSystems* coreSystems;
    std::unique_ptr<GenericSwitcher::ButtonViewController> selectionButton;
    CSceneObject* tick;
    CSceneObject* checkBoxFrame;
    CSceneObject* portraitFrame;
    CSceneObject* portraitHolder;
    CSceneObject* nameText;
    MultiFriendSelectorView* owner;
    long long userId;
    CString name;
    CString firstName;
    CString pictureUrl;
    bool selected;
    // The selection button's touches may come after the row is gone.
    std::shared_ptr<int> lifetime;
    // Lives as long as the row, so that the portrait's download lands on it; null offline.
    std::unique_ptr<PortraitManager> portraits;
};
