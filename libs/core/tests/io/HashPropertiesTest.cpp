/*
 * Checks the loading of property text, a run of keys and values separated by white space, into
 * four maps for strings, floats, ints and bools. The form of a value alone decides its map, and a
 * key is looked up by its CStringId. Loading adds to what the maps already hold, so several files
 * can be layered and the last value of the same form wins. The final test covers the two scanning
 * helpers that count white space, comments and line ends.
 */
#include "core/io/CHashProperties.h"
#include "core/io/CHashPropertiesLoader.h"
#include "core/platform/CFileFolders.h"
#include "coretest/LogCapture.h"
#include "coretest/TestData.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>

namespace
{
void LoadText(CHashProperties& properties, const std::string& text)
{
    CHashPropertiesLoader::Load(&properties, reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<unsigned int>(text.size()));
}

CStringId Id(const char* key) { return CStringId(key); }

// Returns null for a key that is not in the string map, which keeps it apart from a key with an
// empty value. The text belongs to the map, so use it before the properties change.
const char* Text(const CHashProperties& properties, const char* key)
{
    const CString* value = properties.GetStrings().Get(Id(key));
    return value != nullptr ? value->Get() : nullptr;
}

// Sets the bundle folder so that "res/..." names resolve to the test data, and resets it because
// the setting outlives the test.
class TweakData : public ::testing::Test
{
protected:
    void SetUp() override { CFileFolders::SetBundleDirectory(TestDataPath("files/bundle").c_str()); }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }
};
} // namespace

TEST_F(TweakData, ValuesAreFiledByTheirForm)
{
    CHashProperties properties(283);
    CHashPropertiesLoader::Load(&properties, "res/tweakdata.prop");
    ASSERT_NE(properties.GetFloats().Get(Id("speed")), nullptr);
    EXPECT_FLOAT_EQ(*properties.GetFloats().Get(Id("speed")), 2.5f);
    ASSERT_NE(properties.GetInts().Get(Id("lives")), nullptr);
    EXPECT_EQ(*properties.GetInts().Get(Id("lives")), 5);
    ASSERT_NE(properties.GetBools().Get(Id("debug")), nullptr);
    EXPECT_TRUE(*properties.GetBools().Get(Id("debug")));
    EXPECT_STREQ(Text(properties, "name"), "player");
    EXPECT_FALSE(properties.GetInts().Exists(Id("speed")));
    // The sum over all four maps would expose a stray entry wherever it was filed, for example a
    // word of the comment taken as a key.
    const int total = properties.GetStrings().GetSize() + properties.GetFloats().GetSize() +
                      properties.GetInts().GetSize() + properties.GetBools().GetSize();
    EXPECT_EQ(total, 4); // nothing from the comment line
}

TEST_F(TweakData, LoadingAgainAddsAndOverwrites)
{
    CHashProperties properties(283);
    CHashPropertiesLoader::Load(&properties, "res/tweakdata.prop");
    CHashPropertiesLoader::Load(&properties, "res/tweakdata.prop");
    EXPECT_EQ(properties.GetInts().GetSize(), 1);
    EXPECT_EQ(*properties.GetInts().Get(Id("lives")), 5);

    // This second file replaces lives, 5 becoming 7, and adds bonus. The name stays because the
    // file does not set it.
    CHashPropertiesLoader::Load(&properties, TestDataPath("files/extra.prop").c_str());
    EXPECT_EQ(*properties.GetInts().Get(Id("lives")), 7);
    EXPECT_EQ(*properties.GetInts().Get(Id("bonus")), 12);
    EXPECT_STREQ(Text(properties, "name"), "player");

    properties.Clear();
    EXPECT_EQ(properties.GetInts().GetSize(), 0);
    EXPECT_EQ(properties.GetStrings().GetSize(), 0);
}

TEST_F(TweakData, AMissingFileLeavesTheMapsAsTheyWere)
{
    CHashProperties properties(16);
    // The map starts with one entry, so the test can tell a load that changes nothing from one
    // that clears first.
    LoadText(properties, "kept 1");
    LogCapture log;
    CHashPropertiesLoader::Load(&properties, "res/no_such.prop");
    EXPECT_EQ(*properties.GetInts().Get(Id("kept")), 1);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(CHashPropertiesLoader, ValueFormsAndComments)
{
    struct SCase
    {
        const char* text;
        const char* key;
        char map; // i, f, b or s
        const char* expected;
    };
    // A '#' starts a comment only at the start of a word, so "a#b" is a key, while comments
    // between a key and its value are skipped. A value may stand on a later line. Two dots make
    // "1.2.3" a string, only lower-case true and false are bools, and quotes stay part of the
    // text. A key with no value gets an empty string.
    const SCase cases[] = {
        {"a -3", "a", 'i', "-3"},
        {"a -0.5", "a", 'f', "-0.5"},
        {"a 1.2.3", "a", 's', "1.2.3"},
        {"a True", "a", 's', "True"},
        {"a \"true\"", "a", 's', "\"true\""},
        {"a false", "a", 'b', "false"},
        {"a # why\n# more\r\n  7", "a", 'i', "7"},
        {"a#b c", "a#b", 's', "c"},
        {"# only a comment", "only", 's', nullptr},
        {"lonely", "lonely", 's', ""},
        {"a 1\na 2.0", "a", 'f', "2.0"},
        {"\t a\r\n\r\n b  ", "a", 's', "b"},
    };
    for (const SCase& c : cases)
    {
        CHashProperties properties(8);
        LoadText(properties, c.text);
        const CStringId id = Id(c.key);
        // Each branch first asserts that the key is in the expected map, because Get() returns a
        // pointer that is null for an absent key.
        switch (c.map)
        {
        case 'i':
            ASSERT_TRUE(properties.GetInts().Exists(id)) << c.text;
            EXPECT_EQ(*properties.GetInts().Get(id), std::atoi(c.expected)) << c.text;
            break;
        case 'f':
            ASSERT_TRUE(properties.GetFloats().Exists(id)) << c.text;
            EXPECT_FLOAT_EQ(*properties.GetFloats().Get(id), std::stof(c.expected)) << c.text;
            break;
        case 'b':
            ASSERT_TRUE(properties.GetBools().Exists(id)) << c.text;
            EXPECT_EQ(*properties.GetBools().Get(id), std::strcmp(c.expected, "true") == 0) << c.text;
            break;
        default:
            // A null expectation means that nothing at all may be filed as a string, not just that
            // this key is absent.
            if (c.expected == nullptr)
                EXPECT_EQ(properties.GetStrings().GetSize(), 0) << c.text;
            else
                EXPECT_STREQ(Text(properties, c.key), c.expected) << c.text;
        }
    }
}

TEST(CHashPropertiesLoader, AKeyFollowedByDifferentFormsLandsInSeveralMaps)
{
    CHashProperties properties(8);
    // Pairs are split by white space alone, so two fit on one line. The maps are independent:
    // filing "yes" as a string leaves the int 1 in place, and the type asked for decides which
    // value is seen.
    LoadText(properties, "k 1 k yes");
    EXPECT_EQ(*properties.GetInts().Get(Id("k")), 1);
    EXPECT_STREQ(Text(properties, "k"), "yes");
}

TEST(CHashPropertiesLoader, OverlongWordsAreCut)
{
    CHashProperties properties(8);
    LoadText(properties, "key " + std::string(600, 'v'));
    ASSERT_NE(Text(properties, "key"), nullptr);
    // Of the 600 characters 511 are kept, which makes 512 bytes with the terminating zero. The
    // rest is dropped.
    EXPECT_EQ(std::strlen(Text(properties, "key")), 511u);
}

TEST(CHashPropertiesLoader, WhitespaceCommentAndLineEndCounts)
{
    struct SCase
    {
        const char* text;
        unsigned int whiteSpaceAndComments;
        unsigned int toEol;
    };
    // In the first case 2 spaces, 3 comment characters, 3 line-end characters and 1 space make 9.
    // Reading to the line end takes the whole run of line-end characters, blank lines included, so
    // it gives 5 + 3 = 8 there and 2 + 4 = 6 for "ab".
    const SCase cases[] = {
        {"  # c\r\n\n x", 9, 8}, {"x", 0, 1}, {"# c", 3, 3}, {"ab\r\n\r\ncd", 0, 6}, {"", 0, 0},
    };
    for (const SCase& c : cases)
    {
        const unsigned char* data = reinterpret_cast<const unsigned char*>(c.text);
        const unsigned int length = static_cast<unsigned int>(std::strlen(c.text));
        unsigned int count = 99;
        CHashPropertiesLoader::ReadWhiteSpacesAndComments(data, length, count);
        EXPECT_EQ(count, c.whiteSpaceAndComments) << c.text;
        // count still holds the first result here. The helpers must set it rather than add to it,
        // or "# c" would give 6 instead of 3.
        CHashPropertiesLoader::ReadToEol(data, length, count);
        EXPECT_EQ(count, c.toEol) << c.text;
    }
}
