#pragma once
// The built-in catalogue of the 40 packages sold for the soft currency, which the product
// manager falls back on without the backend's list.

#include "core/containers/CVector.h"
#include "vedozorari/product/CProductPackage.h"

class OfflineProductProvider
{
public:
    OfflineProductProvider();

    const CVector<Vedozorari::CProductPackage>& GetProductPackages() const { return packages; }

private:
    CVector<Vedozorari::CProductPackage> packages;
};
