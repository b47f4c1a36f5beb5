#pragma once
// A package the game sells: its prices in both currencies (in hundredths) and the items it
// delivers, in order.

#include "core/containers/CVector.h"
#include "vedozorari-common/items/ProductPackageType.h"
#include "vedozorari/product/CProduct.h"

namespace Vedozorari
{
class CProductPackage
{
public:
    // Type 1, every price 0.
    CProductPackage();
    CProductPackage(ProductPackageType type, long long hardPrice, long long softPrice, long long listHardPrice,
                    long long listSoftPrice);

    void AddProduct(const CProduct& product) { products.PushBack(product); }

    ProductPackageType GetType() const { return type; }
    long long GetHardCurrencyPrice() const { return hardPrice; }
    long long GetSoftCurrencyPrice() const { return softPrice; }
    long long GetListHardCurrencyPrice() const { return listHardPrice; }
    long long GetListSoftCurrencyPrice() const { return listSoftPrice; }
    const CVector<CProduct>& GetProducts() const { return products; }

private:
    ProductPackageType type;
    long long hardPrice;
    long long softPrice;
    long long listHardPrice;
    long long listSoftPrice;
    CVector<CProduct> products;
};
} // namespace Vedozorari
