/*
 * Encodes byte strings of several lengths and decodes them back, then hands Decode malformed text,
 * which it must refuse while leaving the output string empty.
 */
#include "core/strings/CBase64.h"

#include <gtest/gtest.h>

#include <string>

TEST(Base64, EncodesWithPaddingByGroupLength)
{
    struct
    {
        // A std::string keeps its own length, so rows with NUL bytes reach Encode whole.
        std::string bytes;
        const char* text;
    } const cases[] = {
        {"", ""},
        {"M", "TQ=="},
        {"Ma", "TWE="},
        {"Man", "TWFu"},
        {"Many", "TWFueQ=="},
        {std::string("\xff\xfe\x00", 3), "//4A"},
        {std::string("\x00", 1), "AA=="},
    };
    for (const auto& c : cases)
    {
        const CString text = CBase64::Encode(c.bytes.data(), static_cast<unsigned int>(c.bytes.size()));
        EXPECT_STREQ(c.text, text.Get()) << c.text;
        std::string decoded;
        EXPECT_TRUE(CBase64::Decode(text.Get(), decoded));
        EXPECT_EQ(c.bytes, decoded);
    }
}

TEST(Base64, RefusesTextThatIsNotPaddedBase64)
{
    // Among these, "TQ==TQ==" pads before the end and "TW-u" uses a character outside the standard
    // alphabet.
    for (const char* text : {"TQ=", "TQ", "T===", "TQ==TQ==", "TQ=A", "TW-u", "TWFu\n", "T Fu"})
    {
        std::string decoded = "left over";
        EXPECT_FALSE(CBase64::Decode(text, decoded)) << text;
        EXPECT_TRUE(decoded.empty());
    }
    std::string decoded;
    EXPECT_FALSE(CBase64::Decode(nullptr, decoded));
}
