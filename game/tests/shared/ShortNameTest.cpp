/*
 * Checks that ShortName::Shorten keeps names of up to 17 bytes and cuts longer ones to at most 14
 * bytes plus three dots, never splitting a UTF-8 character.
 */
#include "shared/util/ShortName.h"

#include <gtest/gtest.h>

#include <string>

TEST(ShortName, LongNamesAreCutOnAWholeCharacterAndMarked)
{
    struct SCase
    {
        const char* name;
        const char* input;
        std::string shown;
    };
    // Six three-byte letters make 18 bytes; the fifth would end at byte 15, so four stay, 12 bytes
    // before the dots.
    const SCase cases[] = {
        {"17 bytes whole", "Annabelle Smithso", "Annabelle Smithso"},
        {"18 bytes cut to 14", "Annabelle Smithson", "Annabelle Smit..."},
        {"a two-byte letter across byte 14", "Annabelle Smi\xc3\xb6thers", "Annabelle Smi..."},
        {"a two-byte letter ending at byte 14", "Annabelle Sm\xc3\xb6thers", "Annabelle Sm\xc3\xb6..."},
        {"a four-byte letter across byte 14", "Annabelle Sm\xf0\x9f\x98\x80thers", "Annabelle Sm..."},
        {"three-byte letters only", "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae\xe5\x90\x8d\xe5\x89\x8d",
         "\xe6\x97\xa5\xe6\x9c\xac\xe8\xaa\x9e\xe3\x81\xae..."},
        {"empty", "", ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(ShortName::Shorten(c.input), c.shown);
    }
    // Null counts as an empty name.
    EXPECT_EQ(ShortName::Shorten(nullptr), "");
}
