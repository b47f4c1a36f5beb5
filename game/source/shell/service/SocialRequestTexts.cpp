/*
 * Fetches the title and message of each kind of social request from the localization into buffers
 * the caller provides. The getters differ only in their pair of keys; Get does both lookups and
 * reports success only when both texts were found.
 */
#include "shell/service/SocialRequestTexts.h"

#include "core/localization/CLocalizationSystem.h"

namespace
{
bool Lookup(const CLocalizationSystem* localization, const CStringId& key, SocialRequestTexts::Text& out)
{
    // Emptied first, so that without a localization the caller finds an empty text and not what
    // the buffer held before.
    out[0] = '\0';
    if (localization == nullptr)
        return false;
    const CVector<const CLocalizationParameter*> none;
    return localization->GetString(out, key, none);
}
} // namespace

bool SocialRequestTexts::Get(const CStringId& titleKey, const CStringId& messageKey, Text& title, Text& message) const
{
    // Both lookups run before the results are combined. Joined in one && expression, a missing
    // title would skip the message and leave its buffer untouched. With only the title missing,
    // the message is still filled in and the result is false.
    const bool titleFound = Lookup(localization, titleKey, title);
    const bool messageFound = Lookup(localization, messageKey, message);
    return titleFound && messageFound;
}

bool SocialRequestTexts::GetRequestLife(Text& title, Text& message) const
{
    return Get(CStringId("socialrequest.requestLife.title"), CStringId("socialrequest.requestLife.message"), title,
               message);
}

bool SocialRequestTexts::GetRequestCollaboration(Text& title, Text& message) const
{
    return Get(CStringId("socialrequest.requestCollaboration.title"),
               CStringId("socialrequest.requestCollaboration.message"), title, message);
}

bool SocialRequestTexts::GetSendCollaboration(Text& title, Text& message) const
{
    return Get(CStringId("socialrequest.sendCollaboration.title"), CStringId("socialrequest.sendCollaboration.message"),
               title, message);
}

bool SocialRequestTexts::GetGiveLife(Text& title, Text& message) const
{
    return Get(CStringId("socialrequest.giveLife.title"), CStringId("socialrequest.giveLife.message"), title, message);
}

bool SocialRequestTexts::GetGiveBooster(Text& title, Text& message) const
{
    return Get(CStringId("socialrequest.giveBooster.title"), CStringId("socialrequest.giveBooster.message"), title,
               message);
}
