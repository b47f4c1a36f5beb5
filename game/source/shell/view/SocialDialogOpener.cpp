/*
 * Opens the friend selector and the collaboration help dialog on a modal layer, without a view or
 * mediator of its own. Callers invoke its methods directly and pass plain values in place of
 * events. Services are looked up in the locator at each call, and the finished dialogs are
 * mediated through the given map before the layer receives them.
 */
#include "shell/view/SocialDialogOpener.h"

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "robotlegs/MediatedViewUtil.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/TopBarEvent.h"
#include "shared/view/IModalLayerView.h"
#include "shell/model/Collaboration.h"
#include "shell/model/ICollaborationModel.h"
#include "shell/service/IDerarService.h"
#include "shell/view/collaboration/CollaborationEntryViewController.h"
#include "shell/view/collaboration/CollaborationHelpDialogView.h"
#include "shell/view/friends/IMultiFriendSelectorSettings.h"
#include "shell/view/friends/MultiFriendSelectorView.h"
#include "vedozorari/socialuser/CAppSocialUser.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

// The four references are kept as pointers. They are therefore never null, but the objects behind
// them must outlive this opener.
SocialDialogOpener::SocialDialogOpener(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap,
                                       CSceneObject& root, IModalLayerView& layer)
    : locator(&locator), mediatorMap(&mediatorMap), root(&root), layer(&layer)
{
}

void SocialDialogOpener::OnShowMultiFriendsSelectorCollaborationEvent()
{
    ShowMultiFriendsSelectorDialog(SP<IMultiFriendSelectorSettings>(new CollaborationMultiFriendSelectorSettings()));
}

void SocialDialogOpener::OnShowMultiFriendSelectorAskFriendsDialog()
{
    ShowMultiFriendsSelectorDialog(SP<IMultiFriendSelectorSettings>(new AskLivesMultiFriendSelectorSettings()));
}

void SocialDialogOpener::ShowMultiFriendsSelectorDialog(const SP<IMultiFriendSelectorSettings>& settings)
{
    // The dispatcher is optional: without one the top bar event is not sent, yet the selector
    // still opens.
    Flash::IEventDispatcher* dispatcher = locator->Resolve<Flash::IEventDispatcher>();
    if (dispatcher != nullptr)
        dispatcher->DispatchEvent(TopBarEvent(TopBarEvent::HIDE_TOP_BAR));
    MultiFriendSelectorView* view = new MultiFriendSelectorView(*locator, *root, settings);
    // The selector goes to the front of the layer, whereas the help dialog below is added with
    // plain AddModalView.
    layer->AddModalViewToFront(
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(*locator, *mediatorMap, view));
}

// Applies the same conditions as the handler of that name in GrellViewMediator, so a rule changed
// in one place has to be changed in the other.
void SocialDialogOpener::OnCollaborationUpdated(int collaborationId)
{
    ICollaborationModel* collaborations = locator->Resolve<ICollaborationModel>();
    IDerarService* derar = locator->Resolve<IDerarService>();
    if (collaborations == nullptr || derar == nullptr)
        return;
    const SP<Collaboration> collaboration = collaborations->GetCollaboration(collaborationId);
    if (!collaboration)
        return;
    if (derar->HasCurrentUserPassedCollaboration(static_cast<unsigned int>(collaborationId)))
        return;
    const CVector<long long>& helpers = collaboration->GetUserIds();
    // An empty list must be ruled out before its last entry is read. That entry is taken as the
    // latest helper and needs an id above zero.
    if (helpers.GetSize() == 0 || helpers[helpers.GetSize() - 1] <= 0)
        return;
    CVector<CString> pictureUrls;
    for (long long id : helpers)
    {
        const SP<Vedozorari::CAppSocialUser> user = derar->GetSocialUser(id);
        // Unknown users get the placeholder picture, which keeps this list as long as helpers and
        // in the same order.
        pictureUrls.PushBack(user ? user->pictureUrl : CString(CollaborationEntryViewController::NULL_PROFILE_PIC_URL));
    }
    // Null when the backend does not know the last helper: the dialog then names nobody.
    const SP<Vedozorari::CAppSocialUser> lastFriend = derar->GetSocialUser(helpers[helpers.GetSize() - 1]);
    CollaborationHelpDialogView* view =
        new CollaborationHelpDialogView(*locator, lastFriend, root, pictureUrls, helpers);
    layer->AddModalView(
        Robotlegs::MediatedViewUtil::CreateAndDowncastMediatedView<ModalView>(*locator, *mediatorMap, view));
}
