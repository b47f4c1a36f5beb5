/*
 * Builds a dialog that names the last friend who helped and fills a set of portrait slots with the
 * helpers so far. The constructor does the whole setup: it loads the scene, finds the parts,
 * prints the friend's first name, creates the slots and ends with Refresh, which needs those
 * slots. pictureUrls and friendIds are parallel lists, so index i in both describes the same
 * helper and also picks slot i. A missing scene or service leaves parts null, and the later steps
 * check for that.
 */
#include "shell/view/collaboration/CollaborationHelpDialogView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/DialogButtonFactory.h"
#include "shell/view/collaboration/CollaborationEntryViewController.h"
#include "vedozorari/socialuser/CAppSocialUser.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"

#include <cstring>

namespace
{
// A null string reads as empty text.
const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }

const CStringId DIALOG_SCENE("CollaborationHelpDialogView");

// Without an asset manager the dialog gets an empty scene pointer, which is why the constructor
// tests root before using it.
SP<ManagedSceneObject> CreateScene(Robotlegs::ServiceLocator& locator)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    return assets != nullptr ? assets->CreateSceneObject(DIALOG_SCENE) : SP<ManagedSceneObject>();
}
} // namespace

CollaborationHelpDialogView::CollaborationHelpDialogView(Robotlegs::ServiceLocator& locator,
                                                         const SP<Vedozorari::CAppSocialUser>& lastFriend,
                                                         CSceneObject* parent, const CVector<CString>& pictureUrls,
                                                         const CVector<long long>& friendIds)
    : DialogView(locator, CreateScene(locator), parent, true, true, LOCATION_CENTRE)
    , assetManager(locator.Resolve<IAssetManager>())
    , lastFriend(lastFriend)
    , pictureUrls(pictureUrls)
    , friendIds(friendIds)
    , descriptionText(nullptr)
{
    CSceneObject* root = GetSceneObject();
    okButton = DialogButtonFactory::Create(root, "OkButton");
    closeButton = DialogButtonFactory::Create(root, "CloseButton");
    descriptionText = root != nullptr
                          ? Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*root, CStringId("description_text"))
                          : nullptr;
    if (descriptionText == nullptr)
        CLog::Error("CollaborationHelpDialogView: \"CollaborationHelpDialogView\" has no \"description_text\"");

    // The layouts are assigned before the first ScreenSizeChanged call, so that call already finds
    // them set.
    if (assetManager != nullptr)
        layouts = assetManager->GetSceneObjectLayouts(DIALOG_SCENE);
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());

    SetDescriptionTextParameter(lastFriend ? Text(lastFriend->firstName) : "");
    if (root != nullptr && coreSystems != nullptr)
        CollaborationEntryViewController::CreateEntries(resources, *root, *coreSystems, slots);
    Refresh();
}

// The destructor body runs before the members and the base class are destroyed, so the slots are
// emptied while those still exist.
CollaborationHelpDialogView::~CollaborationHelpDialogView() { slots.Clear(); }

void CollaborationHelpDialogView::SetDescriptionTextParameter(const char* text)
{
    if (descriptionText == nullptr || coreSystems == nullptr)
        return;
    // The friend's name goes in as the parameter called "0" of the localized text, and a null name
    // becomes empty text.
    const CLocalizationParameter name(CStringId("0"), text != nullptr ? text : "");
    CSceneObjectTextUtil::Print(coreSystems->GetFonts(), coreSystems->GetLocalizationSystem(), descriptionText,
                                CLocalizationParameters(name));
}

// The number of filled slots is the smallest of three sizes: ids, pictures and slots. With 5 ids,
// 3 pictures and 4 slots, helpers drops from 5 to 3, slots 0 to 2 are filled and slot 3 is marked
// empty.
void CollaborationHelpDialogView::Refresh()
{
    int helpers = friendIds.GetSize();
    if (pictureUrls.GetSize() != helpers)
    {
        CLog::Error("CollaborationHelpDialogView: %d helpers but %d pictures; the shorter list counts", helpers,
                    pictureUrls.GetSize());
        if (pictureUrls.GetSize() < helpers)
            helpers = pictureUrls.GetSize();
    }
    if (helpers > slots.GetSize())
    {
        CLog::Warning("CollaborationHelpDialogView: %d helpers for %d slots; the first %d are shown", helpers,
                      slots.GetSize(), slots.GetSize());
        helpers = slots.GetSize();
    }
    for (int i = 0; i < helpers; ++i)
    {
        const CString& url = pictureUrls[i];
        // This URL is a marker, not a picture: it means the slot was bought, and the friend id at
        // the same index is ignored. Text keeps a null URL away from strcmp, which must not
        // receive one.
        if (std::strcmp(Text(url), CollaborationEntryViewController::NULL_PROFILE_PIC_URL) == 0)
            slots[i]->MarkAsBought();
        else
            // A friend without a picture still helped: the placeholder portrait fills the slot.
            slots[i]->SetProfilePictureUrl(friendIds[i], "", Text(url));
    }
    // The slots nobody has filled yet show as open, whatever the scene drew in them.
    for (int i = helpers; i < slots.GetSize(); ++i)
        slots[i]->MarkAsEmpty();
}

// Returns 0 when there is no last friend; the mediator treats ids of 0 or less as unknown.
long long CollaborationHelpDialogView::GetHelperUserId() const { return lastFriend ? lastFriend->userId : 0; }
