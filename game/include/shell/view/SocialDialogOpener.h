#pragma once
// Opens the friend selector and the collaboration thanks dialog on the shell's modal layer; the
// root view's mediator hands its events here.

#include "core/base/SP.h"

class CSceneObject;
class IModalLayerView;
class IMultiFriendSelectorSettings;

namespace Robotlegs
{
class MediatorMap;
class ServiceLocator;
} // namespace Robotlegs

class SocialDialogOpener
{
public:
    // All borrowed: the shell's locator and mediator map, the root view's scene object and layer.
    SocialDialogOpener(Robotlegs::ServiceLocator& locator, Robotlegs::MediatorMap& mediatorMap, CSceneObject& root,
                       IModalLayerView& layer);

    // ShowMultiFriendSelectorEvent::COLLABORATION.
    void OnShowMultiFriendsSelectorCollaborationEvent();
    // ShowMultiFriendSelectorEvent::ASK_LIVES.
    void OnShowMultiFriendSelectorAskFriendsDialog();
    // DerarServiceCollaborationEvent::COLLABORATION_UPDATED: thanks the last helper, queued
    // behind the open dialogs; nothing for a lock passed, unknown or without a helper.
    void OnCollaborationUpdated(int collaborationId);
    // Hides the top bar and puts the selector on top at once.
    void ShowMultiFriendsSelectorDialog(const SP<IMultiFriendSelectorSettings>& settings);

private:
    Robotlegs::ServiceLocator* locator;
    Robotlegs::MediatorMap* mediatorMap;
    CSceneObject* root;
    IModalLayerView* layer;
};
