/*
 * Fills a small localization table by hand and reads titles and messages of social requests back
 * from it, with both strings present, with one absent and with no table at all.
 */
#include "shell/service/SocialRequestTexts.h"

#include "core/localization/CLocalizationSystem.h"

#include <gtest/gtest.h>

TEST(SocialRequestTexts, BothTextsMustBeFoundAndAMissingOneHoldsTheMarker)
{
    CLocalizationSystem localization(16);
    localization.AddString(CStringId("socialrequest.giveLife.title"), "A life for you");
    localization.AddString(CStringId("socialrequest.requestLife.title"), "Lives, please");
    localization.AddString(CStringId("socialrequest.requestLife.message"), "Send me a %s life");
    const SocialRequestTexts texts(&localization);
    SocialRequestTexts::Text title;
    SocialRequestTexts::Text message;
    // Only the title was added for giveLife, so the call fails as a whole but still fills in the
    // title.
    EXPECT_FALSE(texts.GetGiveLife(title, message));
    EXPECT_STREQ("A life for you", title.begin());
    EXPECT_STREQ(CLocalizationSystem::MISSING_KEY, message.begin());
    // Texts are data: a percent sign is shown as it stands.
    EXPECT_TRUE(texts.GetRequestLife(title, message));
    EXPECT_STREQ("Send me a %s life", message.begin());
    const SocialRequestTexts headless(nullptr);
    EXPECT_FALSE(headless.GetSendCollaboration(title, message));
    // The title held "Lives, please" from the call before, so the failing call has emptied it.
    EXPECT_STREQ("", title.begin());
}
