#pragma once
// Turns one message into the texts, icon and button label of one entry of the message centre,
// by the message's type. A type comes from another player: it only ever fills a bounded key
// buffer as an argument, never a format; a type too long for a key gets no text.

#include "core/containers/CStaticArray.h"
#include "core/containers/CStringIdHashMap.h"
#include "core/strings/CString.h"
#include "shell/view/messages/MessageViewData.h"

class ICoreSystems;
class IDerarService;
class ILifeModel;
class Message;

namespace Robotlegs
{
class ServiceLocator;
}

class MessageViewDataCreator
{
public:
    static const CString TYPE_GIVE_LIFE;
    static const CString TYPE_GIVE_LIFE_SEND_BACK;
    static const CString TYPE_APP_TO_USER;
    static const CString TYPE_FEED;
    static const CString TYPE_LIFE_TO_BEANS;
    static const CString TYPE_LIFE_TO_BEANS_SEND_BACK;
    static constexpr int TEXT_BUFFER_SIZE = 4096;

    explicit MessageViewDataCreator(Robotlegs::ServiceLocator& locator);

    void CreateMessageViewData(const Message& message, bool givesSoftCurrency, MessageViewData& data);
    // second: the text of parameter "1", or null for none.
    void SetMessageViewData(MessageViewData& data, long long messageId, const CString& type, const CString& name,
                            long long userId, const CString& pictureUrl, const CString* second);
    void SetMessageSubjectAndContent(MessageViewData& data, const CString& type, const CString& name,
                                     const CString* second);

private:
    void InitialiseTypeMappings();
    // The key's text with the parameters into out; false (out unchanged) when there is none.
    bool Localize(const char* textKey, const CString& name, const CString* second, CString& out);
    // The key "messageCenter.message.<type><ending>" into the text buffer; null when it does not fit.
    const char* BuildKey(const CString& type, const char* ending);

    ILifeModel* lives;
    IDerarService* derar;
    ICoreSystems* coreSystems;
    CStringIdHashMap<CStringId> buttonKeys;
    CStringIdHashMap<CString> icons;
    // Every key built and every text looked up passes through here.
    CStaticArray<char, TEXT_BUFFER_SIZE> text;
    char key[TEXT_BUFFER_SIZE];
};
