/*
 * Checks the lookup between key codes and their names in both directions, and which keys count as
 * development keys.
 */
#include "core/platform/CKeyCodes.h"

#include <gtest/gtest.h>

TEST(KeyCodes, NamesAndCodesGoBothWays)
{
    const int codes[] = {CKeyCodes::KEY_BACK, CKeyCodes::KEY_MENU, CKeyCodes::KEY_DEBUG_SWAP_SIZE,
                         CKeyCodes::KEY_DEBUG_LOSE_CONTEXT, CKeyCodes::KEY_DEBUG_SCENE_SWITCH_1};
    for (int code : codes)
    {
        ASSERT_NE(CKeyCodes::GetName(code), nullptr) << code;
        EXPECT_EQ(CKeyCodes::FindCode(CKeyCodes::GetName(code)), code);
    }
    EXPECT_STREQ(CKeyCodes::GetName(14), "back");
    EXPECT_STREQ(CKeyCodes::GetName(15), "menu");
    // A code without a name gives null, so callers have to check before using the result as a
    // string.
    EXPECT_EQ(CKeyCodes::GetName(CKeyCodes::KEY_APP_BACK), nullptr);
    // The lookup minds upper and lower case; unknown, empty and null names all give -1.
    EXPECT_EQ(CKeyCodes::FindCode("Back"), -1);
    EXPECT_EQ(CKeyCodes::FindCode(""), -1);
    EXPECT_EQ(CKeyCodes::FindCode(nullptr), -1);
}

TEST(KeyCodes, OnlyBackAndMenuAreNotDevelopmentKeys)
{
    EXPECT_FALSE(CKeyCodes::IsDebugKey(CKeyCodes::KEY_BACK));
    EXPECT_FALSE(CKeyCodes::IsDebugKey(CKeyCodes::KEY_MENU));
    EXPECT_TRUE(CKeyCodes::IsDebugKey(CKeyCodes::KEY_DEBUG_ROTATE));
    EXPECT_TRUE(CKeyCodes::IsDebugKey(CKeyCodes::KEY_MIRROR_TOUCH));
    // An arbitrary code counts as a development key too, not only the named ones.
    EXPECT_TRUE(CKeyCodes::IsDebugKey(999));
}
