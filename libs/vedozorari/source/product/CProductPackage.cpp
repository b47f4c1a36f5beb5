/*
 * Holds a store package's type and four prices as given; the default form delegates to the full
 * one with type 1 and zero prices.
 */
#include "vedozorari/product/CProductPackage.h"

namespace Vedozorari
{
CProductPackage::CProductPackage() : CProductPackage(1, 0, 0, 0, 0) {}

CProductPackage::CProductPackage(ProductPackageType type, long long hardPrice, long long softPrice,
                                 long long listHardPrice, long long listSoftPrice)
    : type(type)
    , hardPrice(hardPrice)
    , softPrice(softPrice)
    , listHardPrice(listHardPrice)
    , listSoftPrice(listSoftPrice)
    , products(4)
{
}
} // namespace Vedozorari
