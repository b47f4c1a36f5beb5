#pragma once
// Thanks a friend who helped with a collaboration lock: names the last helper, shows the
// helpers' portraits in the lock's three slots and offers to give that friend a life.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "core/scene/CSceneResources.h"
#include "core/strings/CString.h"
#include "shared/view/DialogView.h"

#include <memory>

class CollaborationEntryViewController;
class IAssetManager;

namespace Vedozorari
{
class CAppSocialUser;
}

namespace GenericSwitcher
{
class ButtonViewController;
}

class CollaborationHelpDialogView : public DialogView
{
public:
    // friendIds and pictureUrls are the helpers in the lock's order; the ids are read here only.
    // A null lastFriend is a helper the backend does not know: nobody is named.
    CollaborationHelpDialogView(Robotlegs::ServiceLocator& locator, const SP<Vedozorari::CAppSocialUser>& lastFriend,
                                CSceneObject* parent, const CVector<CString>& pictureUrls,
                                const CVector<long long>& friendIds);
    ~CollaborationHelpDialogView() override;

    void SetDescriptionTextParameter(const char* text);
    // The first helpers fill the slots; helpers beyond the last slot are logged and left out.
    void Refresh();
    // 0 when the last helper is unknown.
    long long GetHelperUserId() const;

    GenericSwitcher::ButtonViewController* GetOkButton() const { return okButton.get(); }
    GenericSwitcher::ButtonViewController* GetCloseButton() const { return closeButton.get(); }
    const CVector<SP<CollaborationEntryViewController>>& GetSlots() const { return slots; }
    CSceneObject* GetDescriptionText() const { return descriptionText; }

private:
    CSceneResources resources;
    IAssetManager* assetManager;
    SP<Vedozorari::CAppSocialUser> lastFriend;
    CVector<CString> pictureUrls;
    CVector<long long> friendIds;
    std::unique_ptr<GenericSwitcher::ButtonViewController> okButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> closeButton;
    CSceneObject* descriptionText;
    CVector<SP<CollaborationEntryViewController>> slots;
};
