#pragma once
// One backend call: where it goes and the finished text of its JSON-RPC call object.

#include <string>

namespace JsonRpc
{
class CRequest
{
public:
    // The path has no leading "/" and carries the session query when there is a session.
    CRequest(const char* host, const char* path, int port, const char* body)
        : host(host != nullptr ? host : "")
        , path(path != nullptr ? path : "")
        , body(body != nullptr ? body : "")
        , port(port)
    {
    }

    const std::string& GetHost() const { return host; }
    const std::string& GetPath() const { return path; }
    const std::string& GetBody() const { return body; }
    int GetPort() const { return port; }

private:
    std::string host;
    std::string path;
    std::string body;
    int port;
};
} // namespace JsonRpc
