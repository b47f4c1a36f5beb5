#pragma once
// One entry of the message centre on its "message_view_template" scene: subject, content, icon,
// the sender's picture, an accept and a reject button.

#include "core/base/SP.h"
#include "robotlegs/View.h"
#include "shell/view/messages/MessageViewData.h"

#include <memory>

class CSceneObject;
class CSceneResources;
class CSpriteTemplate;
class IAssetManager;
class ICoreSystems;
class PortraitManager;

namespace GenericSwitcher
{
class ButtonViewController;
}

class MessageView : public Robotlegs::View
{
public:
    static constexpr float PICTURE_SIZE = 120.0f;

    // The resources are the message centre's and outlive the entry.
    MessageView(const SP<ManagedSceneObject>& scene, ICoreSystems& coreSystems, IAssetManager& assetManager,
                CSceneResources& resources);
    ~MessageView() override;

    void SetMessageDetails(const MessageViewData& data);

    long long GetMessageId() const { return messageId; }
    GenericSwitcher::ButtonViewController* GetAcceptButton() const { return acceptButton.get(); }
    GenericSwitcher::ButtonViewController* GetRejectButton() const { return rejectButton.get(); }
    CSceneObject* GetSubjectText() const { return subjectText; }
    CSceneObject* GetContentText() const { return contentText; }
    CSceneObject* GetIcon() const { return icon; }
    CSceneObject* GetPictureHolder() const { return pictureHolder; }

private:
    void SetIcon(const CString& path);
    void SetPicture(const CSpriteTemplate& sprite);
    // The one sprite below the holder: made on first use, its quad rewritten after.
    CSceneObject* ShowSprite(CSceneObject* holder, CSceneObject*& sprite, const CSpriteTemplate& picture);
    static void Clear(CSceneObject* holder);

    ICoreSystems* coreSystems;
    IAssetManager* assetManager;
    CSceneResources* resources;
    CSceneObject* subjectText;
    CSceneObject* contentText;
    CSceneObject* buttonText;
    CSceneObject* icon;
    CSceneObject* pictureHolder;
    // Owned by the centre's resources, so that refreshes add nothing there.
    CSceneObject* iconSprite;
    CSceneObject* pictureSprite;
    std::unique_ptr<GenericSwitcher::ButtonViewController> acceptButton;
    std::unique_ptr<GenericSwitcher::ButtonViewController> rejectButton;
    long long messageId;
    // Lives as long as the entry, so that a download started for it lands on it; null offline.
    std::unique_ptr<PortraitManager> portraits;
};
