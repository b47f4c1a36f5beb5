#pragma once
// The social-message helper a manager sends its requests through follows the social network:
// a new one for each session, none while the network is away.

namespace Vedozorari
{
class CSocialMessageHelper;
class CSocialMessageHelperFactory;
class ICoreUserIdProvider;
class ISocialMessageHelperListener;
} // namespace Vedozorari

namespace Derar
{
struct SSocialNetworkConnectedContent;

void DropSocialMessageHelper(Vedozorari::CSocialMessageHelper*& helper);
// Drops the old helper; makes a new one when the content carries a session.
void RemakeSocialMessageHelper(Vedozorari::CSocialMessageHelper*& helper,
                               Vedozorari::CSocialMessageHelperFactory& helpers,
                               const SSocialNetworkConnectedContent& content, Vedozorari::ICoreUserIdProvider& users,
                               Vedozorari::ISocialMessageHelperListener& listener);
} // namespace Derar
