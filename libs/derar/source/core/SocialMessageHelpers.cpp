/*
 * Deletes and recreates a social message helper through the caller's own pointer, which is
 * therefore null or valid after either call.
 */
#include "derar/core/SocialMessageHelpers.h"

#include "derar/core/CDerarEvents.h"
#include "vedozorari/message/CSocialMessageHelper.h"
#include "vedozorari/message/CSocialMessageHelperFactory.h"

namespace Derar
{
void DropSocialMessageHelper(Vedozorari::CSocialMessageHelper*& helper)
{
    delete helper;
    helper = nullptr;
}

void RemakeSocialMessageHelper(Vedozorari::CSocialMessageHelper*& helper,
                               Vedozorari::CSocialMessageHelperFactory& helpers,
                               const SSocialNetworkConnectedContent& content, Vedozorari::ICoreUserIdProvider& users,
                               Vedozorari::ISocialMessageHelperListener& listener)
{
    // The old helper goes first even when there is no session: a null session then leaves the
    // pointer null, not a helper tied to the previous session.
    DropSocialMessageHelper(helper);
    if (content.session != nullptr)
        helper = helpers.Create(content.signInNetwork, *content.session, users, listener);
}
} // namespace Derar
