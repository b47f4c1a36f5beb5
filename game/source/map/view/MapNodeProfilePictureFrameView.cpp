#include "map/view/MapNodeProfilePictureFrameView.h"

#include "app/ICoreSystems.h"
#include "app/PortraitManager.h"
#include "app/SpriteTemplates.h"
#include "core/base/CLog.h"
#include "core/mesh/CMesh.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "derar/manager/CDerarManager.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "map/event/SendLifeButtonClickedEvent.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/DialogButtonFactory.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

#include <cstdio>

namespace
{
const CStringId FRAME("ProfilePictureFrame");
const CStringId SEND_LIFE_BUTTON("SendLifeButton");
const CStringId SEND_LIFE_SUCCESS("SendLifeButtonSuccess");

CSceneObject& FrameObject(const SP<ManagedSceneObject>& root)
{
    CSceneObject* object = root ? root->Get() : nullptr;
    CSceneObject* frame = object != nullptr ? object->Find(FRAME) : nullptr;
    if (frame == nullptr)
    {
        CLog::Error("ProfilePictureFrameRoot: the scene has no \"ProfilePictureFrame\"");
        // The root stands in, so that the button still has an object.
        return *object;
    }
    return *frame;
}

void SetVisibility(CSceneObject* object, CSceneObject::EVisibility visibility)
{
    if (object != nullptr)
        object->SetVisibility(visibility);
}
} // namespace

MapNodeProfilePictureFrameView::MapNodeProfilePictureFrameView(Robotlegs::ServiceLocator& locator,
                                                               const SP<ManagedSceneObject>& frameRoot,
                                                               CSceneResources& resources, bool isCurrentUser,
                                                               unsigned int levelId, long long userId, const char* name,
                                                               const char* pictureUrl, bool offerSendLife)
    : GenericSwitcher::ButtonViewController(FrameObject(frameRoot), false, DialogButtonFactory::APPEAR_TRACK,
                                            DialogButtonFactory::IDLE_TRACK, DialogButtonFactory::PRESS_TRACK,
                                            DialogButtonFactory::RELEASE_TRACK, DialogButtonFactory::DISABLE_TRACK,
                                            DEFAULT_BUTTON_CLICK_SOUND)
    , levelId(levelId)
    , userId(userId)
    , name{}
    , pictureUrl{}
    , isCurrentUser(isCurrentUser)
    , frameRoot(frameRoot)
    , resources(resources)
    , coreSystems(locator.Resolve<ICoreSystems>())
    , portrait(nullptr)
    , sendLifeButtonObject(nullptr)
    , sendLifeSuccess(nullptr)
    , contextDispatcher(locator.Resolve<Flash::IEventDispatcher>())
    , lifetime(std::make_shared<int>(0))
{
    std::snprintf(this->name, sizeof(this->name), "%s", name != nullptr ? name : "");
    std::snprintf(this->pictureUrl, sizeof(this->pictureUrl), "%s", pictureUrl != nullptr ? pictureUrl : "");
    CSceneObject* root = GetFrameRootObject();
    sendLifeButtonObject = root != nullptr ? root->Find(SEND_LIFE_BUTTON) : nullptr;
    sendLifeSuccess = root != nullptr ? root->Find(SEND_LIFE_SUCCESS) : nullptr;

    float width = 0.0f;
    float height = 0.0f;
    if (sceneObject->GetMesh() != nullptr)
    {
        const CAABB3D* bounds = sceneObject->GetMesh()->GetBoundingBox();
        if (bounds != nullptr)
        {
            width = bounds->maxX - bounds->minX;
            height = bounds->maxY - bounds->minY;
        }
    }
    ShowPortrait(width, height);

    if (isCurrentUser)
    {
        if (coreSystems != nullptr && coreSystems->GetSpriteTemplates() != nullptr)
        {
            const CSpriteTemplate frame = coreSystems->GetSpriteTemplates()->Create(
                "tex/user_profile_frame.png", nullptr, nullptr, TEXTURE_FLIP_NONE, false);
            SpriteMeshUtil::SetSpriteMeshAndMaterialOnSceneObject(*sceneObject, frame, SpriteMeshUtil::BLEND_ON);
        }
        SetVisibility(sendLifeButtonObject, CSceneObject::VISIBILITY_NEVER);
    }
    else if (offerSendLife && sendLifeButtonObject != nullptr)
    {
        sendLifeButton.reset(new GenericSwitcher::ButtonViewController(
            *sendLifeButtonObject, false, DialogButtonFactory::APPEAR_TRACK, DialogButtonFactory::IDLE_TRACK,
            DialogButtonFactory::PRESS_TRACK, DialogButtonFactory::RELEASE_TRACK, DialogButtonFactory::DISABLE_TRACK,
            DEFAULT_BUTTON_CLICK_SOUND));
        sendLifeButton->SetEnabled(true);
        std::weak_ptr<int> alive = lifetime;
        sendLifeButton->AddEventListener(Flash::TouchEvent::UP,
                                         [this, alive](const Flash::Event&)
                                         {
                                             if (!alive.expired())
                                                 OnSendLifeButtonClicked();
                                         });
        // They follow the portrait's animations.
        sceneObject->AddSceneObject(sendLifeButtonObject, -1);
        if (sendLifeSuccess != nullptr)
            sceneObject->AddSceneObject(sendLifeSuccess, -1);
    }
    else
        SetVisibility(sendLifeButtonObject, CSceneObject::VISIBILITY_NEVER);
}

MapNodeProfilePictureFrameView::~MapNodeProfilePictureFrameView() { lifetime.reset(); }

CSceneObject* MapNodeProfilePictureFrameView::GetFrameRootObject() const
{
    return frameRoot ? frameRoot->Get() : nullptr;
}

void MapNodeProfilePictureFrameView::ShowPortrait(float width, float height)
{
    if (coreSystems == nullptr)
        return;
    CDerarManager* derar = coreSystems->GetDerarManager();
    if (derar == nullptr || derar->GetHttpSender() == nullptr)
        return;
    PortraitManager portraits(*coreSystems, *derar->GetHttpSender(), "tex/hsl_profile_base.png");
    const float portraitWidth = width > 0.0f ? width * 0.9f : 90.0f;
    const float portraitHeight = height > 0.0f ? height * 0.82f : 82.0f;
    std::weak_ptr<int> alive = lifetime;
    auto place = [this, width, height, portraitWidth, portraitHeight](const CSpriteTemplate& sprite)
    {
        if (portrait != nullptr)
            portrait->RemoveFromParent();
        const CAABB& box = sprite.GetData().box;
        const float w = box.maxX - box.minX;
        const float h = box.maxY - box.minY;
        portrait = resources.AddSceneObject(new CSceneObject(nullptr, -1, 0));
        SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
            *portrait, sprite, resources, Math::CVector2f(1, 1),
            Math::CVector2f(box.minX + w * 0.5f, box.minY + h * 0.5f), true, SpriteMeshUtil::BLEND_ON);
        portrait->GetTransformation().scale =
            Math::CVector3f(w > 0.0f ? portraitWidth / w : 1.0f, h > 0.0f ? portraitHeight / h : 1.0f, 1.0f);
        portrait->GetTransformation().translation = Math::CVector3f(width * 0.5f, height * 0.5f - 8.0f, -0.01f);
        portrait->GetTransformation().changed = true;
        sceneObject->AddSceneObject(portrait, -1);
    };
    place(portraits.GetPortraitTemplate(userId, name, pictureUrl,
                                        [alive, place](const CSpriteTemplate& sprite)
                                        {
                                            if (!alive.expired())
                                                place(sprite);
                                        }));
}

void MapNodeProfilePictureFrameView::OnSendLifeButtonClicked()
{
    if (contextDispatcher != nullptr)
        contextDispatcher->DispatchEvent(SendLifeButtonClickedEvent(userId));
    SetVisibility(sendLifeButtonObject, CSceneObject::VISIBILITY_NEVER);
    SetVisibility(sendLifeSuccess, CSceneObject::VISIBILITY_ALWAYS);
}
