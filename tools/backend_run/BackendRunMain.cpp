// A headless run of the game services: the backend manager and the service facade without a
// window, against the loopback backend. Frames run until the connect, the synchronisation, a
// booster bought with soft currency and a gold purchase from the local store have each been
// announced. Every service event is printed on a line; the run fails when one is missing.
#include "core/base/CLog.h"
#include "derar/booster/CBoosterManager.h"
#include "gametest/ServiceRig.h"
#include "shell/service/ManagerInitializationService.h"
#include "store/StoreManager.h"

#include <cstdio>
#include <string>
#include <vector>

namespace
{
const Vedozorari::ProductPackageType SOFT_BOOSTER_PACKAGE = 5024;
const Vedozorari::ItemType SOFT_BOOSTER = 6104;
const Vedozorari::ProductPackageType GOLD_PACKAGE = 5125;

long long BoosterAmount(const ServiceRig& rig, Vedozorari::ItemType type)
{
    for (const Derar::AppBoosterDto& booster : rig.service->GetBoosters())
    {
        if (booster.GetTypeId() == type)
            return booster.GetAmount();
    }
    return 0;
}

class Run
{
public:
    explicit Run(ServiceRig& rig) : rig(rig) {}

    // Frames until the line is heard; false, reported, when it is not within the time.
    bool Expect(const std::string& line, int wallMs = 20000)
    {
        const bool heard = rig.FramesUntil([&] { return rig.Heard(line); }, wallMs);
        Print();
        if (!heard)
        {
            std::printf("MISSING %s\n", line.c_str());
            ++missing;
        }
        return heard;
    }

    void Print()
    {
        for (; printed < rig.lines.size(); ++printed)
            std::printf("%s\n", rig.lines[printed].c_str());
        std::fflush(stdout);
    }

    ServiceRig& rig;
    size_t printed = 0;
    int missing = 0;
};
} // namespace

int main(int, char**)
{
    CLog::SetLevel(CLog::LEVEL_WARNING);
    ServiceRig rig(GRELL_RES_DIR);
    if (!rig.backend || rig.backend->Port() == 0)
    {
        std::printf("FAILED the loopback backend did not start\n");
        return 1;
    }
    Run run(rig);
    rig.service->Initialise();
    rig.service->AddPostInitEventListeners();

    // The connect and the synchronisation that follows it.
    run.Expect("INITIALISATION_COMPLETE");
    for (const char* line :
         {"LIVES_UPDATED", "LEVELS_UPDATED", "COLLABORATION_UPDATED 0", "COLLECTIBLES_UPDATED", "CURRENCIES_UPDATED",
          "FRIEND_PROGRESSION_UPDATED", "TOPLISTS_UPDATED", "CORE_USER_ID_REFRESH", "MESSAGES_SYNCHRONISATION_COMPLETE",
          "MESSAGES_UPDATED", "BALANCE_SYNCHRONISATION_COMPLETE", "COLLECTION_STATUS_CHANGED"})
        run.Expect(line);

    // A booster bought with soft currency, delivered locally.
    const long long before = BoosterAmount(rig, SOFT_BOOSTER);
    rig.service->BuyProductPackage(SOFT_BOOSTER_PACKAGE, "backend_run");
    run.Expect("PRODUCT_PACKAGE_BUY_STARTED " + std::to_string(SOFT_BOOSTER_PACKAGE));
    run.Expect("PRODUCT_PACKAGE_BUY_COMPLETE " + std::to_string(SOFT_BOOSTER_PACKAGE));
    if (BoosterAmount(rig, SOFT_BOOSTER) != before + 1)
    {
        std::printf("MISSING booster %d delivered (%lld, was %lld)\n", SOFT_BOOSTER, BoosterAmount(rig, SOFT_BOOSTER),
                    before);
        ++run.missing;
    }

    // Gold from the local store, validated by the backend and cleared from the pending receipts.
    rig.FramesUntil([&] { return rig.service->AreStoreProductsReady(); });
    rig.lines.push_back(rig.service->AreStoreProductsReady() ? "STORE_PRODUCTS_READY" : "STORE_PRODUCTS_NOT_READY");
    // The store's float price is shown rounded to cents: 4.99 is 499, not 498.
    const SP<Vedozorari::Money> price = rig.service->GetPriceToUseForPackage(GOLD_PACKAGE);
    const std::string priceLine =
        price ? "PRICE " + std::to_string(price->GetCents()) + " " + price->GetCurrency() : std::string("NO PRICE");
    rig.lines.push_back(priceLine);
    if (priceLine != "PRICE 499 USD")
    {
        std::printf("MISSING PRICE 499 USD\n");
        ++run.missing;
    }
    rig.service->BuyStoreProductPackage(GOLD_PACKAGE, "backend_run");
    run.Expect("PRODUCT_PACKAGE_BUY_COMPLETE " + std::to_string(GOLD_PACKAGE));
    if (rig.service->GetManagers()->GetStoreManager().GetPendingPurchaseCount() != 0)
    {
        std::printf("MISSING pending receipt cleared\n");
        ++run.missing;
    }
    run.Print();
    std::printf("%s: %d missing\n", run.missing == 0 ? "PASSED" : "FAILED", run.missing);
    return run.missing == 0 ? 0 : 1;
}
