// What the game sells against the loopback backend's catalogue, each read as the game reads it:
// every booster of the bundle is sold through packages that deliver that booster, in the
// currency of the package's role; every booster a level's dialog offers has a gold package;
// every lock package the game asks for delivers a lock for gold bars; every magic-bean pack the
// beans shop lists is sold for gold bars and credits what the shop shows; and the built-in
// catalogue agrees with the backend's wherever both list a package.
#include "core/platform/CFileFolders.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"
#include "jsonrpctest/TestBackend.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/view/LevelInfoDialogViewMediator.h"
#include "shell/controller/LoadBoosterDescriptionsCommand.h"
#include "shell/model/BoosterDescriptionsModel.h"
#include "shell/service/DerarService.h"
#include "store/GrellItemCategories.h"
#include "store/GrellProductPackageCategories.h"
#include "store/OfflineProductProvider.h"
#include "wexmoorcommon/flash/EventDispatcher.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

namespace
{
// Prices are in hundredths of a currency unit, which is why the purchase test divides them by 100
// for a balance. Repeated items are kept, so a package that delivers two of a kind has two
// entries.
struct SPackage
{
    long long hard = 0;
    long long soft = 0;
    std::vector<long long> items;
};

// The backend's answer to the game's catalogue call, by package.
std::map<long long, SPackage> BackendCatalogue(int port)
{
    // A failed exchange, an answer that does not parse, or one without exactly one reply holding a
    // result array leaves this map empty, and SetUp stops on an empty catalogue.
    std::map<long long, SPackage> catalogue;
    bool ok = false;
    const std::string answer = TestBackend::Exchange(
        port, "POST", "/rpc",
        "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppProductApi.getAllProductPackages\",\"params\":[]}]", ok);
    Json::CJsonParser parser;
    if (!ok ||
        !Json::CJsonReader::Read(parser, reinterpret_cast<const unsigned char*>(answer.data()),
                                 static_cast<int>(answer.size())) ||
        parser.GetRoot() == nullptr || parser.GetRoot()->GetArray() == nullptr ||
        parser.GetRoot()->GetArray()->GetSize() != 1)
        return catalogue;
    const Json::CJsonNode* result = (*parser.GetRoot()->GetArray())[0]->GetObjectValue("result");
    if (result == nullptr || result->GetArray() == nullptr)
        return catalogue;
    for (const Json::CJsonNode* package : *result->GetArray())
    {
        // The entry is created on first use. Were a package listed twice, the later prices would
        // replace the earlier ones while the items added up, and the check for a single item would
        // then fail.
        SPackage& sold = catalogue[package->GetObjectValue("productPackageTypeId")->GetInteger()];
        sold.hard = package->GetObjectValue("hardCurrencyPrice")->GetInteger();
        sold.soft = package->GetObjectValue("softCurrencyPrice")->GetInteger();
        for (const Json::CJsonNode* product : *package->GetObjectValue("displayProducts")->GetArray())
            sold.items.push_back(product->GetObjectValue("itemTypeId")->GetInteger());
    }
    return catalogue;
}

class ShippedCatalogue : public ::testing::Test
{
protected:
    // The order matters. The bundle directory has to be set before the booster descriptions are
    // loaded from it, and the model has to be registered before the command that fills it runs.
    // The model resolved afterwards is that same single instance, so its descriptions are already
    // there.
    void SetUp() override
    {
        CFileFolders::SetBundleDirectory(GRELL_RES_DIR);
        ASSERT_NE(backend.Port(), 0);
        catalogue = BackendCatalogue(backend.Port());
        ASSERT_FALSE(catalogue.empty());
        locator.RegisterUnmanagedSingleton<Flash::IEventDispatcher, Flash::EventDispatcher>(&dispatcher);
        locator.RegisterSingleton<BoosterDescriptionsModel, BoosterDescriptionsModel>();
        const Json::CJsonNode* root = LoadBoosterDescriptionsCommand::LoadJson(parser);
        ASSERT_NE(root, nullptr);
        LoadBoosterDescriptionsCommand(locator, *root).Execute();
        boosters = locator.Resolve<BoosterDescriptionsModel>();
        ASSERT_GT(boosters->GetDescriptions().GetSize(), 0);
    }
    // The bundle directory is a static setting that outlives the fixture, so it is cleared here
    // for the tests that follow. The locator is reset first, after which boosters must not be
    // used.
    void TearDown() override
    {
        locator.Reset();
        CFileFolders::SetBundleDirectory(nullptr);
    }

    // The package, sold for gold bars (or magic beans) alone, delivers just the item.
    void ExpectSells(long long package, long long item, bool forGold, const std::string& what)
    {
        SCOPED_TRACE(what + ", package " + std::to_string(package));
        // A package the backend lacks ends this check alone, and the caller goes on with its next
        // booster.
        const auto sold = catalogue.find(package);
        ASSERT_NE(sold, catalogue.end()) << "the backend does not sell it";
        EXPECT_EQ(sold->second.items, std::vector<long long>{item});
        // Exactly one of the two prices may be set: with forGold the hard price must be above zero
        // and the soft price zero, otherwise the other way round.
        EXPECT_GT(forGold ? sold->second.hard : sold->second.soft, 0);
        EXPECT_EQ(forGold ? sold->second.soft : sold->second.hard, 0);
    }

    TestBackend backend{120};
    std::map<long long, SPackage> catalogue;
    Flash::EventDispatcher dispatcher;
    Robotlegs::ServiceLocator locator;
    Json::CJsonParser parser;
    BoosterDescriptionsModel* boosters = nullptr;
};
} // namespace

TEST_F(ShippedCatalogue, EveryBoosterPackageDeliversItsBoosterInItsCurrency)
{
    // Counts the checks made. Without it, descriptions that had all lost their package ids would
    // pass with nothing compared.
    int packages = 0;
    for (const auto& entry : boosters->GetDescriptions().GetEntries())
    {
        const SP<BoosterDescription>& booster = entry.value;
        // A std::string must not be built from a null pointer, so a booster without a name gets an
        // empty one in the trace.
        const std::string name = booster->GetName().Get() != nullptr ? booster->GetName().Get() : "";
        // An id of 0 means that the booster has no package in this currency, which is allowed
        // here; a booster may have one, both or neither.
        if (booster->GetHardCurrencyProductPackageId() != 0)
        {
            ExpectSells(booster->GetHardCurrencyProductPackageId(), booster->GetItemTypeId(), true, name);
            ++packages;
        }
        if (booster->GetSoftCurrencyProductPackageId() != 0)
        {
            ExpectSells(booster->GetSoftCurrencyProductPackageId(), booster->GetItemTypeId(), false, name);
            ++packages;
        }
    }
    EXPECT_GT(packages, 0);
}

TEST_F(ShippedCatalogue, EveryBoosterALevelsDialogOffersHasAGoldPackage)
{
    for (unsigned int id : LevelInfoDialogViewMediator::OFFERED_BOOSTERS)
    {
        SCOPED_TRACE("booster " + std::to_string(id));
        const SP<BoosterDescription> booster = boosters->GetDescription(id);
        ASSERT_TRUE(booster);
        // Stricter than the test over all boosters: for one that a level's dialog offers, a
        // missing gold package is a failure and not a reason to skip it.
        ASSERT_NE(booster->GetHardCurrencyProductPackageId(), 0u);
        ExpectSells(booster->GetHardCurrencyProductPackageId(), booster->GetItemTypeId(), true,
                    booster->GetName().Get());
    }
}

TEST_F(ShippedCatalogue, LockPackagesDeliverLocksAndTheBuiltInCatalogueAgreesWithTheBackend)
{
    for (Vedozorari::ProductPackageType package : DerarService::COLLABORATION_PRODUCT_PACKAGE_IDS)
    {
        SCOPED_TRACE("lock package " + std::to_string(package));
        const auto sold = catalogue.find(package);
        ASSERT_NE(sold, catalogue.end());
        ASSERT_EQ(sold->second.items.size(), 1u);
        EXPECT_TRUE(GrellItemCategories::IsCollaborationType(static_cast<Vedozorari::ItemType>(sold->second.items[0])));
        EXPECT_GT(sold->second.hard, 0);
    }
    // The catalogues need not list the same packages, so one the backend lacks is passed over.
    // Where both have it, the items must match in number and order, and the soft price must be
    // equal. The counter makes sure that at least one package was really compared.
    const OfflineProductProvider builtIn;
    int shared = 0;
    for (const Vedozorari::CProductPackage& package : builtIn.GetProductPackages())
    {
        const auto sold = catalogue.find(package.GetType());
        if (sold == catalogue.end())
            continue;
        SCOPED_TRACE("package " + std::to_string(package.GetType()));
        ++shared;
        std::vector<long long> items;
        for (const Vedozorari::CProduct& product : package.GetProducts())
            items.push_back(product.GetItemType());
        EXPECT_EQ(items, sold->second.items);
        EXPECT_EQ(package.GetSoftCurrencyPrice(), sold->second.soft);
    }
    EXPECT_GT(shared, 0);
}

TEST_F(ShippedCatalogue, EveryBeanPackIsSoldForGoldAndCreditsTheBeansTheShopShows)
{
    const GrellProductPackageCategories categories;
    ASSERT_GT(categories.GetNumSoftCurrencyPackageIds(), 0);
    // The backend sells only to a signed-in player.
    bool ok = false;
    const std::string account = TestBackend::Exchange(
        backend.Port(), "POST", "/rpc",
        "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppVorndomApi.connect\",\"params\":[0,\"a@b.c\",\"pw\"]}]", ok);
    // The answer is searched as text, so the blank after each colon is part of the pattern and has
    // to match the way the backend writes its JSON. The offsets used below, 15 and 14, are the
    // lengths of these two patterns.
    const size_t keyAt = account.find("\"sessionKey\": \"");
    const size_t userAt = account.find("\"coreUserId\": ");
    ASSERT_TRUE(ok && keyAt != std::string::npos && userAt != std::string::npos) << account;
    const std::string key = account.substr(keyAt + 15, account.find('"', keyAt + 15) - keyAt - 15);
    // std::stoll stops at the first character that is not a digit, so a slice of 20 characters may
    // run past the id. Turning the number back into text leaves the bare id.
    const std::string user = std::to_string(std::stoll(account.substr(userAt + 14, 20)));
    for (int i = 0; i < categories.GetNumSoftCurrencyPackageIds(); ++i)
    {
        const Vedozorari::ProductPackageType package = GrellProductPackageCategories::mSoftCurrencyProductTypes[i];
        SCOPED_TRACE("bean pack " + std::to_string(package));
        const auto sold = catalogue.find(package);
        ASSERT_NE(sold, catalogue.end()) << "the backend does not sell it";
        // A currency item: the game delivers nothing itself and takes the beans from the balance.
        ASSERT_EQ(sold->second.items.size(), 1u);
        EXPECT_TRUE(GrellItemCategories::IsCurrencyType(static_cast<Vedozorari::ItemType>(sold->second.items[0])));
        ASSERT_GT(sold->second.hard, 0);
        EXPECT_EQ(sold->second.soft, 0);
        // What the shop shows is the measure for the balance checked at the end of the round; a
        // package that delivers no money would give nothing here.
        const SP<Vedozorari::Money> shown = DerarService::GetMoneyDeliveredByPackage(package);
        ASSERT_TRUE(shown);
        EXPECT_STREQ(shown->GetCurrency(), "VSC");

        // Bought with just its price in gold bars, by a player without beans.
        TestBackend::Exchange(
            backend.Port(), "POST", "/_control/balance",
            "{\"user\":" + user + ",\"soft\":0,\"hard\":" + std::to_string(sold->second.hard / 100) + "}", ok);
        ASSERT_TRUE(ok);
        const std::string answer = TestBackend::Exchange(
            backend.Port(), "POST", "/rpc?_session=" + key,
            "[{\"jsonrpc\":\"2.0\",\"id\":1,\"method\":\"AppProductApi.purchaseFromVorn\",\"params\":[" +
                std::to_string(package) + ",\"VHC\",\"shop\",0,\"install\"]}]",
            ok);
        ASSERT_TRUE(ok);
        EXPECT_NE(answer.find("\"status\": \"ok\""), std::string::npos) << answer;
        // The balance was set afresh for this pack, so nothing is carried over from the one
        // before. A price of 1000 hundredths, for example, is granted as 10 gold bars; after the
        // purchase hard must be 0 and soft exactly the amount shown, which proves both the charge
        // and the credit.
        const std::string store = TestBackend::Exchange(backend.Port(), "GET", "/_control/store", "", ok);
        EXPECT_NE(
            store.find("\"" + user + "\": {\"soft\": " + std::to_string(shown->GetCents() / 100) + ", \"hard\": 0}"),
            std::string::npos)
            << store;
    }
}
