/*
 * Pins down the bytes of the purchases file and the store state file, and what is read from them
 * when they are damaged. Helpers build numbers and sized texts, so that a case can spell out a
 * file with a single fault. The purchase list is saved and loaded directly first, then read by a
 * CStore from a folder whose main and backup files hold different products, which tells them
 * apart. The state file comes last and stores its text differently, without a terminator.
 */
#include "core/platform/CFileFolders.h"
#include "core/store/CPurchases.h"
#include "core/store/CPurchasesLoader.h"
#include "core/store/CStore.h"
#include "coretest/LogCapture.h"
#include "coretest/ReadAll.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

namespace
{
// Four bytes, lowest first, whatever the byte order of the machine: 258 gives 2, 1, 0, 0. The cast
// to unsigned lets negative sizes be written too, so -4 gives fc ff ff ff.
std::string Int(int value)
{
    std::string bytes;
    for (int shift = 0; shift < 32; shift += 8)
        bytes += static_cast<char>((static_cast<unsigned int>(value) >> shift) & 0xff);
    return bytes;
}

std::string Text(const std::string& text)
{
    // The size counts the terminator: "p" is written as 2, then p and a zero byte, six bytes in
    // all.
    return Int(static_cast<int>(text.size()) + 1) + text + std::string(1, '\0');
}

// A file holding one pair, as the store writes it.
std::string OnePair(const std::string& productId, const std::string& receipt, int version = 1)
{
    // The version is a parameter so that a case can write one the loader refuses.
    return Int(version) + Int(1) + Text(productId) + Text(receipt);
}
} // namespace

TEST(PurchasesFile, OneLetterPairIsTwentyBytes)
{
    TempFolder folder;
    CPurchases purchases;
    purchases.AddPurchase("p", "r");
    ASSERT_TRUE(CPurchasesLoader::SavePurchases(purchases, (folder.Path() + "purchases.dat").c_str()));
    // Version and count take four bytes each and the two texts six each, which makes 20. The
    // length is passed because the literal contains zero bytes and would otherwise end at the
    // first.
    const std::string expected("\x01\0\0\0\x01\0\0\0\x02\0\0\0p\0\x02\0\0\0r\0", 20);
    EXPECT_EQ(expected, ReadAll(folder.Path() + "purchases.dat"));
    // Only the owner may read or write the saved receipts.
    EXPECT_EQ(0600, static_cast<int>(std::filesystem::status(folder.Path() + "purchases.dat").permissions() &
                                     std::filesystem::perms::all));
}

TEST(PurchasesFile, SavedPairsReadBackInOrder)
{
    TempFolder folder;
    const std::string path = folder.Path() + "purchases.dat";
    CPurchases saved;
    saved.AddPurchase("gold.small", "UkVDRUlQVA==");
    // An empty receipt is a valid text, stored as size 1 and a lone terminator, and must not be
    // lost or end the reading.
    saved.AddPurchase("gold.large", "");
    // The same product with another receipt is a separate purchase, so three pairs come back.
    saved.AddPurchase("gold.small", "b3RoZXI=");
    ASSERT_TRUE(CPurchasesLoader::SavePurchases(saved, path.c_str()));
    CPurchases loaded;
    ASSERT_TRUE(CPurchasesLoader::LoadPurchases(loaded, path.c_str()));
    ASSERT_EQ(3, loaded.GetCount());
    for (int i = 0; i < 3; ++i)
    {
        EXPECT_STREQ(saved.GetPurchase(i).GetProductId(), loaded.GetPurchase(i).GetProductId());
        EXPECT_STREQ(saved.GetPurchase(i).GetReceipt(), loaded.GetPurchase(i).GetReceipt());
    }
}

TEST(PurchasesFile, SamePairIsKeptOnceAndNullsAreIgnored)
{
    CPurchases purchases;
    purchases.AddPurchase("a", "r");
    purchases.AddPurchase("a", "r");
    // A receipt shared with another product still makes a new pair, so the count is 2: a with r
    // and b with r.
    purchases.AddPurchase("b", "r");
    purchases.AddPurchase(nullptr, "r");
    purchases.AddPurchase("a", nullptr);
    EXPECT_EQ(2, purchases.GetCount());
    EXPECT_TRUE(purchases.ContainsReceipt("r"));
    EXPECT_FALSE(purchases.ContainsReceipt("s"));
}

// Which file the store's saved list comes from, for each state of the two files.
TEST(PurchasesFile, StoreFallsBackToTheBackup)
{
    // The product id differs between the two files, so the loaded list shows which one it came
    // from.
    const std::string good = OnePair("main", "main-receipt");
    const std::string backup = OnePair("backup", "backup-receipt");
    struct
    {
        const char* name;
        bool writeMain;
        std::string main;
        bool writeBackup;
        const char* expectedProduct; // null: the list is empty
        // Expected only for a malformed main file. An empty one is treated like a missing one: the
        // backup is used, but the file stays and nothing is logged.
        bool mainDeleted;
    } const cases[] = {
        {"main read", true, good, true, "main", false},
        {"main missing", false, "", true, "backup", false},
        {"main empty", true, "", true, "backup", false},
        {"version 2", true, OnePair("main", "x", 2), true, "backup", true},
        {"size past the end", true, Int(1) + Int(1) + Int(50) + "main", true, "backup", true},
        {"text without terminator", true, Int(1) + Int(1) + Int(2) + "ma" + Text("r"), true, "backup", true},
        {"count beyond the records", true, Int(1) + Int(2) + Text("main") + Text("r"), true, "backup", true},
        {"negative size", true, Int(1) + Int(1) + Int(-4) + Text("r"), true, "backup", true},
        {"both missing", false, "", false, nullptr, false},
        {"main bad, no backup", true, OnePair("main", "x", 2), false, nullptr, true},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        if (c.writeMain)
            folder.Write("purchases.dat", c.main);
        if (c.writeBackup)
            folder.Write("purchases.bak", backup);
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        LogCapture log(CLog::LEVEL_ERROR);
        // The saved list is read in the constructor, so no Update is needed, and neither listeners
        // nor products play a part.
        CStore store(folder.Path().c_str(), CVector<IStoreCallback*>(), CVector<SProductDefinition>(), PLATFORM_IOS, "",
                     SUB_PLATFORM_DEFAULT);
        if (c.expectedProduct == nullptr)
        {
            EXPECT_EQ(0, store.GetPurchases().GetCount());
        }
        else
        {
            ASSERT_EQ(1, store.GetPurchases().GetCount());
            EXPECT_STREQ(c.expectedProduct, store.GetPurchases().GetPurchase(0).GetProductId());
        }
        // A main file that was never written is absent too, so writeMain is needed to tell a
        // deletion from that.
        EXPECT_EQ(c.mainDeleted, c.writeMain && !std::filesystem::exists(folder.Path() + "purchases.dat"));
        // Missing files are no fault: only a malformed one is logged.
        EXPECT_EQ(c.mainDeleted ? 1 : 0, log.ErrorCount());
        EXPECT_EQ(c.mainDeleted, log.Contains("purchases.dat is malformed"));
        CFileFolders::SetBundleDirectory(nullptr);
    }
}

TEST(StoreStateFile, OneLetterProductIsNineBytes)
{
    TempFolder folder;
    CStore::CSavedStoreState state(folder.Path().c_str());
    state.Set(1, "p");
    state.Save();
    // Four bytes of state, four of length and the one letter. The length here does not count a
    // terminator, unlike the texts of the purchases file.
    EXPECT_EQ(std::string("\x01\0\0\0\x01\0\0\0p", 9), ReadAll(folder.Path() + "storestate.dat"));
    state.Set(0, "");
    state.Save();
    // The shorter second save must replace the whole file; a leftover p would make it nine bytes.
    EXPECT_EQ(std::string(8, '\0'), ReadAll(folder.Path() + "storestate.dat"));
}

TEST(StoreStateFile, ReadsStateAndIdOrKeepsTheDefaults)
{
    struct
    {
        const char* name;
        std::string bytes;
        // A length of zero or below means no id, and the state is kept. If the length is missing
        // or promises more than the file holds, such as 5 with only "gold" behind it, the state
        // already read is dropped as well and both defaults remain.
        int state;
        const char* productId;
    } const cases[] = {
        {"state and id", Int(1) + Int(4) + "gold", 1, "gold"},
        {"no id", Int(1) + Int(0), 1, ""},
        {"negative length", Int(1) + Int(-3), 1, ""},
        {"id cut short", Int(1) + Int(5) + "gold", 0, ""},
        {"length missing", Int(1) + "ab", 0, ""},
        {"state cut short", "ab", 0, ""},
        {"empty", "", 0, ""},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        folder.Write("storestate.dat", c.bytes);
        LogCapture log(CLog::LEVEL_ERROR);
        // The constructor reads the file, so the getters can be checked straight away.
        CStore::CSavedStoreState state(folder.Path().c_str());
        EXPECT_EQ(c.state, state.GetState());
        EXPECT_STREQ(c.productId, state.GetProductId());
    }
}
