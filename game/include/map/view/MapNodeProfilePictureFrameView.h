#pragma once
// A framed portrait of a friend (or the player) standing at a level station; a button that can
// carry a send-life button. Names and picture addresses come from the network and are kept in
// fixed buffers.

#include "core/base/SP.h"
#include "genericswitcher/view/ButtonViewController.h"

#include <memory>

class CSceneResources;
class ICoreSystems;
class ManagedSceneObject;
class ProfilePictureView;

namespace Robotlegs
{
class ServiceLocator;
}

class MapNodeProfilePictureFrameView : public GenericSwitcher::ButtonViewController
{
public:
    // Longer names and addresses are cut.
    static const int NAME_BUFFER_SIZE = 64;
    static const int URL_BUFFER_SIZE = 256;

    MapNodeProfilePictureFrameView(Robotlegs::ServiceLocator& locator, const SP<ManagedSceneObject>& frameRoot,
                                   CSceneResources& resources, bool isCurrentUser, unsigned int levelId,
                                   long long userId, const char* name, const char* pictureUrl, bool offerSendLife);
    ~MapNodeProfilePictureFrameView() override;

    unsigned int GetLevelId() const { return levelId; }
    void SetLevelId(unsigned int id) { levelId = id; }
    long long GetUserId() const { return userId; }
    const char* GetName() const { return name; }
    const char* GetPictureUrl() const { return pictureUrl; }
    bool IsCurrentUserProfilePic() const { return isCurrentUser; }
    const SP<ManagedSceneObject>& GetFrameRoot() const { return frameRoot; }
    CSceneObject* GetFrameRootObject() const;

    void OnSendLifeButtonClicked();

private:
    void ShowPortrait(Robotlegs::ServiceLocator& locator, float width, float height);

    unsigned int levelId;
    long long userId;
    char name[NAME_BUFFER_SIZE];
    char pictureUrl[URL_BUFFER_SIZE];
    bool isCurrentUser;
    SP<ManagedSceneObject> frameRoot;
    CSceneResources& resources;
    ICoreSystems* coreSystems;
    CSceneObject* sendLifeButtonObject;
    CSceneObject* sendLifeSuccess;
    std::unique_ptr<GenericSwitcher::ButtonViewController> sendLifeButton;
    Flash::IEventDispatcher* contextDispatcher;
    std::shared_ptr<int> lifetime;
    // Lives as long as the frame, so that the picture's download lands on it; null offline.
    SP<ProfilePictureView> portrait;
};
