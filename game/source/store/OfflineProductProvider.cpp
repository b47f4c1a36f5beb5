#include "store/OfflineProductProvider.h"

namespace
{
struct SOfflineRow
{
    Vedozorari::ProductPackageType packageType;
    Vedozorari::ItemType itemType;
    // Hundredths of the soft currency.
    long long softPrice;
};

// The two pre-game and shovel boosters, then the boss power-ups: package 5301 + i delivers
// item 6401 + i.
const SOfflineRow FIXED_ROWS[] = {
    {5024, 6104, 50000},  {5069, 6169, 25000},  {5301, 6401, 50000},  {5302, 6402, 100000}, {5303, 6403, 75000},
    {5304, 6404, 150000}, {5305, 6405, 125000}, {5306, 6406, 250000}, {5307, 6407, 150000}, {5308, 6408, 300000}};
// From package 5309 on, low and high power-ups alternate at the same two prices.
const Vedozorari::ProductPackageType LAST_BOSS_PACKAGE = 5338;
const long long LOW_PRICE = 175000;
const long long HIGH_PRICE = 350000;
} // namespace

OfflineProductProvider::OfflineProductProvider()
{
    for (const SOfflineRow& row : FIXED_ROWS)
    {
        Vedozorari::CProductPackage package(row.packageType, 0, row.softPrice, 0, row.softPrice);
        package.AddProduct(Vedozorari::CProduct(row.itemType));
        packages.PushBack(package);
    }
    for (Vedozorari::ProductPackageType type = 5309; type <= LAST_BOSS_PACKAGE; ++type)
    {
        const long long price = (type - 5309) % 2 == 0 ? LOW_PRICE : HIGH_PRICE;
        Vedozorari::CProductPackage package(type, 0, price, 0, price);
        package.AddProduct(Vedozorari::CProduct(type - 5301 + 6401));
        packages.PushBack(package);
    }
}
