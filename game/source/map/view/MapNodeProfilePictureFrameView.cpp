/*
 * Builds the framed portrait of a player on a map station, which is itself a button. The
 * constructor measures the frame's mesh, puts the portrait inside it, and then swaps in the
 * current user's frame, sets up the send-life button or hides that button. A tap on the send-life
 * button dispatches an event with the user's id and shows the success object in the button's
 * place. The scene root is held for as long as the view lives, since the frame and the send-life
 * objects are looked up in it.
 */
#include "map/view/MapNodeProfilePictureFrameView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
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
#include "shared/view/ProfilePictureView.h"
#include "wexmoorcommon/flash/TouchEvent.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

#include <cstdio>

namespace
{
const CStringId FRAME("ProfilePictureFrame");
const CStringId SEND_LIFE_BUTTON("SendLifeButton");
const CStringId SEND_LIFE_SUCCESS("SendLifeButtonSuccess");

// Runs while the base class is being constructed, before the members exist, so it works on the
// root passed in and not on frameRoot.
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

// Either send-life object may be missing from the scene, so null is passed over here instead of at
// each call.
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
    , sendLifeButtonObject(nullptr)
    , sendLifeSuccess(nullptr)
    , contextDispatcher(locator.Resolve<Flash::IEventDispatcher>())
    , lifetime(std::make_shared<int>(0))
{
    // Both texts are copied into fixed arrays: snprintf cuts what is too long and still ends it
    // with a terminator, and a null pointer becomes an empty text. The parameters hide the members
    // of the same name, hence this->.
    std::snprintf(this->name, sizeof(this->name), "%s", name != nullptr ? name : "");
    std::snprintf(this->pictureUrl, sizeof(this->pictureUrl), "%s", pictureUrl != nullptr ? pictureUrl : "");
    CSceneObject* root = GetFrameRootObject();
    sendLifeButtonObject = root != nullptr ? root->Find(SEND_LIFE_BUTTON) : nullptr;
    sendLifeSuccess = root != nullptr ? root->Find(SEND_LIFE_SUCCESS) : nullptr;

    float width = 0.0f;
    float height = 0.0f;
    // Without a mesh or its bounds both sizes stay 0, and ShowPortrait falls back to its usual
    // size.
    if (sceneObject->GetMesh() != nullptr)
    {
        const CAABB3D* bounds = sceneObject->GetMesh()->GetBoundingBox();
        if (bounds != nullptr)
        {
            width = bounds->maxX - bounds->minX;
            height = bounds->maxY - bounds->minY;
        }
    }
    // Comes before the current user's frame replaces the mesh, so the portrait's size follows the
    // scene's own frame for every user. It also needs the name and picture address copied above.
    ShowPortrait(locator, width, height);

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
        // The listener holds a bare this. Once the destructor has reset lifetime the weak pointer
        // is expired, and a late tap does nothing.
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

// The token goes first, while the members are still whole, so a listener that fires during their
// destruction already finds it expired.
MapNodeProfilePictureFrameView::~MapNodeProfilePictureFrameView() { lifetime.reset(); }

CSceneObject* MapNodeProfilePictureFrameView::GetFrameRootObject() const
{
    return frameRoot ? frameRoot->Get() : nullptr;
}

// Fits the portrait into the frame at 90 percent of its width and 82 percent of its height. A
// frame of 100 by 100 gives a portrait of 90 by 82 at (50, 42), 8 units off the vertical middle.
// With a size of 0 by 0 the portrait is again 90 by 82, placed at (0, -8). Without the asset
// manager or an HTTP sender there is no portrait, and the frame stays as it is.
void MapNodeProfilePictureFrameView::ShowPortrait(Robotlegs::ServiceLocator& locator, float width, float height)
{
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    CDerarManager* derar = coreSystems != nullptr ? coreSystems->GetDerarManager() : nullptr;
    if (assets == nullptr || derar == nullptr || derar->GetHttpSender() == nullptr)
        return;
    // A frame without a picture of its own still gets a portrait of the usual size.
    const Math::CVector2f size(width > 0.0f ? width * 0.9f : 90.0f, height > 0.0f ? height * 0.82f : 82.0f);
    // coreSystems can be dereferenced here: were it null, derar would be null too and the method
    // would have returned above.
    portrait = ProfilePictureView::CreateWithUser(*assets, *coreSystems, *derar->GetHttpSender(), resources, userId,
                                                  name, pictureUrl, size);
    CSceneObject* object = portrait->GetSceneObject();
    if (object == nullptr)
        return;
    object->GetTransformation().translation = Math::CVector3f(width * 0.5f, height * 0.5f - 8.0f, -0.01f);
    object->GetTransformation().changed = true;
    sceneObject->AddSceneObject(object, -1);
}

// The event goes out first, then the button gives way to the success object. Nothing here brings
// the button back, so one view offers the life once.
void MapNodeProfilePictureFrameView::OnSendLifeButtonClicked()
{
    if (contextDispatcher != nullptr)
        contextDispatcher->DispatchEvent(SendLifeButtonClickedEvent(userId));
    SetVisibility(sendLifeButtonObject, CSceneObject::VISIBILITY_NEVER);
    SetVisibility(sendLifeSuccess, CSceneObject::VISIBILITY_ALWAYS);
}
