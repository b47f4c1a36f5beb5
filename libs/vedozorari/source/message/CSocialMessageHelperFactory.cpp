/*
 * Assembles a message helper from the provider, sender and tracker that suit the player's sign-in
 * network.
 */
#include "vedozorari/message/CSocialMessageHelperFactory.h"

#include "vedozorari/message/CFacebookMessageTracker.h"
#include "vedozorari/message/CMessageApiMessageDataProvider.h"
#include "vedozorari/message/CSocialMessageHelper.h"
#include "vedozorari/message/CSocialSessionMessageSender.h"
#include "vedozorari/message/CVordomMessageSender.h"

namespace Vedozorari
{
CSocialMessageHelperFactory::CSocialMessageHelperFactory(const SApiInitData& init, const SRpcData& rpcData,
                                                         IAppSocialUserManager& users, ITimeProvider& time,
                                                         ISignInSourceProvider& sources)
    : init(init), rpcData(rpcData), users(users), time(time), sources(sources)
{
}

// The caller owns the returned helper, which in turn deletes its three parts. A network with no
// branch here gives null, so the result must be checked. The session is used for Facebook only.
CSocialMessageHelper* CSocialMessageHelperFactory::Create(SignInNetwork network, Social::ISession& session,
                                                          ICoreUserIdProvider& coreUsers,
                                                          ISocialMessageHelperListener& listener)
{
    if (network == SIGN_IN_NETWORK_VORNDOM)
        return new CSocialMessageHelper(new CMessageApiMessageDataProvider(init, rpcData),
                                        new CVordomMessageSender(init, rpcData), new CVoidMessageTracker(), sources,
                                        coreUsers, listener);
    // Facebook messages go through the session's dialog, with a CVordomMessageSender as second
    // route for friends without an external id. The same user manager serves the sender and the
    // tracker, so both map friends to external ids alike.
    if (network == SIGN_IN_NETWORK_FACEBOOK)
        return new CSocialMessageHelper(
            new CMessageApiMessageDataProvider(init, rpcData),
            new CSocialSessionMessageSender(users, session, new CVordomMessageSender(init, rpcData)),
            new CFacebookMessageTracker(init, rpcData, time, users), sources, coreUsers, listener);
    return nullptr;
}
} // namespace Vedozorari
