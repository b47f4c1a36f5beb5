#pragma once
// Makes the social message helper that fits the signed-in network.

#include "vedozorari-common/rpc/SApiInitData.h"
#include "vedozorari/connection/SignIn.h"

namespace Social
{
class ISession;
}

namespace Vedozorari
{
class CSocialMessageHelper;
class IAppSocialUserManager;
class ISocialMessageHelperListener;
class ITimeProvider;
struct SRpcData;

class CSocialMessageHelperFactory
{
public:
    CSocialMessageHelperFactory(const SApiInitData& init, const SRpcData& rpcData, IAppSocialUserManager& users,
                                ITimeProvider& time, ISignInSourceProvider& sources);
    virtual ~CSocialMessageHelperFactory() {}
    CSocialMessageHelperFactory(const CSocialMessageHelperFactory&) = delete;
    CSocialMessageHelperFactory& operator=(const CSocialMessageHelperFactory&) = delete;

    // A new helper the caller owns; null for a network without one.
    virtual CSocialMessageHelper* Create(SignInNetwork network, Social::ISession& session,
                                         ICoreUserIdProvider& coreUsers, ISocialMessageHelperListener& listener);

private:
    SApiInitData init;
    const SRpcData& rpcData;
    IAppSocialUserManager& users;
    ITimeProvider& time;
    ISignInSourceProvider& sources;
};
} // namespace Vedozorari
