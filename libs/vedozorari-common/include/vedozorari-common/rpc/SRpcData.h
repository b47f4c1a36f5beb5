#pragma once
// The endpoint and session of every backend call. The backend manager owns the one record;
// calls read it at the moment they are made.

#include <string>

namespace Vedozorari
{
struct SRpcData
{
    // Empty until a sign-in; never logged.
    std::string sessionKey;
    std::string host;
    // Without a leading "/" and without the session query, which each call appends.
    std::string path;
    int port = 0;
};
} // namespace Vedozorari
