/*
 * Checks localization from CSV text to the string a caller receives, and the choice of tables for
 * a language. The CSV tests feed text straight to CLocalizationParser and read it back through
 * Lookup, which makes a missing key visible in the result. The later tests cover formatting into
 * small buffers, the list of language codes, and CLocalizationTableLoader, which joins these parts
 * by picking a file ending and filling the system from the bundle's tables. Each CSV case gets its
 * own system, whereas the table test reuses one to show that a load clears it.
 */
#include "core/containers/CStaticArray.h"
#include "core/localization/CLanguageCodeFileEndings.h"
#include "core/localization/CLanguageCodeFileEndingsLoader.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CLocalizationParser.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/localization/CLocalizationTableLoader.h"
#include "core/platform/CFileFolders.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

namespace
{
void Parse(CLocalizationSystem& system, const std::string& csv)
{
    // The length is passed along, so a NUL byte inside the text does not end the input.
    CLocalizationParser::ParseCsv(system, csv.data(), static_cast<unsigned int>(csv.size()));
}

// The key's text, or "<missing>".
std::string Lookup(const CLocalizationSystem& system, const char* key)
{
    CStaticArray<char, 4096> out;
    // A failed lookup still writes a text to the buffer. Putting it after "<missing>" lets one
    // comparison check both the return value and that text.
    if (!system.GetString(out, CStringId(key), CLocalizationParameters()))
        return std::string("<missing>") + out.GetData();
    return out.GetData();
}
} // namespace

TEST(LocalizationCsv, RecordsQuotesAndEscapes)
{
    struct SCase
    {
        const char* name;
        // A std::string and not a char pointer, because the NUL case needs its explicit length of
        // 9 bytes.
        std::string csv;
        const char* key;
        const char* text;
    };
    // The backslash is the escape character, and it yields the next character as it is, so \n
    // gives the letter n. A doubled quote is not an escape: the first of the two closes the text,
    // which is why "a""b" reads as a. In the NUL case the lookup shows only "a" because it reads
    // the result as a C string.
    const SCase cases[] = {
        {"plain", "\"k\",\"Hello\"\n", "k", "Hello"},
        {"escaped quote", "\"k\",\"say \\\"hi\\\"\"\n", "k", "say \"hi\""},
        {"backslash n is the letter", "\"k\",\"a\\nb\"", "k", "anb"},
        {"real line break kept", "\"k\",\"a\nb\"", "k", "a\nb"},
        {"comma kept inside quotes", "\"k\",\"a, b\"", "k", "a, b"},
        {"no comma adds nothing", "\"k\"\"t\"", "k", "<missing>MISSING_KEY"},
        {"two quotes end the text", "\"k\",\"a\"\"b\"", "k", "a"},
        {"unterminated last record", "\"k\",\"open", "k", "<missing>MISSING_KEY"},
        {"byte order mark before the first key", "\xEF\xBB\xBF\"k\",\"t\"", "k", "t"},
        {"one-byte key after CR LF", "\"long\",\"1\"\r\n\"c\",\"2\"\r\n", "c", "2"},
        {"NUL bytes are data", std::string("\"k\",\"a\0b\"", 9), "k", "a"},
        {"empty text is found", "\"k\",\"\"", "k", ""},
    };
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.name);
        CLocalizationSystem system(16);
        Parse(system, c.csv);
        EXPECT_EQ(Lookup(system, c.key), c.text);
    }
}

TEST(LocalizationCsv, LaterRecordsOverrideEarlierOnes)
{
    CLocalizationSystem system(16);
    Parse(system, "\"k\",\"first\"\n\"k\",\"second\"\n\"other\",\"o\"\n");
    EXPECT_EQ(Lookup(system, "k"), "second");
    // Parsing adds to what is there. Only keys that appear again change, which is what lets
    // several tables be loaded one over the other; Clear is needed to start afresh.
    Parse(system, "\"other\",\"from the second table\"\n");
    EXPECT_EQ(Lookup(system, "other"), "from the second table");
    EXPECT_EQ(Lookup(system, "k"), "second");
    system.Clear();
    EXPECT_EQ(Lookup(system, "k"), "<missing>MISSING_KEY");
}

TEST(LocalizationCsv, OverlongKeysAndTextsSkipTheirRecordOnly)
{
    LogCapture log;
    CLocalizationSystem system(16);
    const std::string longKey(300, 'k');
    const std::string longText(40000, 't');
    // Four records: a key of 300 bytes, a text of 40000 bytes, a normal record, and a key of 255
    // bytes, which is still accepted. The first two are dropped with one error each, and the
    // parser finds the start of the next record after both.
    Parse(system, "\"" + longKey + "\",\"x\"\n\"a\",\"" + longText + "\"\n\"b\",\"fine\"\n\"" + std::string(255, 'm') +
                      "\",\"max\"\n");
    EXPECT_EQ(system.GetNumStrings(), 2);
    EXPECT_EQ(Lookup(system, "b"), "fine");
    EXPECT_EQ(Lookup(system, std::string(255, 'm').c_str()), "max");
    EXPECT_EQ(log.ErrorCount(), 2);
}

TEST(LocalizationSystem, LookupsFormatWithinTheCallersStorage)
{
    CLocalizationSystem system(16);
    system.AddString(CStringId("lives"), "{n} lives");
    const CLocalizationParameter n(CStringId("n"), 3, "%d");
    CStaticArray<char, 4096> out;
    EXPECT_TRUE(system.GetString(out, CStringId("lives"), CLocalizationParameters(n)));
    EXPECT_STREQ(out.GetData(), "3 lives");

    // Room for four characters and the terminating NUL, so "MISSING_KEY" is cut to "MISS" and "3
    // lives" to "3 li". The return value says whether the key exists, not whether the text fitted.
    CStaticArray<char, 5> small;
    EXPECT_FALSE(system.GetString(small, CStringId("absent"), CLocalizationParameters()));
    EXPECT_STREQ(small.GetData(), "MISS");
    EXPECT_TRUE(system.GetString(small, CStringId("lives"), CLocalizationParameters(n)));
    EXPECT_STREQ(small.GetData(), "3 li");
}

TEST(LanguageList, EntriesMatchWholeCodesAndCutAt15Bytes)
{
    TempFolder folder;
    const std::string path =
        folder.Write("languages.xml", "<Languages>"
                                      "<Language languageCode=\"de\" localizationFileEnding=\"_de\" "
                                      "bitmapFont=\"true\"/>"
                                      "<Other languageCode=\"xx\"/>"
                                      "<Language languageCode=\"de\" localizationFileEnding=\"_d2\"/>"
                                      "<Language languageCode=\"abcdefghijklmnopqrst\" "
                                      "localizationFileEnding=\"_long\" bitmapFont=\"yes\"/>"
                                      "</Languages>");
    CLanguageCodeFileEndings list;
    CLanguageCodeFileEndingsLoader::Load(list, path.c_str());
    // <Other> is skipped, while the second "de" is kept as an entry of its own; a lookup returns
    // the first match, "_de". That puts the long code at index 2.
    ASSERT_EQ(list.GetNumEntries(), 3);
    EXPECT_STREQ(list.GetFileEndingForLanguageCode("de"), "_de");
    EXPECT_TRUE(list.GetEntry(0).UsesBitmapFont());
    // Only "true" was seen to switch the bitmap font on; "yes" does not.
    EXPECT_FALSE(list.GetEntry(2).UsesBitmapFont());
    EXPECT_EQ(list.GetFileEndingForLanguageCode("DE"), nullptr);
    EXPECT_EQ(list.GetFileEndingForLanguageCode("d"), nullptr);
    EXPECT_STREQ(list.GetEntry(2).GetLanguageCode(), "abcdefghijklmno");
    // The stored code was cut to 15 bytes but the code asked for is not, so the full 20 letters
    // match nothing and only the cut form finds the entry.
    EXPECT_EQ(list.GetFileEndingForLanguageCode("abcdefghijklmnopqrst"), nullptr);
    EXPECT_STREQ(list.GetFileEndingForLanguageCode("abcdefghijklmno"), "_long");

    LogCapture log;
    CLanguageCodeFileEndingsLoader::Load(list, folder.Write("wrong.xml", "<Language languageCode=\"de\"/>").c_str());
    // A wrong root element also empties the list: the three entries from the first load are gone.
    EXPECT_EQ(list.GetNumEntries(), 0);
    EXPECT_EQ(log.ErrorCount(), 1);
}

TEST(LocalizationTables, TheDeviceLanguagePicksItsTablesInOrder)
{
    TempFolder folder;
    folder.Write("languages.xml", "<Languages><Language languageCode=\"en\" localizationFileEnding=\"\"/>"
                                  "<Language languageCode=\"de\" localizationFileEnding=\"_de\"/></Languages>");
    folder.Write("localization/mobile.csv", "\"hello\",\"Hello\"\n\"bye\",\"Bye\"\n");
    folder.Write("localization/tutorial.csv", "\"bye\",\"Bye from the last table\"\n");
    folder.Write("localization/mobile_de.csv", "\"hello\",\"Hallo\"\n");
    // Paths starting with "res/" are looked up in this folder, so "res/languages.xml" below reads
    // the languages.xml written above.
    CFileFolders::SetBundleDirectory(folder.Path().c_str());

    struct SCase
    {
        const char* language;
        int debugIndex;
        const char* ending;
        const char* hello;
        const char* bye;
        int debugIndexAfter;
    };
    // German has no tutorial table, and "bye" is then missing rather than taken from the plain
    // tables. A debug index of -1 leaves the choice to the language; 3 overrides "fr" and comes
    // back as 1, the index of "de" in this list of two.
    const SCase cases[] = {
        {"de", -1, "_de", "Hallo", "<missing>MISSING_KEY", -1},
        {"fr", -1, "", "Hello", "Bye from the last table", -1},
        {"fr", 3, "_de", "Hallo", "<missing>MISSING_KEY", 1},
    };
    CLocalizationSystem system(64);
    CLanguageCodeFileEndings endings;
    for (const SCase& c : cases)
    {
        SCOPED_TRACE(c.language);
        system.AddString(CStringId("stale"), "from the language before");
        // A copy, because Load takes the index by reference and writes the corrected value back.
        int debugIndex = c.debugIndex;
        EXPECT_STREQ(CLocalizationTableLoader::Load(system, endings, "res/languages.xml", c.language, debugIndex),
                     c.ending);
        EXPECT_EQ(debugIndex, c.debugIndexAfter);
        EXPECT_EQ(Lookup(system, "hello"), c.hello);
        EXPECT_EQ(Lookup(system, "bye"), c.bye);
        EXPECT_FALSE(system.HasString(CStringId("stale")));
    }
    // The directory is set through a static call and would otherwise stay in force for the tests
    // that run after this one.
    CFileFolders::SetBundleDirectory(nullptr);
}
