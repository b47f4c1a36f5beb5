// Any bytes read as a batch of backend messages (sender ids, types and data) and run through
// the processing commands, the messages model, its storage and the entries' texts: nothing
// crashes, and no stranger's message is applied without the player.
//
// A record is a sender byte (0: the backend, 1: a friend, 2: a stranger, else -1), a type and
// a data text, each ended by a NUL or by the input's end.
#include "app/CoreSystems.h"
#include "core/base/CLog.h"
#include "core/localization/CLocalizationSystem.h"
#include "gametest/FakeShellModule.h"
#include "json/CJsonEncoder.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/controller/AcceptMessageCommand.h"
#include "shell/controller/AutoAcceptMessagesCommand.h"
#include "shell/controller/EndMessageProcessingCommand.h"
#include "shell/controller/StartMessageProcessingCommand.h"
#include "shell/controller/SynchroniseMessagesCommand.h"
#include "shell/event/MessagesEvent.h"
#include "shell/event/MessagesModelEvent.h"
#include "shell/model/Collaboration.h"
#include "shell/model/CollaborationModel.h"
#include "shell/model/LifeModel.h"
#include "shell/model/MessagesModel.h"
#include "shell/model/MessagesStorage.h"
#include "shell/service/DerarServiceMessageEvent.h"
#include "shell/view/messages/MessageViewDataCreator.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

namespace
{
// Turns the input into up to 64 messages, hands them as one batch to
// StartMessageProcessingCommand, and lets an event listener run the auto-accept, synchronise and
// end commands. A fake service records the calls those commands make, and the checks compare that
// record with the senders, types and data parsed at the start. The messages left in the model are
// then saved and read back through a second storage, turned into view entries and accepted one by
// one until none may remain. The service, models and storage share one locator, so they are set up
// before the commands run. A broken expectation ends in abort().
const long long FRIEND = 7;
const long long STRANGER = 99;

// Moves the caller's cursor past the text and its NUL, so the next call starts on the next field.
// With the cursor at the end it returns an empty text, which is how a cut-off record still gets
// both of its texts.
std::string NextText(const uint8_t*& at, const uint8_t* end)
{
    std::string text;
    while (at < end && *at != 0)
        text.push_back(static_cast<char>(*at++));
    if (at < end)
        ++at;
    return text;
}
// "12" with any number of leading zeros.
bool IsTwelve(const std::string& text)
{
    // "0012" gives first = 2 and the rest "12" matches; "120" does not. An empty or all-zero text
    // gives npos, which has to be tested first because compare() throws for a start past the end.
    const size_t first = text.find_first_not_of('0');
    return first != std::string::npos && text.compare(first, std::string::npos, "12") == 0;
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    const std::vector<uint8_t> bytes(data, data + size);
    const uint8_t* at = bytes.data();
    const uint8_t* end = at + bytes.size();
    std::vector<std::string> texts;
    std::vector<long long> senders;
    // Each round adds one sender and exactly two texts, so record i has its type at texts[2 * i]
    // and its data at texts[2 * i + 1]. Bytes after the 64th record are ignored.
    while (at < end && senders.size() < 64)
    {
        const uint8_t who = *at++;
        // The bytes 2, 'x', 0, '1', '2', 0 give sender 99, type "x" and data "12".
        senders.push_back(who == 0 ? 0 : who == 1 ? FRIEND : who == 2 ? STRANGER : -1);
        texts.push_back(NextText(at, end));
        texts.push_back(NextText(at, end));
    }
    CVector<Vedozorari::CAppMessage> batch;
    for (size_t i = 0; i < senders.size(); ++i)
    {
        Vedozorari::CAppMessage message;
        message.fromUserId = senders[i];
        message.type = texts[2 * i].c_str();
        message.data = texts[2 * i + 1].c_str();
        batch.PushBack(message);
    }

    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
    FakeDerarService derar;
    Vedozorari::CAppSocialUser friendUser;
    friendUser.userId = FRIEND;
    friendUser.name.Set("Mara");
    derar.friends.PushBack(friendUser);
    derar.socialUsers.PushBack(friendUser);
    Vedozorari::CAppSocialUser stranger;
    stranger.userId = STRANGER;
    // The name holds printf directives, so it would show up if a text built from it were ever used
    // as a format string. This user is among the social users but not among the friends.
    stranger.name.Set("%s%n");
    derar.socialUsers.PushBack(stranger);
    derar.unfilledSlots = 2;
    // The input's length also picks the state: size 6 can send lives and has all 5, size 2 can
    // send with 2 lives, size 3 cannot send with 5, and size 1 cannot send with 2.
    derar.canSendGiveLife = bytes.size() % 2 == 0;
    locator.RegisterUnmanagedSingleton<IDerarService, FakeDerarService>(&derar);
    CollaborationModel collaborations;
    // The only collaboration has id 12, which is why the checks below accept no other id.
    collaborations.AddCollaboration(SP<Collaboration>(new Collaboration(12, CVector<long long>(), 3)));
    locator.RegisterUnmanagedSingleton<ICollaborationModel, CollaborationModel>(&collaborations);
    LifeModel lives(locator);
    lives.SetMaxLives(5);
    lives.SetLives(bytes.size() % 3 == 0 ? 5 : 2);
    locator.RegisterUnmanagedSingleton<ILifeModel, LifeModel>(&lives);
    CLocalizationSystem localization(16);
    localization.AddString(CStringId("messageCenter.message.giveLifeTitle"), "A life from {0}");
    localization.AddString(CStringId("messageCenter.message.a2uGift"), "{0} {1} {2}");
    CoreSystems::SSystems given;
    given.localizationSystem = &localization;
    CoreSystems systems(given);
    locator.RegisterUnmanagedSingleton<ICoreSystems, CoreSystems>(&systems);
    MessagesStorage storage(locator);
    MessagesModel model(locator, &storage);
    locator.RegisterUnmanagedSingleton<MessagesModel, MessagesModel>(&model);

    // The processing commands in the order of the event map.
    dispatcher.AddEventListener(MessagesModelEvent::MESSAGE_PROCESSING_STARTED,
                                [&](const Flash::Event& event)
                                {
                                    AutoAcceptMessagesCommand(locator, event).Execute();
                                    SynchroniseMessagesCommand(locator, event).Execute();
                                    EndMessageProcessingCommand(locator).Execute();
                                });
    StartMessageProcessingCommand(locator, DerarServiceMessageEvent(DerarServiceMessageEvent::MESSAGES_UPDATED, batch))
        .Execute();

    // Help only from the friend, unlocks only from the backend.
    for (const std::string& call : derar.calls)
    {
        // rfind with position 0 is a prefix test. The 7 in the expected call is FRIEND.
        if (call.rfind("help ", 0) == 0 && call != "help 12 from 7")
            std::abort();
        if (call.rfind("unlock ", 0) == 0 && call != "unlock 12")
            std::abort();
    }
    bool unlockSent = false;
    // Senders 0 and -1 both count as the backend here. The check goes one way: an unlock needs a
    // matching message, but a matching message without an unlock passes.
    for (size_t i = 0; i < senders.size(); ++i)
        unlockSent =
            unlockSent || (senders[i] <= 0 && texts[2 * i].rfind("a2u_timelock", 0) == 0 && IsTwelve(texts[2 * i + 1]));
    for (const std::string& call : derar.calls)
    {
        if (call == "unlock 12" && !unlockSent)
            std::abort();
    }
    // Only known senders reach the player.
    for (const SP<Message>& message : model.GetMessages())
    {
        if (message->GetFromUserId() != FRIEND && message->GetFromUserId() != STRANGER)
            std::abort();
    }

    // The stored list reads back as it was saved.
    Json::CJsonNode node(Json::CJsonNode::JSON_OBJECT);
    storage.AddToJsonNode(node);
    const std::string saved = Json::CJsonEncoder::Encode(node);
    Json::CJsonParser parser;
    if (!Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(saved.data()),
                                 static_cast<int>(saved.size())) ||
        parser.GetRoot() == nullptr)
        std::abort();
    MessagesStorage reread(locator);
    reread.FromJsonObject(parser.GetRoot());
    // Only the number of messages is compared, not their contents.
    if (reread.GetMessages().GetSize() != model.GetMessages().GetSize())
        std::abort();

    MessageViewDataCreator creator(locator);
    // A list of its own, because accepting is expected to take messages out of the model during
    // the loop.
    const CVector<SP<Message>> held = model.GetMessages();
    for (const SP<Message>& message : held)
    {
        MessageViewData entry;
        // The entry is built before the accept, while the model still holds the message whose id
        // it is asked about.
        creator.CreateMessageViewData(*message, model.ShouldGiveLifeMessageGiveSoftCurrency(message->GetId()), entry);
        AcceptMessageCommand(locator, MessagesEvent(MessagesEvent::ACCEPT_MESSAGE, message->GetId())).Execute();
    }
    // Accepting has to use up every message, whichever sender, type or data it had.
    if (model.GetMessages().GetSize() != 0)
        std::abort();
    return 0;
}
