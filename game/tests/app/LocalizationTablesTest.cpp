#include "core/containers/CStaticArray.h"
#include "core/localization/CLanguageCodeFileEnding.h"
#include "core/localization/CLanguageCodeFileEndings.h"
#include "core/localization/CLanguageCodeFileEndingsLoader.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CLocalizationParser.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/localization/CLocalizationTableLoader.h"
#include "core/platform/CFileFolders.h"

#include <gtest/gtest.h>

#include <fstream>
#include <set>
#include <string>
#include <vector>

namespace
{
std::string TablePath(const char* table, const char* ending)
{
    return std::string(GRELL_RES_DIR) + "/localization/" + table + ending + ".csv";
}

// The keys the table's lines start with, to name the missing ones (a text running over lines
// may add a stray candidate, which the base table does not hold).
std::vector<std::string> KeyCandidates(const std::string& path)
{
    std::vector<std::string> keys;
    std::ifstream in(path);
    std::string line;
    while (std::getline(in, line))
    {
        if (line.size() < 2 || line[0] != '"')
            continue;
        std::string key;
        for (size_t i = 1; i < line.size() && line[i] != '"'; ++i)
            key += line[i] == '\\' && i + 1 < line.size() ? line[++i] : line[i];
        keys.push_back(key);
    }
    return keys;
}

std::string Text(const CLocalizationSystem& system, const std::string& key)
{
    CStaticArray<char, 1024> out;
    system.GetString(out, CStringId(key.c_str()), CLocalizationParameters());
    return out.GetData();
}

class LocalizationTables : public ::testing::Test
{
protected:
    void SetUp() override { CFileFolders::SetBundleDirectory(GRELL_RES_DIR); }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }
};
} // namespace

// A key missing from the player's table shows as UNKNOWN_STRING_ID, with no fall back to the
// base table: every language's table holds every key of its base table, read from the bundle.
TEST_F(LocalizationTables, EveryLanguageTableHoldsEveryKeyOfItsBaseTable)
{
    CLanguageCodeFileEndings languages;
    CLanguageCodeFileEndingsLoader::Load(languages, (std::string(GRELL_RES_DIR) + "/languages.xml").c_str());
    ASSERT_GE(languages.GetNumEntries(), 3);
    for (int i = 0; i < languages.GetNumEntries(); ++i)
    {
        const char* ending = languages.GetEntry(i).GetFileEnding();
        for (const char* table : CLocalizationTableLoader::TABLE_NAMES)
        {
            const std::string path = TablePath(table, ending);
            const std::string basePath = TablePath(table, "");
            SCOPED_TRACE(path);
            CLocalizationSystem base(1024);
            CLocalizationParser::ParseCsv(&base, basePath.c_str());
            CLocalizationSystem language(1024);
            CLocalizationParser::ParseCsv(&language, path.c_str());
            if (std::string(table) == "mobile")
            {
                ASSERT_GT(base.GetNumStrings(), 200);
            }
            for (const std::string& key : KeyCandidates(basePath))
            {
                const CStringId id(key.c_str());
                EXPECT_TRUE(!base.HasString(id) || language.HasString(id)) << key;
            }
            // Whatever the line reader missed: the base table's keys add nothing to a table that
            // holds them all.
            const int own = language.GetNumStrings();
            CLocalizationParser::ParseCsv(&language, basePath.c_str());
            EXPECT_EQ(language.GetNumStrings(), own);
        }
    }
}

// A Russian player sees no English beside the Russian texts: every key of every Russian table has
// a text of its own, but for the game's name and the texts that hold no words.
TEST_F(LocalizationTables, TheRussianTablesTranslateEveryText)
{
    const std::set<std::string> sameInEveryLanguage = {"demo_title", "menu.title", "hud_number", "levelinfo.plus",
                                                       "messageCenter.message.feed"};
    int compared = 0;
    for (const char* table : CLocalizationTableLoader::TABLE_NAMES)
    {
        const std::string basePath = TablePath(table, "");
        SCOPED_TRACE(basePath);
        CLocalizationSystem english(1024);
        CLocalizationParser::ParseCsv(&english, basePath.c_str());
        CLocalizationSystem russian(1024);
        CLocalizationParser::ParseCsv(&russian, TablePath(table, "_ru").c_str());
        for (const std::string& key : KeyCandidates(basePath))
        {
            if (!english.HasString(CStringId(key.c_str())) || sameInEveryLanguage.count(key) != 0)
                continue;
            ++compared;
            EXPECT_NE(Text(russian, key), Text(english, key)) << key << " is not translated";
        }
    }
    // The lessons' and the menus' tables were read.
    EXPECT_GT(compared, 250);
}

// Out of moves while offline, the grey button stands where the buy button would: in every
// language it names the moves it would buy, not only that the network is away.
TEST_F(LocalizationTables, TheOfflineOutOfMovesButtonNamesWhatItWouldBuy)
{
    for (const char* ending : {"", "_de", "_ru"})
    {
        SCOPED_TRACE(ending);
        CLocalizationSystem table(1024);
        CLocalizationParser::ParseCsv(&table, TablePath("mobile", ending).c_str());
        const std::string buy = Text(table, "switcher.endgame.buy");
        ASSERT_FALSE(buy.empty());
        EXPECT_NE(Text(table, "switcher.endgame.offline").find(buy), std::string::npos)
            << Text(table, "switcher.endgame.offline");
    }
}
