#pragma once
// A platform-store product and the package it buys, as the store tracker and the store manager
// map them.

#include "vedozorari/product/CProductPackage.h"

namespace Vedozorari
{
struct SProductDefinition
{
    // The platform store's product identifier.
    const char* productId;
    ProductPackageType packageType;
    // Kept but unused.
    int value1;
    int value2;
};
} // namespace Vedozorari
