#pragma once
// Carries the requests the Facebook stand-in sends to friends (lives, asking for lives or help,
// help) to the game's backend host, which deposits them in the friends' messages as the real
// network and backend would: a POST of {"token", "to", "data"} to BRIDGE_PATH on the backend's
// host and port, over TLS when the backend's "https" is set. The sender is who its access token
// says, as the network knows its users, so that nobody can send in another player's name; the
// token goes only into the body, never into a log. A backend without the bridge answers
// something else: one logged line, and the request reaches nobody. A transfer that gets no
// answer at all is sent again, up to MAX_ATTEMPTS in all; the backend delivers it once. Whoever
// carries a request with a listener hears once which of the friends it reached: those the
// backend neither refused nor failed to know, none when it was not carried.

#include "jsonrpc/http/IResponseListener.h"

#include <string>
#include <vector>

namespace Http
{
class IHttpAsyncSender;
}

namespace Fb
{
class IRequestBridgeListener
{
public:
    virtual ~IRequestBridgeListener() {}
    // The Facebook ids of the friends the request tagged so reached, in the order sent.
    virtual void OnRequestCarried(unsigned tag, const std::vector<std::string>& reached) = 0;
};

class CRequestBridge : public Http::IResponseListener
{
public:
    // The path on the backend's host, without the leading "/" the transport adds.
    static const char* const BRIDGE_PATH;
    static const int MAX_ATTEMPTS = 3;
    static const int TIMEOUT_SECONDS = 30;

    CRequestBridge(Http::IHttpAsyncSender& transport, const char* host, int port, bool https);
    ~CRequestBridge() override;
    CRequestBridge(const CRequestBridge&) = delete;
    CRequestBridge& operator=(const CRequestBridge&) = delete;

    // Hands one request of the player (signed in with the access token) to the friends' Facebook
    // ids; the listener, when given, hears whom it reached (at once when there is nobody to ask).
    void Carry(const std::string& token, const std::vector<std::string>& to, const std::string& data,
               IRequestBridgeListener* listener = nullptr, unsigned tag = 0);
    // The listener hears nothing more of the requests it carried.
    void Forget(IRequestBridgeListener* listener);

    // The JSON body of a request, as posted.
    static std::string Body(const std::string& token, const std::vector<std::string>& to, const std::string& data);

    void OnResponse(const Http::CRequest& request, const Http::CResponse& response, int requestId) override;

private:
    struct SPending
    {
        int requestId;
        int attempt;
        std::vector<std::string> to;
        std::string body;
        IRequestBridgeListener* listener;
        unsigned tag;
    };

    void Send(SPending request);
    static void Tell(const SPending& request, const std::vector<std::string>& reached);

    Http::IHttpAsyncSender& transport;
    std::string host;
    int port;
    bool https;
    std::vector<SPending> pending;
};
} // namespace Fb
