/*
 * Stands in for the game services while a purchase flow is tested. A test fills the maps and flags
 * first, the code under test then asks through the overridden methods, and the test reads the
 * purchase log afterwards. Nothing is bought: a request adds one line of text and leaves balances,
 * flags and maps as they were, so a test that needs a running purchase sets that flag itself.
 */
#pragma once
// A game-services fake for the purchase tests: prices, delivered amounts and store prices by
// package, and a log of the purchases and unlocks asked for.

#include "gametest/FakeShellModule.h"
#include "vedozorari-common/money/Money.h"

#include <map>
#include <string>
#include <vector>

class BuyingFakeDerarService : public FakeDerarService
{
public:
    void SetPrice(int package, long long cents, const char* currency)
    {
        prices[package] = SP<Vedozorari::Money>(new Vedozorari::Money(cents, currency));
    }
    void SetDelivered(int package, long long cents, const char* currency)
    {
        delivered[package] = SP<Vedozorari::Money>(new Vedozorari::Money(cents, currency));
    }

    // As the services do, a purchase started while another runs is refused.
    void BuyProductPackage(Vedozorari::ProductPackageType package, const char* placement) override
    {
        // Logs "virtual 5201 shop" or, with the flag set, "refused virtual 5201 shop", so a
        // refused request still shows up in the log. The placement is appended as a C string and
        // must not be null.
        purchases.push_back((purchaseRunning ? "refused virtual " : "virtual ") + std::to_string(package) + " " +
                            placement);
    }
    bool IsPurchaseRunning() const override { return purchaseRunning; }
    void BuyStoreProductPackage(Vedozorari::ProductPackageType package, const char* placement) override
    {
        // Unlike a virtual purchase, this one doesn't look at purchaseRunning.
        purchases.push_back("store " + std::to_string(package) + " " + placement);
    }
    void AddPurchasedCollaboration(unsigned int id) override { purchases.push_back("unlock " + std::to_string(id)); }
    SP<Vedozorari::Money> GetMoneyDeliverDataForPackage(Vedozorari::ProductPackageType package) const override
    {
        const auto found = delivered.find(package);
        return found != delivered.end() ? found->second : SP<Vedozorari::Money>();
    }
    const char* GetPriceToUseForStorePackage(Vedozorari::ProductPackageType package) override
    {
        const auto found = storePrices.find(package);
        // The pointer leads into the map's own string, so it holds only until that entry is
        // changed or erased. A package without an entry gives null.
        return found != storePrices.end() ? found->second.c_str() : nullptr;
    }
    bool AreStoreProductsReady() const override { return storeReady; }
    int GetSoftCurrencyBalance() const override { return softCurrency; }
    int GetMaxLives() const override { return maxLives; }
    bool IsFacebookConnected() const override { return facebookConnected; }
    CVector<Vedozorari::ItemType> GetItemTypeIdsInProductPackage(Vedozorari::ProductPackageType package) const override
    {
        CVector<Vedozorari::ItemType> types;
        const auto found = packageItems.find(package);
        if (found != packageItems.end())
            types.PushBack(found->second.first);
        return types;
    }
    int GetAmountOfItemTypeInProductPackage(Vedozorari::ItemType type,
                                            Vedozorari::ProductPackageType package) const override
    {
        const auto found = packageItems.find(package);
        // A package holds a single item type here, so asking for another type gives 0, as an
        // unknown package does.
        return found != packageItems.end() && found->second.first == type ? found->second.second : 0;
    }

    std::map<int, SP<Vedozorari::Money>> delivered;
    std::map<int, std::string> storePrices;
    // package -> (item type, amount)
    std::map<int, std::pair<Vedozorari::ItemType, int>> packageItems;
    std::vector<std::string> purchases;
    bool storeReady = true;
    bool facebookConnected = false;
    bool purchaseRunning = false;
    int softCurrency = 0;
    int maxLives = 5;
};
