/*
 * Turns a Message into the MessageViewData that an entry displays. CreateMessageViewData first
 * settles the effective type, which can differ from the message's own type when a life is paid out
 * as soft currency or can be sent back. That type then selects everything else: the subject and
 * content texts by a key built from it, the button text and icon by the two maps filled in the
 * constructor. The text and key buffers are members shared by all lookups, so a result has to be
 * copied or used before the next lookup starts.
 */
#include "shell/view/messages/MessageViewDataCreator.h"

#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/containers/CVector.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CLocalizationSystem.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/model/ILifeModel.h"
#include "shell/model/Message.h"
#include "shell/model/MessageTypes.h"
#include "shell/service/IDerarService.h"

#include <cstdio>
#include <cstring>

const CString MessageViewDataCreator::TYPE_GIVE_LIFE("giveLife");
const CString MessageViewDataCreator::TYPE_GIVE_LIFE_SEND_BACK("giveLifeSendBack");
const CString MessageViewDataCreator::TYPE_APP_TO_USER("a2uGift");
const CString MessageViewDataCreator::TYPE_FEED("feed");
const CString MessageViewDataCreator::TYPE_LIFE_TO_BEANS("lifeToBeans");
const CString MessageViewDataCreator::TYPE_LIFE_TO_BEANS_SEND_BACK("lifeToBeansSendBack");

namespace
{
const char* Text(const CString& text) { return text.Get() != nullptr ? text.Get() : ""; }
} // namespace

MessageViewDataCreator::MessageViewDataCreator(Robotlegs::ServiceLocator& locator)
    : lives(locator.Resolve<ILifeModel>())
    , derar(locator.Resolve<IDerarService>())
    , coreSystems(locator.Resolve<ICoreSystems>())
    , buttonKeys(20, true)
    , icons(20, true)
{
    text[0] = '\0';
    key[0] = '\0';
    InitialiseTypeMappings();
}

// Fills both maps from one table, so a type gets its button text key and its icon together. The
// SendBack and lifeToBeans rows serve types that CreateMessageViewData assigns itself. A new type
// needs a row here, or its button text and icon path stay empty.
void MessageViewDataCreator::InitialiseTypeMappings()
{
    struct SRow
    {
        const char* type;
        CStringId buttonKey;
        const char* icon;
    };
    const CStringId help("messageCenter.message.help");
    const CStringId accept("messageCenter.message.accept");
    const CStringId send("messageCenter.message.send");
    const SRow rows[] = {
        {"requestCollaboration", help, "tex/message_centre_collaboration_icon.png"},
        {"giveLife", accept, "tex/message_centre_life_receive_icon.png"},
        {"giveLifeSendBack", accept, "tex/message_centre_life_receive_icon.png"},
        {"requestLife", send, "tex/message_centre_life_request_icon.png"},
        {"lifeToBeans", accept, "tex/icon_magicbeans_small.png"},
        {"lifeToBeansSendBack", accept, "tex/icon_magicbeans_small.png"},
        {"giveBooster", accept, "tex/message_centre_move_icon.png"},
        {"a2uGift", accept, "tex/icon_magicbeans_small.png"},
        {"feed", accept, "tex/icon_magicbeans_small.png"},
    };
    for (const SRow& row : rows)
    {
        buttonKeys.Set(CStringId(row.type), row.buttonKey);
        icons.Set(CStringId(row.type), CString(row.icon));
    }
}

// The soft currency case is tested first and overrides the message's own type. For example, with
// an amount of 50 per life and a sender who can get a life back, the type becomes
// lifeToBeansSendBack and the second text parameter is "50".
void MessageViewDataCreator::CreateMessageViewData(const Message& message, bool givesSoftCurrency,
                                                   MessageViewData& data)
{
    // Without the service no life can be sent back, so the plain variants of the types are used.
    const bool canSendBack = derar != nullptr && derar->CanSendGiveLifeTo(message.GetFromUserId());
    CString type = message.GetType();
    CString second;
    bool hasSecond = false;
    if (givesSoftCurrency)
    {
        // Sixteen bytes hold any 32-bit int: at most eleven characters with the sign, plus the
        // terminator.
        char amount[16];
        std::snprintf(amount, sizeof(amount), "%d",
                      lives != nullptr ? static_cast<int>(lives->GetSoftCurrencyAmountPerLife()) : 0);
        second = CString(amount);
        hasSecond = true;
        type = canSendBack ? TYPE_LIFE_TO_BEANS_SEND_BACK : TYPE_LIFE_TO_BEANS;
    }
    else if (std::strcmp(Text(message.GetType()), TYPE_GIVE_LIFE.Get()) == 0 && canSendBack)
    {
        type = TYPE_GIVE_LIFE_SEND_BACK;
    }
    else if (MessageTypes::BeginsWith(message.GetType(), TYPE_APP_TO_USER) ||
             MessageTypes::BeginsWith(message.GetType(), TYPE_FEED))
    {
        // For these types the message's data is the value put into the text as parameter "1".
        second = message.GetData();
        hasSecond = true;
    }
    // A null pointer means that there is no second parameter, which is different from an empty
    // one.
    SetMessageViewData(data, message.GetId(), type, message.GetName(), message.GetFromUserId(),
                       message.GetProfilePictureUrl(), hasSecond ? &second : nullptr);
}

void MessageViewDataCreator::SetMessageViewData(MessageViewData& data, long long messageId, const CString& type,
                                                const CString& name, long long userId, const CString& pictureUrl,
                                                const CString* second)
{
    data.messageId = messageId;
    data.userId = userId;
    SetMessageSubjectAndContent(data, type, name, second);
    data.pictureUrl = pictureUrl;
    const CStringId typeId(Text(type));
    // Cleared first, so that a type without a key, or a failed lookup, leaves no earlier text on
    // the button.
    data.buttonText = CString("");
    const CStringId* buttonKey = buttonKeys.Get(typeId);
    if (buttonKey != nullptr && coreSystems != nullptr && coreSystems->GetLocalizationSystem() != nullptr)
    {
        text[0] = '\0';
        if (coreSystems->GetLocalizationSystem()->GetString(text, *buttonKey, CLocalizationParameters()))
            data.buttonText = CString(text.GetData());
    }
    const CString* icon = icons.Get(typeId);
    data.icon = icon != nullptr ? *icon : CString("");
}

// Type giveLife with ending "Title" gives "messageCenter.message.giveLifeTitle", and with an empty
// ending the key of the content. The result points into the key member and is overwritten by the
// next call.
const char* MessageViewDataCreator::BuildKey(const CString& type, const char* ending)
{
    const int written = std::snprintf(key, sizeof(key), "messageCenter.message.%s%s", Text(type), ending);
    // snprintf returns the length it needed, so a value equal to the buffer size already means
    // that the end was cut off. A shortened key could name some other text, hence null instead.
    if (written < 0 || written >= static_cast<int>(sizeof(key)))
    {
        CLog::Warning("MessageViewDataCreator: a message type of %zu bytes is too long for a text key",
                      std::strlen(Text(type)));
        return nullptr;
    }
    return key;
}

// Name becomes parameter "0" and second, if given, parameter "1". On failure out keeps the value
// it had, so callers should pass in data that holds no text of another message. A null key is
// accepted and simply fails, which covers a key that BuildKey refused.
bool MessageViewDataCreator::Localize(const char* textKey, const CString& name, const CString* second, CString& out)
{
    if (textKey == nullptr || coreSystems == nullptr || coreSystems->GetLocalizationSystem() == nullptr)
        return false;
    const CLocalizationParameter nameParameter(CStringId("0"), Text(name));
    const CLocalizationParameter secondParameter(CStringId("1"), second != nullptr ? Text(*second) : "");
    CLocalizationParameters parameters(nameParameter);
    if (second != nullptr)
        parameters.Add(secondParameter);
    text[0] = '\0';
    if (!coreSystems->GetLocalizationSystem()->GetString(text, CStringId(textKey), parameters))
        return false;
    out = CString(text.GetData());
    return true;
}

void MessageViewDataCreator::SetMessageSubjectAndContent(MessageViewData& data, const CString& type,
                                                         const CString& name, const CString* second)
{
    const char* subjectKey = nullptr;
    const char* contentKey = nullptr;
    // Types that start with one of these two prefixes share a fixed pair of keys, so a suffix on
    // the type does not call for texts of its own.
    if (MessageTypes::BeginsWith(type, TYPE_APP_TO_USER))
    {
        subjectKey = "messageCenter.message.a2uGiftTitle";
        contentKey = "messageCenter.message.a2uGift";
    }
    else if (MessageTypes::BeginsWith(type, TYPE_FEED))
    {
        subjectKey = "messageCenter.message.feedTitle";
        contentKey = "messageCenter.message.feed";
    }
    if (subjectKey != nullptr)
    {
        Localize(subjectKey, name, second, data.subject);
        Localize(contentKey, name, second, data.content);
        return;
    }
    // The first Localize has finished with the key buffer before the second BuildKey writes to it;
    // keeping both pointers and localizing afterwards would use the content key twice.
    Localize(BuildKey(type, "Title"), name, second, data.subject);
    Localize(BuildKey(type, ""), name, second, data.content);
}
