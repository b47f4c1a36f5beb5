#pragma once
// The five real-money packages (gold bars) and how store products map to package types, plus
// the store's public key.

#include "core/store/SProductDefinition.h"
#include "vedozorari/product/SProductDefinition.h"

class GrellStoreConstants
{
public:
    static const int PRODUCT_COUNT = 5;
    static const Vedozorari::SProductDefinition vedozorariProductDefinitions[PRODUCT_COUNT];
    static const SProductDefinition productDefinitions[PRODUCT_COUNT];
    // Default of the store's RSA public key, one line of Base64 (392 characters); the
    // configuration may name another.
    static const char* const GooglePlayBase64PublicKey;

    // The package a store product buys; false when the product is not one of ours.
    static bool GetPackageType(const char* productId, Vedozorari::ProductPackageType& type);
    // Null when the package is not sold in the store.
    static const char* GetProductId(Vedozorari::ProductPackageType type);
};
