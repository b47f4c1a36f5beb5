/*
 * Checks the product catalogue and the signed receipts of the local store directly, without
 * running a store. Catalogue tests load the bundled JSON file or a small one written to a
 * temporary folder, and compare the load result, the number of entries and the error log. Receipt
 * tests make a receipt, decode its Base64 text, change one field at a time, and expect a check
 * with the same key to refuse the result.
 */
#include "core/store/CLocalStoreCatalogue.h"
#include "core/store/CLocalStoreReceipt.h"
#include "core/strings/CBase64.h"
#include "coretest/LogCapture.h"
#include "coretest/TempFolder.h"

#include <gtest/gtest.h>

#include <string>

TEST(LocalStoreCatalogue, BundleSellsTheFiveGoldPacks)
{
    CLocalStoreCatalogue catalogue;
    ASSERT_TRUE(catalogue.Load((std::string(GRELL_RES_DIR) + "/store_catalogue.json").c_str()));
    ASSERT_EQ(5, catalogue.GetCount());
    const CLocalStoreCatalogue::SEntry* large = catalogue.Find("com.quorbix.iap.gorvanetovek.gold.large");
    // ASSERT rather than EXPECT, because the next lines dereference the entry.
    ASSERT_NE(nullptr, large);
    EXPECT_STREQ("$19.99", large->priceText.Get());
    EXPECT_FLOAT_EQ(19.99f, large->price);
    for (int i = 0; i < catalogue.GetCount(); ++i)
    {
        EXPECT_NE('\0', catalogue.GetEntry(i).title.Get()[0]);
        EXPECT_STREQ("USD", catalogue.GetEntry(i).currencyCode.Get());
    }
}

TEST(LocalStoreCatalogue, FaultyEntriesAndFilesAreLoggedAndLeftOut)
{
    // One faultless entry. Cases put it next to a faulty one, so a count of 1 shows that only the
    // faulty entry was dropped.
    const std::string good =
        R"({"id": "a", "title": "A", "description": "d", "price": 1, "priceText": "$1.00", "currencyCode": "USD"})";
    struct
    {
        const char* name;
        std::string json;
        // Load's result speaks for the file as a whole: dropping a bad entry still gives true,
        // even when none is left, while a wrong outer structure gives false.
        bool loaded;
        int count;
    } const cases[] = {
        {"good", R"({"products": [)" + good + "]}", true, 1},
        {"price missing",
         R"({"products": [{"id": "b", "title": "B", "description": "d", "priceText": "$1",
            "currencyCode": "USD"}, )" +
             good + "]}",
         true, 1},
        {"price as text", R"({"products": [{"id": "b", "title": "B", "description": "d", "price": "1",
            "priceText": "$1", "currencyCode": "USD"}]})",
         true, 0},
        {"negative price", R"({"products": [{"id": "b", "title": "B", "description": "d", "price": -1,
            "priceText": "$1", "currencyCode": "USD"}]})",
         true, 0},
        {"repeated id", R"({"products": [)" + good + ", " + good + "]}", true, 1},
        {"entry not an object", R"({"products": [7, )" + good + "]}", true, 1},
        {"products not an array", R"({"products": {}})", false, 0},
        {"cut short", R"({"products": [)" + good, false, 0},
        {"array at the top", "[" + good + "]", false, 0},
        {"empty", "", false, 0},
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(c.name);
        TempFolder folder;
        const std::string path = folder.Write("catalogue.json", c.json);
        LogCapture log(CLog::LEVEL_ERROR);
        CLocalStoreCatalogue catalogue;
        EXPECT_EQ(c.loaded, catalogue.Load(path.c_str()));
        EXPECT_EQ(c.count, catalogue.GetCount());
        // Every case but the first must name the file in an error, including those where Load
        // succeeds.
        const bool faulty = std::string(c.name) != "good";
        EXPECT_EQ(faulty, log.Contains("catalogue.json"));
    }
}

TEST(LocalStoreReceipt, SignatureCoversProductTransactionAndNonce)
{
    CString receipt;
    unsigned int length = 0;
    ASSERT_TRUE(CLocalStoreReceipt::Make("gold", "local-1", "key", receipt, length));
    CString product;
    CString transaction;
    ASSERT_TRUE(CLocalStoreReceipt::Check(receipt.Get(), "key", product, transaction));
    EXPECT_STREQ("gold", product.Get());
    EXPECT_STREQ("local-1", transaction.Get());

    std::string record;
    ASSERT_TRUE(CBase64::Decode(receipt.Get(), record));
    // The reported length is that of the decoded record, not of the Base64 text handed out.
    EXPECT_EQ(record.size(), length);
    LogCapture log;
    // The third change puts a 0 in front of the nonce, so the test need not know the value, which
    // differs in each receipt.
    for (const auto& change : {std::make_pair(std::string("\"gold\""), std::string("\"gild\"")),
                               std::make_pair(std::string("\"local-1\""), std::string("\"local-2\"")),
                               std::make_pair(std::string("\"nonce\":\""), std::string("\"nonce\":\"0"))})
    {
        std::string forged = record;
        const size_t at = forged.find(change.first);
        // Stops here if the record no longer spells the field this way; replace would throw on
        // npos.
        ASSERT_NE(std::string::npos, at) << change.first;
        forged.replace(at, change.first.size(), change.second);
        const CString text = CBase64::Encode(forged.data(), static_cast<unsigned int>(forged.size()));
        EXPECT_FALSE(CLocalStoreReceipt::Check(text.Get(), "key", product, transaction)) << change.second;
    }
    for (const char* bad : {"", "not base64!", "e30=", "W10="})
        EXPECT_FALSE(CLocalStoreReceipt::Check(bad, "key", product, transaction)) << bad;

    // Every receipt is new, even for the same product and transaction.
    CString again;
    ASSERT_TRUE(CLocalStoreReceipt::Make("gold", "local-1", "key", again, length));
    EXPECT_STRNE(receipt.Get(), again.Get());
    // Two calls in one expression: even ids made back to back must differ.
    EXPECT_STRNE(CLocalStoreReceipt::MakeTransactionId().Get(), CLocalStoreReceipt::MakeTransactionId().Get());
}
