/*
 * Fills one card of the toplist with position, name, score, portrait and a button for sending a
 * life. The constructor does nearly all of the work and picks the state of the button from the
 * entry. A portrait is shown at once and another may arrive later through a callback, which checks
 * the lifetime token before it touches the card. A press on the button works once: the card
 * switches to its done mark and dispatches an event with the user id for its owner to pass on.
 */
#include "shared/view/ToplistEntryView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "app/PortraitManager.h"
#include "app/SpriteTemplates.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/sceneloading/CSpriteTemplate.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "derar/manager/CDerarManager.h"
#include "genericswitcher/view/ButtonViewController.h"
#include "jsonrpc/http/CHttpCurlAsyncSender.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/SendLifeButtonClickedEvent.h"
#include "shared/model/GrellSharedToplistEntry.h"
#include "shared/util/PortraitSprite.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "wexmoorcommon/flash/TouchEvent.h"

#include <cstdio>
#include <cstring>

namespace
{
const CStringId SCENE("ToplistEntryView");
const CStringId SEND_LIFE_BUTTON("SendLifeButton");
const char* const PLACEHOLDER = "tex/hsl_profile_base.png";

// A null string reads as empty text.
const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }

SP<ManagedSceneObject> CreateScene(IAssetManager* assets)
{
    return assets != nullptr ? assets->CreateSceneObject(SCENE) : SP<ManagedSceneObject>();
}

// Copies at most size - 1 bytes and never leaves half a UTF-8 character at the end.
void CopyCut(char* buffer, int size, const char* text)
{
    const int length = static_cast<int>(std::strlen(text));
    // One byte is reserved for the terminator, so size must be at least 1.
    int kept = length < size - 1 ? length : size - 1;
    if (kept < length)
    {
        // text[kept] is the first byte left out; if it is a continuation byte (10xxxxxx), the cut
        // lies inside a character and moves back to that character's first byte. With size 8 and
        // "abcdef" followed by a two-byte character, length is 8 and kept starts at 7; byte 7 is a
        // continuation, so kept becomes 6 and the result is "abcdef".
        while (kept > 0 && (static_cast<unsigned char>(text[kept]) & 0xC0) == 0x80)
            --kept;
    }
    std::memcpy(buffer, text, static_cast<size_t>(kept));
    buffer[kept] = '\0';
}
} // namespace

ToplistEntryView::ToplistEntryView(Robotlegs::ServiceLocator& locator, CSceneResources& resources, int position,
                                   const SP<GrellSharedToplistEntry>& entry)
    : Robotlegs::View(CreateScene(locator.Resolve<IAssetManager>()), nullptr, Math::CVector2i(100, 100))
    , Flash::EventDispatcher()
    , coreSystems(locator.Resolve<ICoreSystems>())
    , sendLifeDone(SceneObjectUtil::FindChild(GetSceneObject(), "SendLifeDone"))
    , sendLifeListener(0)
    , positionText(SceneObjectUtil::FindChild(GetSceneObject(), "PositionText"))
    , nameText(SceneObjectUtil::FindChild(GetSceneObject(), "NameText"))
    , scoreText(SceneObjectUtil::FindChild(GetSceneObject(), "ScoreText"))
    , portrait(SceneObjectUtil::FindChild(GetSceneObject(), "Portrait"))
    , userId(entry ? entry->GetUserId() : 0)
    , currentUser(entry && entry->IsCurrentUser())
    , positionString{}
    , nameString{}
    , scoreString{}
    , lifetime(std::make_shared<int>(0))
{
    // Without a scene the button stays empty, which is why each later use of sendLifeButton tests
    // it first.
    if (GetSceneObject() != nullptr)
        sendLifeButton = DialogButtonFactory::Create(GetSceneObject(), "SendLifeButton");

    CDerarManager* derar = coreSystems != nullptr ? coreSystems->GetDerarManager() : nullptr;
    if (derar != nullptr && derar->GetHttpSender() != nullptr)
    {
        portraits = std::make_unique<PortraitManager>(*coreSystems, *derar->GetHttpSender(), PLACEHOLDER);
        // The callback may come after the card is gone. It holds only a weak reference, so it
        // doesn't keep the token alive, and it tests the token before using this. The resources
        // are captured as a bare pointer and so must outlive the card.
        std::weak_ptr<int> alive = lifetime;
        CSceneResources* shared = &resources;
        const CSpriteTemplate now = portraits->GetPortraitTemplate(userId, entry ? Text(entry->GetName()) : "",
                                                                   entry ? Text(entry->GetPictureUrl()) : "",
                                                                   [this, alive, shared](const CSpriteTemplate& sprite)
                                                                   {
                                                                       if (!alive.expired())
                                                                           SetProfilePictureImage(sprite, *shared);
                                                                   });
        // The template returned by the request is shown right away, so the portrait isn't blank
        // while a picture is on its way.
        SetProfilePictureImage(now, resources);
    }
    else if (coreSystems != nullptr && coreSystems->GetSpriteTemplates() != nullptr)
    {
        // Offline there is no download: the placeholder stands in for the picture.
        SetProfilePictureImage(
            coreSystems->GetSpriteTemplates()->Create(PLACEHOLDER, nullptr, nullptr, TEXTURE_FLIP_NONE, false),
            resources);
    }

    SetPosition(position);
    // A name too long for the buffer is shortened here, so Print gets the cut copy and not the
    // entry's own string.
    CopyCut(nameString, NAME_BUFFER_SIZE, entry ? Text(entry->GetName()) : "");
    Print(nameText, nameString);
    SetScore(entry ? entry->GetValue() : 0);

    SceneObjectUtil::SetShown(sendLifeDone, false);
    // There are three outcomes. The player's own card shows neither button nor done mark; a card
    // that can receive a life keeps the button and gets a listener; any other card, also one
    // without an entry, shows the done mark instead of the button.
    if (currentUser)
    {
        SceneObjectUtil::SetShown(GetSendLifeButtonObject(), false);
        if (sendLifeButton)
            sendLifeButton->SetEnabled(false);
    }
    else if (entry && entry->CanSendLife())
    {
        if (sendLifeButton)
            sendLifeListener = sendLifeButton->AddEventListener(Flash::TouchEvent::UP, [this](const Flash::Event& event)
                                                                { OnSendLifeButtonTouched(event); });
    }
    else
    {
        if (sendLifeButton)
            sendLifeButton->SetEnabled(false);
        SceneObjectUtil::SetShown(GetSendLifeButtonObject(), false);
        SceneObjectUtil::SetShown(sendLifeDone, true);
    }
}

ToplistEntryView::~ToplistEntryView()
{
    // Reset before anything else, so that a portrait callback arriving from here on finds the
    // token expired.
    lifetime.reset();
    // The id is 0 if no listener was added or if a press has already removed it.
    if (sendLifeButton && sendLifeListener != 0)
        sendLifeButton->RemoveEventListener(Flash::TouchEvent::UP, sendLifeListener);
    // The portrait sprites belong to the toplist's resources, not to this card's scene.
    if (portrait != nullptr)
    {
        // The count is read again on each pass and the last child goes first, so the index stays
        // valid while the list shrinks.
        while (portrait->GetNumChildren() > 0)
            portrait->GetChild(portrait->GetNumChildren() - 1)->RemoveFromParent();
    }
}

CSceneObject* ToplistEntryView::GetSendLifeButtonObject() const
{
    return SceneObjectUtil::FindChild(GetSceneObject(), "SendLifeButton");
}

void ToplistEntryView::Print(CSceneObject* object, const char* text)
{
    if (object != nullptr && coreSystems != nullptr)
        CSceneObjectTextUtil::Print(coreSystems->GetFonts(), object, CStringId(), nullptr, text);
}

void ToplistEntryView::SetPosition(int position)
{
    std::snprintf(positionString, sizeof(positionString), "%d", position);
    Print(positionText, positionString);
}

// The number shown is the value times 1000: 42 prints as 42000, and 4294967295 prints as
// 4294967295000.
void ToplistEntryView::SetScore(unsigned int value)
{
    // In 64 bits: no value wraps or turns negative when multiplied.
    std::snprintf(scoreString, sizeof(scoreString), "%llu", static_cast<unsigned long long>(value) * 1000ULL);
    Print(scoreText, scoreString);
}

void ToplistEntryView::SetProfilePictureImage(const CSpriteTemplate& sprite, CSceneResources& resources)
{
    // Adds a sprite without removing an earlier one, so the portrait node may hold several
    // children; the destructor therefore loops over them.
    if (portrait != nullptr)
        portrait->AddSceneObject(PortraitSprite::Create(sprite, resources, PORTRAIT_SIZE, PORTRAIT_SIZE), -1);
}

void ToplistEntryView::OnSendLifeButtonTouched(const Flash::Event&)
{
    if (sendLifeButton && sendLifeListener != 0)
        sendLifeButton->RemoveEventListener(Flash::TouchEvent::UP, sendLifeListener);
    // Marks the listener as gone, so that the destructor doesn't remove it a second time.
    sendLifeListener = 0;
    if (sendLifeButton)
        sendLifeButton->SetEnabled(false);
    SceneObjectUtil::SetShown(GetSendLifeButtonObject(), false);
    SceneObjectUtil::SetShown(sendLifeDone, true);
    // Sent last, when the card already shows its final state. The event carries userId, from which
    // the toplist builds the list of receivers.
    DispatchEvent(SendLifeButtonClickedEvent(SendLifeButtonClickedEvent::SEND_LIFE_BUTTON_CLICKED, userId));
}
