/*
 * Checks the booster and collection descriptions the shell loads from JSON, and the localization
 * tables that put them into words for the player. The fixture gives each test a locator holding a
 * dispatcher and the two description models; a load command fills a model through that locator,
 * and the test then reads the model back. Some tests run on the shipped files under GRELL_RES_DIR,
 * others on hand-written JSON that pins down how duplicates, wrong types and broken text are read.
 * The tests without the fixture walk the CSV tables of the localization folder line by line and
 * search the text column for required and forbidden words.
 */
#include "core/containers/CStaticArray.h"
#include "core/localization/CLanguageCodeFileEnding.h"
#include "core/localization/CLanguageCodeFileEndings.h"
#include "core/localization/CLanguageCodeFileEndingsLoader.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CLocalizationParser.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/platform/CFileFolders.h"
#include "coretest/LogCapture.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "robotlegs/ServiceLocator.h"
#include "shell/controller/LoadBoosterDescriptionsCommand.h"
#include "shell/controller/LoadCollectionDescriptionsCommand.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/model/CollectionDescriptionsModel.h"
#include "shell/view/buying/BuyBoosterDialogView.h"
#include "store/GrellProductPackageCategories.h"
#include "vedozorari-common/items/ItemType.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <fstream>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
class ShellDescriptionsTest : public ::testing::Test
{
protected:
    ShellDescriptionsTest()
    {
        // The fixture owns the dispatcher and hands over only its address, while the two models
        // are registered by type and reached through Resolve.
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterSingleton<BoosterDescriptionsModel, BoosterDescriptionsModel>();
        locator.RegisterSingleton<CollectionDescriptionsModel, CollectionDescriptionsModel>();
    }
    // The bundle directory is set through a static call and so outlives a test; TearDown puts it
    // back to null to keep it from leaking into whatever runs next.
    void SetUp() override { CFileFolders::SetBundleDirectory(GRELL_RES_DIR); }
    void TearDown() override { CFileFolders::SetBundleDirectory(nullptr); }

    // Both accessors dereference the resolved pointer unchecked, so they depend on the
    // registrations made in the constructor.
    BoosterDescriptionsModel& Boosters() { return *locator.Resolve<BoosterDescriptionsModel>(); }
    CollectionDescriptionsModel& Collections() { return *locator.Resolve<CollectionDescriptionsModel>(); }

    // Can be called more than once in a test: each call loads into the same model, on top of what
    // is already there. The ASSERT inside leaves only this helper, not the test that called it.
    void LoadBoosters(const std::string& text)
    {
        // The root node comes from the parser, so the parser has to stay in scope until the
        // command has run.
        Json::CJsonParser parser;
        ASSERT_TRUE(Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(text.data()),
                                            static_cast<int>(text.size())));
        LoadBoosterDescriptionsCommand command(locator, *parser.GetRoot());
        command.Execute();
    }

    // Declared before the locator and therefore destroyed after it, so the address registered in
    // the constructor stays valid for the locator's whole life.
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
};

// The shell names boosters by id: the level descriptions' suggested boosters, the tutorials, the
// level info slots (6, 5, 8) and the level-unlock booster (9). Their item types are the backend's
// boosters and their packages the booster packages, each sold by one booster.
TEST_F(ShellDescriptionsTest, TheShippedBoostersHoldEveryIdTheShellNames)
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = LoadBoosterDescriptionsCommand::LoadJson(parser);
    ASSERT_NE(root, nullptr);
    LoadBoosterDescriptionsCommand command(locator, *root);
    command.Execute();

    // The item types allowed here, 6100 to 6109, are ten values for nine boosters. As the second
    // loop forbids repeats, exactly one of the ten is left without a booster.
    for (unsigned int id = 1; id <= 9; ++id)
    {
        const SP<BoosterDescription> description = Boosters().GetDescription(id);
        // An ASSERT, because the lines below, and the second loop too, dereference the description
        // without another check.
        ASSERT_TRUE(description) << id;
        EXPECT_STRNE(description->GetName().Get(), "") << id;
        EXPECT_GE(description->GetItemTypeId(), 6100u) << id;
        EXPECT_LE(description->GetItemTypeId(), 6109u) << id;
        EXPECT_STREQ(Vedozorari::getItemCategoryNameFromItemType(static_cast<int>(description->GetItemTypeId())),
                     "grellBooster");
    }
    // Together with the loop above, which found each id from 1 to 9, a size of nine means that the
    // file holds no other id.
    EXPECT_EQ(Boosters().GetDescriptions().GetSize(), 9);
    // The pre-game chameleon is used as soon as a level starts; the level's extra moves are
    // bought with the extra-moves package.
    EXPECT_EQ(Boosters().GetDescription(8)->GetItemTypeId(), 6103u);
    EXPECT_EQ(Boosters().GetDescription(1)->GetItemTypeId(), 6100u);
    EXPECT_EQ(Boosters().GetDescription(1)->GetHardCurrencyProductPackageId(), 5020u);
    // The test of the effect texts further down relies on this: it passes over a booster without
    // effect classes.
    EXPECT_EQ(Boosters().GetDescription(9)->GetEffectClassNames().GetSize(), 0);

    std::set<unsigned int> itemTypes;
    std::set<unsigned int> packages;
    for (unsigned int id = 1; id <= 9; ++id)
    {
        const SP<BoosterDescription> description = Boosters().GetDescription(id);
        // Inserting into a set reports false in its second member when the value is already there,
        // so a shared item type fails at the id that repeats it.
        EXPECT_TRUE(itemTypes.insert(description->GetItemTypeId()).second) << id;
        const unsigned int package = description->GetHardCurrencyProductPackageId();
        // Package 0 stands for not being sold for hard currency. It stays out of the set, since it
        // is no booster package and must not count towards the number of packages checked at the
        // end.
        if (package != 0)
        {
            EXPECT_TRUE(packages.insert(package).second) << id;
            EXPECT_TRUE(GrellProductPackageCategories::IsBoosterPackage(package)) << id;
        }
        EXPECT_EQ(description->GetSoftCurrencyProductPackageId(), 0u);
    }
    // Every booster but the level-unlock one is sold for gold bars.
    EXPECT_EQ(packages.size(), 8u);
}

// The buy dialog of a booster titles and describes it by its id: every booster sold in a package
// has both texts in every shipped table.
TEST_F(ShellDescriptionsTest, EverySoldBoosterHasItsBuyDialogTextsInEveryShippedTable)
{
    Json::CJsonParser parser;
    const Json::CJsonNode* root = LoadBoosterDescriptionsCommand::LoadJson(parser);
    ASSERT_NE(root, nullptr);
    LoadBoosterDescriptionsCommand command(locator, *root);
    command.Execute();
    CLanguageCodeFileEndings languages;
    // The languages come from the shipped list, so a language added there is checked here without
    // a change to this test.
    CLanguageCodeFileEndingsLoader::Load(languages, (std::string(GRELL_RES_DIR) + "/languages.xml").c_str());
    ASSERT_GE(languages.GetNumEntries(), 3);
    for (int i = 0; i < languages.GetNumEntries(); ++i)
    {
        // The language's file ending goes between the base name and the extension: an ending of
        // "_de" gives "/localization/mobile_de.csv", an empty one "/localization/mobile.csv".
        const std::string table = std::string("/localization/mobile") + languages.GetEntry(i).GetFileEnding() + ".csv";
        // A new system for each table; with a shared one, a key read from an earlier language
        // would hide its absence from a later one.
        CLocalizationSystem texts(1024);
        CLocalizationParser::ParseCsv(&texts, (std::string(GRELL_RES_DIR) + table).c_str());
        // Stops at a table that gave no strings and names it, instead of reporting every key in it
        // as absent.
        ASSERT_GT(texts.GetNumStrings(), 0) << table;
        for (const auto& entry : Boosters().GetDescriptions().GetEntries())
        {
            // Skipped only when both packages are 0; a booster sold for either currency needs its
            // texts.
            if (entry.value->GetHardCurrencyProductPackageId() == 0 &&
                entry.value->GetSoftCurrencyProductPackageId() == 0)
                continue;
            for (const char* part : {"name", "description"})
            {
                CString key;
                // The key is built by the dialog's own function, so the test looks up exactly what
                // the dialog would show.
                BuyBoosterDialogView::GetBoosterTextKey(entry.value->GetId(), part, key);
                EXPECT_TRUE(texts.HasString(CStringId(key.Get()))) << table << ": " << key.Get();
            }
        }
    }
}

// Each booster's description says what the effect it names in "res/boosters.json" does, in every
// language, in the words of the effect's row below; German and Russian have texts of their own.
TEST_F(ShellDescriptionsTest, EveryBoostersDescriptionSaysWhatItsEffectDoesInEveryLanguage)
{
    struct SSays
    {
        // Compared for equality with the booster's single effect class name, so it has to be
        // spelled as in the JSON.
        const char* effect;
        // The words the description holds, by table: English, German, Russian.
        std::vector<std::vector<std::string>> words;
    };
    // Words are searched as plain, case-sensitive substrings. "Digs" therefore needs its capital,
    // while the German "ein" is also found inside "einen". Each row needs one word list for each
    // entry of the endings below, in the same order, because both are read with the same index.
    const SSays effects[] = {
        {"AddMovesBoosterEffect", {{"Five", "moves"}, {"Fünf", "Züge"}, {"Пять", "ходов"}}},
        {"AddBonusQuantityToAllItemTargetsBoosterEffect",
         {{"one", "every target crop", "number"}, {"eins mehr", "Ziel-Feldfrucht"}, {"единицу", "числу плодов цели"}}},
        {"RemoveAllItemsWithSameIdBoosterEffect",
         {{"every", "of one kind"}, {"alle", "einer Sorte"}, {"все", "одного вида"}}},
        {"HorizontalRemoveItemBoosterEffect", {{"a row"}, {"eine Reihe"}, {"ряд"}}},
        {"WhirlwindBoosterEffect",
         {{"At the start", "commonest crop"}, {"zu Beginn", "häufigste Sorte"}, {"В начале", "самый частый"}}},
        {"ShovelBoosterEffect", {{"Digs", "one"}, {"Gräbt", "ein"}, {"Выкапывает", "одну"}}},
        {"AddChameleonBoosterEffect", {{"three chameleons"}, {"drei Chamäleons"}, {"трёх хамелеонов"}}},
        {"TransformGrumpyTuberkinsBoosterEffect", {{"every grumpy crop"}, {"alle grummeligen"}, {"все ворчливые"}}},
    };
    // English comes first because the other tables are compared with index 0.
    const char* const endings[] = {"", "_de", "_ru"};
    Json::CJsonParser parser;
    const Json::CJsonNode* root = LoadBoosterDescriptionsCommand::LoadJson(parser);
    ASSERT_NE(root, nullptr);
    LoadBoosterDescriptionsCommand command(locator, *root);
    command.Execute();
    std::vector<std::unique_ptr<CLocalizationSystem>> tables;
    for (const char* ending : endings)
    {
        tables.push_back(std::make_unique<CLocalizationSystem>(1024));
        CLocalizationParser::ParseCsv(tables.back().get(),
                                      (std::string(GRELL_RES_DIR) + "/localization/mobile" + ending + ".csv").c_str());
    }
    // Gives an empty string for a key the table lacks. A missing name then fails the check for
    // emptiness, and a missing description fails on the first word looked for.
    auto text = [](const CLocalizationSystem& table, const std::string& key)
    {
        CStaticArray<char, 1024> out;
        return table.GetString(out, CStringId(key.c_str()), CLocalizationParameters()) ? std::string(out.GetData())
                                                                                       : std::string();
    };
    int described = 0;
    for (const auto& entry : Boosters().GetDescriptions().GetEntries())
    {
        const BoosterDescription& booster = *entry.value;
        // The level-unlock booster acts on the map and is never sold alone.
        if (booster.GetEffectClassNames().GetSize() == 0)
            continue;
        // Only the first effect is looked up below, so a booster with two would have one of them
        // go unchecked.
        ASSERT_EQ(booster.GetEffectClassNames().GetSize(), 1) << booster.GetId();
        const std::string effect = booster.GetEffectClassNames()[0].Get();
        // Stays null when no row names the effect, so a booster with a new effect class stops the
        // test until its words are added to the table above.
        const SSays* says = nullptr;
        for (const SSays& candidate : effects)
            says = effect == candidate.effect ? &candidate : says;
        ASSERT_NE(says, nullptr) << effect;
        // For booster 4 this gives "booster.4.", completed below to "booster.4.name" and
        // "booster.4.description".
        const std::string key = "booster." + std::to_string(booster.GetId()) + ".";
        for (size_t i = 0; i < tables.size(); ++i)
        {
            SCOPED_TRACE(key + " in mobile" + endings[i] + ".csv, " + effect);
            const std::string name = text(*tables[i], key + "name");
            const std::string description = text(*tables[i], key + "description");
            EXPECT_FALSE(name.empty());
            for (const std::string& word : says->words[i])
                EXPECT_NE(description.find(word), std::string::npos) << description << " lacks \"" << word << "\"";
            // Catches English text copied into another table. An absent translation would pass
            // here, since an empty string differs from the English one too; the checks before this
            // one catch that case.
            if (i > 0)
            {
                EXPECT_NE(name, text(*tables[0], key + "name"));
                EXPECT_NE(description, text(*tables[0], key + "description"));
            }
        }
        ++described;
    }
    // Nine boosters less the one without an effect. The count also keeps the test from passing
    // when the loop had nothing to look at.
    EXPECT_EQ(described, 8);
}

// The two currencies have one name each in every text a player reads: magic beans and gold
// bars, never coins, gems or ingots.
TEST(CurrencyNames, EveryTableNamesTheSoftCurrencyMagicBeansAndNoOtherCurrency)
{
    struct SLanguage
    {
        // The ending is matched against the file name as it stands. The words are matched against
        // lowered text, so they have to be written in small letters here.
        const char* ending;
        const char* bean;
        const char* magicBean;
        std::vector<const char*> foreign;
    };
    // The order matters, since the first matching row wins: "mobile_de.csv" ends with both endings
    // and must meet "_de.csv" first. Every other CSV file falls to the second row, a Russian table
    // included. The space in " gem" keeps words that merely contain those letters, such as
    // "management", from counting.
    const SLanguage languages[] = {
        {"_de.csv", "bohne", "zauberbohne", {"münze", "diamant", "edelstein", "juwel"}},
        {".csv", "bean", "magic bean", {"coin", "diamond", "ingot", "jewel", " gem"}},
    };
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/localization"))
    {
        const std::string name = entry.path().filename().string();
        const SLanguage* language = nullptr;
        for (const SLanguage& candidate : languages)
        {
            const std::string ending = candidate.ending;
            // The size is tested before the subtraction, which would wrap around for a name
            // shorter than the ending.
            if (language == nullptr && name.size() > ending.size() &&
                name.compare(name.size() - ending.size(), ending.size(), ending) == 0)
                language = &candidate;
        }
        if (language == nullptr)
            continue;
        ++tables;
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line))
        {
            // "key","text": only the text is read by the player.
            const size_t split = line.find("\",\"");
            // The three characters skipped are the quote, comma and quote between the columns. The
            // line "a","Bean" leaves Bean" with its closing quote, which does not disturb a
            // substring search. A line without the separator gives an empty text, in which nothing
            // is found.
            std::string text = split == std::string::npos ? std::string() : line.substr(split + 3);
            // The parameter is an unsigned char because tolower is undefined for negative values,
            // which the bytes of an umlaut can be as plain char. In the default C locale those
            // bytes stay unchanged: "Münze" becomes "münze" because only the M is lowered.
            std::transform(text.begin(), text.end(), text.begin(),
                           [](unsigned char c) { return static_cast<char>(std::tolower(c)); });
            // Plurals and compounds are covered as well, since "magic beans" contains "magic bean"
            // and "zauberbohnen" contains "zauberbohne".
            if (text.find(language->bean) != std::string::npos)
            {
                EXPECT_NE(text.find(language->magicBean), std::string::npos) << name << ": " << line;
            }
            for (const char* word : language->foreign)
                EXPECT_EQ(text.find(word), std::string::npos) << name << ": " << line;
        }
    }
    // A lower bound, so that an almost empty folder cannot pass merely because there was no text
    // to object to.
    EXPECT_GE(tables, 20);
}

namespace
{
// The text's Cyrillic capitals in small letters; everything else as it stands.
std::string CyrillicLower(const std::string& text)
{
    std::string lower;
    for (size_t i = 0; i < text.size(); ++i)
    {
        // Works on UTF-8 bytes, where a Russian letter takes two: a lead byte of 0xD0 or 0xD1 and
        // a second byte that selects the letter.
        const unsigned char lead = static_cast<unsigned char>(text[i]);
        // Zero stands in for the byte after the last one. It lies in none of the ranges below, so
        // a lead byte at the very end is copied unchanged.
        const unsigned char next = i + 1 < text.size() ? static_cast<unsigned char>(text[i + 1]) : 0;
        // Small letters are 0x20 code points above the capitals, but the lead byte changes
        // halfway. А to П keep 0xD0: В, D0 92, becomes D0 B2. Р to Я move on to 0xD1: С, D0 A1,
        // becomes D1 81. Ё lies outside both ranges and is mapped by itself, from D0 81 to D1 91.
        if (lead == 0xD0 && next >= 0x90 && next <= 0x9F)
            lower += {static_cast<char>(0xD0), static_cast<char>(next + 0x20)};
        else if (lead == 0xD0 && next >= 0xA0 && next <= 0xAF)
            lower += {static_cast<char>(0xD1), static_cast<char>(next - 0x20)};
        else if (lead == 0xD0 && next == 0x81)
            lower += {static_cast<char>(0xD1), static_cast<char>(0x91)};
        else
        {
            // One byte is copied and the extra step below is skipped, so longer sequences and
            // Latin capitals pass through byte by byte.
            lower += text[i];
            continue;
        }
        // A capital used up two bytes; without this step its second byte would be read again as a
        // character of its own.
        ++i;
    }
    return lower;
}

// True only when something precedes the ending: a word that equals it does not count. The size
// test also guards the subtraction against wrapping around.
bool EndsWith(const std::string& word, const std::string& ending)
{
    return word.size() > ending.size() && word.compare(word.size() - ending.size(), ending.size(), ending) == 0;
}
} // namespace

// The Russian texts speak to the player as the lessons do, informally: no formal "you" (вы, вас,
// ваш ...) and no verb in its formal form (подключитесь, нажмите, играйте).
TEST(RussianTexts, AddressThePlayerInformallyEverywhere)
{
    // Compared with whole words in small letters, which is why each case form is listed and the
    // text goes through CyrillicLower first.
    const std::set<std::string> formal = {"вы",   "вас",    "вам",   "вами",   "ваш",   "ваша",  "ваше",   "ваши",
                                          "вашу", "вашего", "вашей", "вашему", "вашим", "ваших", "вашими", "вашем"};
    int tables = 0;
    for (const auto& entry : std::filesystem::directory_iterator(std::string(GRELL_RES_DIR) + "/localization"))
    {
        const std::string name = entry.path().filename().string();
        if (!EndsWith(name, "_ru.csv"))
            continue;
        ++tables;
        std::ifstream file(entry.path());
        std::string line;
        while (std::getline(file, line))
        {
            const size_t split = line.find("\",\"");
            const std::string text = CyrillicLower(split == std::string::npos ? std::string() : line.substr(split + 3));
            // Words are runs of letters; every byte of a Cyrillic letter is above 127.
            std::string word;
            // Runs one step past the end, where a space is supplied. Without it, a last word with
            // nothing after it would never be checked.
            for (size_t i = 0; i <= text.size(); ++i)
            {
                const unsigned char c = i < text.size() ? static_cast<unsigned char>(text[i]) : ' ';
                // The range test comes first, so isalpha decides on ASCII bytes only and a
                // two-byte letter is never cut apart.
                if (c >= 0x80 || std::isalpha(c) != 0)
                {
                    word += static_cast<char>(c);
                    continue;
                }
                // Reached at every byte that is no letter, so two separators in a row check an
                // empty word. That matches neither the set nor an ending.
                EXPECT_EQ(formal.count(word), 0u) << name << ": " << line;
                // Judged by the ending alone: "играйте" fails on "йте", and any other word of that
                // shape would fail as well, whether it is a verb or not.
                for (const char* ending : {"ите", "йте", "итесь", "йтесь"})
                    EXPECT_FALSE(EndsWith(word, ending)) << name << ": " << line;
                word.clear();
            }
        }
    }
    EXPECT_GE(tables, 3);
}

// Of the four array elements, the bare 17 is no object and adds nothing, and the last one has the
// id of the first. That leaves two boosters.
TEST_F(ShellDescriptionsTest, ALaterBoosterOfAnIdReplacesTheFirstInItsPlace)
{
    LoadBoosters(
        "{\"boosters\": [{\"id\": 4, \"name\": \"a\", \"itemTypeId\": 6100, \"hardCurrencyProductPackageId\": 1},"
        " {\"id\": 2, \"name\": \"b\", \"itemTypeId\": \"6101\", \"hardCurrencyProductPackageId\": 2.5,"
        " \"softCurrencyProductPackageId\": 9, \"effectClassNames\": [\"X\", 3, \"Y\"]},"
        " 17, {\"id\": 4, \"name\": 5, \"itemTypeId\": 6102, \"hardCurrencyProductPackageId\": 3}]}");
    const CHashMap<unsigned int, SP<BoosterDescription>>& all = Boosters().GetDescriptions();
    ASSERT_EQ(all.GetSize(), 2);
    // Entries keep the order in which their keys first came: 4 stays ahead of 2 although its final
    // value was read last.
    EXPECT_EQ(all.GetEntry(0).key, 4u);
    EXPECT_EQ(all.GetEntry(0).value->GetItemTypeId(), 6102u);
    // The later entry replaces the earlier one as a whole. Its name is a number and reads as
    // empty; the "a" of the first entry does not survive.
    EXPECT_STREQ(all.GetEntry(0).value->GetName().Get(), "");
    EXPECT_EQ(all.GetEntry(0).value->GetSoftCurrencyProductPackageId(), 0u);
    const SP<BoosterDescription> second = Boosters().GetDescription(2);
    // Numbers have to be whole and unquoted: the text "6101" and the fraction 2.5 both read as 0,
    // while the 9 beside them is kept.
    EXPECT_EQ(second->GetItemTypeId(), 0u);
    EXPECT_EQ(second->GetHardCurrencyProductPackageId(), 0u);
    EXPECT_EQ(second->GetSoftCurrencyProductPackageId(), 9u);
    // The 3 among the class names is dropped rather than kept as an empty name, so "Y" moves up to
    // index 1.
    ASSERT_EQ(second->GetEffectClassNames().GetSize(), 2);
    EXPECT_STREQ(second->GetEffectClassNames()[1].Get(), "Y");

    // Set up only after the first load, since the count is meant for the second. There "boosters"
    // is an object instead of an array, which logs one error and leaves the two loaded boosters in
    // place.
    LogCapture log;
    LoadBoosters("{\"boosters\": {}}");
    EXPECT_EQ(log.ErrorCount(), 1);
    EXPECT_EQ(Boosters().GetDescriptions().GetSize(), 2);
}

TEST_F(ShellDescriptionsTest, TheShippedCollectionsShareOutThe33Collectibles)
{
    LoadCollectionDescriptionsCommand command(locator);
    command.Execute();
    // An ASSERT because the first two collections are indexed at the end.
    ASSERT_EQ(Collections().GetDescriptions().GetSize(), 2);
    std::set<unsigned int> collectibles;
    // Counts every mention, while the set keeps distinct ids. Both must come to 33, so no
    // collectible is asked for twice, within one collection or across the two.
    int count = 0;
    for (const SP<CollectionDescription>& collection : Collections().GetDescriptions())
    {
        EXPECT_FALSE(collection->GetRewards().GetSize() == 0) << collection->GetId();
        for (unsigned int id : collection->GetRequiredCollectibleIds())
        {
            collectibles.insert(id);
            ++count;
        }
    }
    EXPECT_EQ(count, 33);
    ASSERT_EQ(collectibles.size(), 33u);
    // 33 distinct ids with 6500 as the lowest and 6532 as the highest fill the range without a
    // gap, as 6532 - 6500 + 1 = 33.
    EXPECT_EQ(*collectibles.begin(), 6500u);
    EXPECT_EQ(*collectibles.rbegin(), 6532u);
    EXPECT_EQ(Collections().GetDescriptions()[0]->GetId(), 1u);
    EXPECT_EQ(Collections().GetDescriptions()[1]->GetId(), 2u);
}

TEST_F(ShellDescriptionsTest, CollectionsReadWrongTypesAsZeroAndBrokenTextsAsNothing)
{
    // ReadText takes the model as an argument, so this test fills one of its own and leaves the
    // fixture's alone.
    CollectionDescriptionsModel model;
    const std::string text = "{\"collections\": [{\"id\": \"1\", \"requiredCollectibles\": [6500, \"x\"],"
                             " \"rewards\": [{\"amount\": 2}, 5, {\"itemTypeId\": 6700, \"amount\": 1}]},"
                             " [], {\"id\": 3}]}";
    EXPECT_TRUE(
        LoadCollectionDescriptionsCommand::ReadText(text.c_str(), static_cast<int>(text.size()), "test", model));
    // The empty array between the two objects is skipped, and the reading goes on to the object
    // with id 3.
    ASSERT_EQ(model.GetDescriptions().GetSize(), 2);
    const CollectionDescription& first = *model.GetDescriptions()[0];
    EXPECT_EQ(first.GetId(), 0u);
    // Unlike a booster's effect names, a collectible of the wrong type keeps its place and reads
    // as 0.
    ASSERT_EQ(first.GetRequiredCollectibleIds().GetSize(), 2);
    EXPECT_EQ(first.GetRequiredCollectibleIds()[1], 0u);
    // The bare 5 is dropped, but an object without an item type stays as a reward with type 0 and
    // its amount.
    ASSERT_EQ(first.GetRewards().GetSize(), 2);
    EXPECT_EQ(first.GetRewards()[0].itemTypeId, 0u);
    EXPECT_EQ(first.GetRewards()[0].amount, 2u);
    EXPECT_EQ(first.GetRewards()[1].itemTypeId, 6700u);
    EXPECT_EQ(model.GetDescriptions()[1]->GetId(), 3u);
    EXPECT_EQ(model.GetDescriptions()[1]->GetRewards().GetSize(), 0);

    LogCapture log;
    // 17 is the exact length of the text, which breaks off inside an open array. The read fails,
    // the log names the source passed as the third argument, and the model keeps its two
    // collections.
    EXPECT_FALSE(LoadCollectionDescriptionsCommand::ReadText("{\"collections\": [", 17, "broken.json", model));
    EXPECT_TRUE(log.Contains("broken.json"));
    EXPECT_EQ(model.GetDescriptions().GetSize(), 2);
}
} // namespace
