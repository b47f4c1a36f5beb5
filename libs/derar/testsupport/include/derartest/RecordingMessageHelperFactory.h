/*
 * Builds helpers that write every send into one list owned by the factory, so the factory must
 * outlive them. A row takes two steps: the request for message data starts it, then the send
 * appends the recipients to the newest row. Both steps call back before they return.
 */
#pragma once
// A social message helper factory whose helpers record what they are asked to send and
// succeed at once, for the managers that send messages to friends.

#include "vedozorari/message/CSocialMessageHelper.h"
#include "vedozorari/message/CSocialMessageHelperFactory.h"

#include <string>
#include <vector>

class RecordingMessageHelperFactory : public Vedozorari::CSocialMessageHelperFactory,
                                      public Vedozorari::ISignInSourceProvider
{
public:
    // One row per send: "data/messageType/trackingType to id id ...".
    std::vector<std::string> sent;

    // The base constructor gets *this before the ISignInSourceProvider base is constructed, so it
    // may keep the reference but must not call through it.
    RecordingMessageHelperFactory(const Vedozorari::SApiInitData& init, const Vedozorari::SRpcData& rpcData,
                                  Vedozorari::IAppSocialUserManager& users, Vedozorari::ITimeProvider& time)
        : CSocialMessageHelperFactory(init, rpcData, users, time, *this)
    {
    }

    Vedozorari::SignInSource GetSignInSource() override { return 3; }

    Vedozorari::CSocialMessageHelper* Create(Vedozorari::SignInNetwork, Social::ISession&,
                                             Vedozorari::ICoreUserIdProvider& users,
                                             Vedozorari::ISocialMessageHelperListener& listener) override
    {
        Part* part = new Part(sent);
        return new Vedozorari::CSocialMessageHelper(part, new Sender(*part), new Vedozorari::CVoidMessageTracker(),
                                                    *this, users, listener);
    }

private:
    class Part : public Vedozorari::IMessageDataProvider
    {
    public:
        explicit Part(std::vector<std::string>& rows) : rows(rows) {}
        void GetMessageData(const char* data, const char* messageType, const char* trackingType,
                            Vedozorari::IMessageDataProviderCallback& callback) override
        {
            // The row must exist before the callback below, which may lead straight into
            // SendMessage. Only data may be null; the two types must not be.
            rows.push_back(std::string(data != nullptr ? data : "(null)") + "/" + messageType + "/" + trackingType);
            Vedozorari::IMessageDataProviderCallback::SMessageDataResponse response;
            response.success = true;
            response.data = "payload";
            callback.OnGetMessageDataComplete(response);
        }
        std::vector<std::string>& rows;
    };

    class Sender : public Vedozorari::IMessageSender
    {
    public:
        explicit Sender(Part& part) : part(part) {}
        void SendMessage(const Vedozorari::SSocialMessage&, const CVector<long long>& recipients,
                         Vedozorari::IMessageSenderCallback& callback) override
        {
            // Needs a row from an earlier GetMessageData, since back() on an empty vector is
            // undefined. Ids 7 and 9 turn "d/m/t" into "d/m/t to 7 9"; no recipients leaves "d/m/t
            // to".
            part.rows.back() += " to";
            for (long long id : recipients)
                part.rows.back() += " " + std::to_string(id);
            callback.OnSendCompleted(true, recipients);
        }
        Part& part;
    };
};
