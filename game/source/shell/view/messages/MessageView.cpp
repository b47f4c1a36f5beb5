/*
 * Shows one message in a copy of the message template scene: subject, content, button text, icon
 * and sender picture. The constructor looks up the scene parts once, and SetMessageDetails can
 * then refill the same entry with another message at any time. Icon and picture each keep one
 * sprite object, created on first use and given a new mesh and material afterwards. The picture
 * may come in two steps, the sprite returned at once and a later one passed to a callback, and
 * messageId ties that callback to the message it was requested for.
 */
#include "shell/view/messages/MessageView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/PortraitManager.h"
#include "app/SpriteTemplates.h"
#include "core/base/CLog.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "derar/manager/CDerarManager.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "shared/view/DialogButtonFactory.h"
#include "wexmoorcommon/utils/SceneObjectUtils.h"
#include "wexmoorcommon/utils/SpriteMeshUtil.h"

namespace
{
// Turns a CString without a buffer into an empty string, which lets SetIcon read the first
// character without a null check.
const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }

const char* const PLACEHOLDER = "tex/hsl_profile_base.png";

// A null root or a missing part is logged and gives null, so the pointers kept by the constructor
// may be null; SetIcon, SetPicture and Clear check for that.
CSceneObject* FindPart(CSceneObject* root, const char* name)
{
    CSceneObject* found =
        root != nullptr ? Wexmoor::SceneObjectUtils::MustFindChildSceneObject(*root, CStringId(name)) : nullptr;
    if (found == nullptr)
        CLog::Error("MessageView: \"message_view_template\" has no \"%s\"", name);
    return found;
}

// A box from x 0 to 80 and from y 0 to 40 gives (40, 20).
Math::CVector2f Centre(const CSpriteTemplate& sprite)
{
    const CAABB& box = sprite.GetData().box;
    return Math::CVector2f((box.minX + box.maxX) * 0.5f, (box.minY + box.maxY) * 0.5f);
}
} // namespace

MessageView::MessageView(const SP<ManagedSceneObject>& scene, ICoreSystems& coreSystems, IAssetManager& assetManager,
                         CSceneResources& resources)
    : Robotlegs::View(scene, nullptr, Math::CVector2i(100, 100))
    , coreSystems(&coreSystems)
    , assetManager(&assetManager)
    , resources(&resources)
    , subjectText(nullptr)
    , contentText(nullptr)
    , buttonText(nullptr)
    , icon(nullptr)
    , pictureHolder(nullptr)
    , iconSprite(nullptr)
    , pictureSprite(nullptr)
    , messageId(0)
{
    CSceneObject* root = GetSceneObject();
    subjectText = FindPart(root, "message_subject");
    contentText = FindPart(root, "message_content");
    icon = FindPart(root, "message_icon");
    pictureHolder = FindPart(root, "profile_pic");
    buttonText = FindPart(root, "send_button_text");
    acceptButton = DialogButtonFactory::Create(root, "send_button");
    rejectButton = DialogButtonFactory::Create(root, "close_button");
    CDerarManager* derar = coreSystems.GetDerarManager();
    // Without an HTTP sender portraits stays null, and SetMessageDetails then shows the
    // placeholder texture instead of requesting a picture.
    if (derar != nullptr && derar->GetHttpSender() != nullptr)
        portraits = std::make_unique<PortraitManager>(coreSystems, *derar->GetHttpSender(), PLACEHOLDER);
}

MessageView::~MessageView()
{
    // The icon and picture sprites belong to the centre's resources, not to this entry's scene.
    Clear(icon);
    Clear(pictureHolder);
}

// Detaches the children from last to first. The loop ends because each RemoveFromParent lowers the
// child count, so the count is read again on every pass.
void MessageView::Clear(CSceneObject* holder)
{
    if (holder == nullptr)
        return;
    while (holder->GetNumChildren() > 0)
        holder->GetChild(holder->GetNumChildren() - 1)->RemoveFromParent();
}

void MessageView::SetMessageDetails(const MessageViewData& data)
{
    // Set before the portrait request, because the callback compares this field with the id it
    // captured.
    messageId = data.messageId;
    CFonts* fonts = coreSystems->GetFonts();
    CSceneObjectTextUtil::Print(fonts, subjectText, CStringId(), nullptr, Text(data.subject));
    CSceneObjectTextUtil::Print(fonts, contentText, CStringId(), nullptr, Text(data.content));
    CSceneObjectTextUtil::Print(fonts, buttonText, CStringId(), nullptr, Text(data.buttonText));
    SetIcon(data.icon);

    SpriteTemplates* templates = coreSystems->GetSpriteTemplates();
    if (portraits)
    {
        const long long id = data.messageId;
        const CSpriteTemplate now = portraits->GetPortraitTemplate(data.userId, "", Text(data.pictureUrl),
                                                                   [this, id](const CSpriteTemplate& sprite)
                                                                   {
                                                                       // An entry refreshed with another message
                                                                       // keeps that message's picture.
                                                                       if (messageId == id)
                                                                           SetPicture(sprite);
                                                                   });
        // Fills the holder right away, which also replaces the picture of the message shown
        // before. A sprite that reaches the callback later goes into the same scene object.
        SetPicture(now);
    }
    else if (templates != nullptr)
    {
        // Offline there is no download: the placeholder stands in for the picture.
        SetPicture(templates->Create(PLACEHOLDER, nullptr, nullptr, TEXTURE_FLIP_NONE, false));
    }
}

// The sprite pointer is passed by reference so that the object created on the first call is stored
// in iconSprite or pictureSprite and found again on the next. The holder must not be null; both
// callers check it first.
CSceneObject* MessageView::ShowSprite(CSceneObject* holder, CSceneObject*& sprite, const CSpriteTemplate& picture)
{
    if (sprite == nullptr)
    {
        sprite = resources->AddSceneObject(new CSceneObject(nullptr, -1, 0));
        SpriteMeshUtil::CreateAndSetSpriteMeshAndMaterialOnSceneObject(
            *sprite, picture, *resources, Math::CVector2f(1, 1), Centre(picture), true, SpriteMeshUtil::BLEND_ON);
        holder->AddSceneObject(sprite, -1);
    }
    else
    {
        SpriteMeshUtil::SetSpriteMeshAndMaterialOnSceneObject(*sprite, picture, Math::CVector2f(1, 1), Centre(picture),
                                                              SpriteMeshUtil::BLEND_ON);
    }
    // Undoes the hiding done by SetIcon when the previous message had no icon.
    sprite->SetVisibility(CSceneObject::VISIBILITY_INHERIT);
    return sprite;
}

void MessageView::SetIcon(const CString& path)
{
    SpriteTemplates* templates = coreSystems->GetSpriteTemplates();
    if (icon == nullptr || templates == nullptr)
        return;
    // The sprite is only hidden, not removed, so the next message with an icon can reuse it.
    if (Text(path)[0] == '\0')
    {
        // A type without an icon shows none.
        if (iconSprite != nullptr)
            iconSprite->SetVisibility(CSceneObject::VISIBILITY_NEVER);
        return;
    }
    ShowSprite(icon, iconSprite, templates->Create(Text(path), nullptr, nullptr, TEXTURE_FLIP_NONE, false));
}

void MessageView::SetPicture(const CSpriteTemplate& sprite)
{
    if (pictureHolder == nullptr)
        return;
    CSceneObject* object = ShowSprite(pictureHolder, pictureSprite, sprite);
    const CAABB& box = sprite.GetData().box;
    const float width = box.maxX - box.minX;
    const float height = box.maxY - box.minY;
    // Stretches the picture to a square of PICTURE_SIZE whatever its own proportions: a box 50
    // wide and 100 high is scaled by PICTURE_SIZE / 50 and PICTURE_SIZE / 100. An empty side keeps
    // scale 1, which avoids a division by zero.
    object->GetTransformation().scale =
        Math::CVector3f(width > 0.0f ? PICTURE_SIZE / width : 1.0f, height > 0.0f ? PICTURE_SIZE / height : 1.0f, 1.0f);
    object->GetTransformation().changed = true;
}
