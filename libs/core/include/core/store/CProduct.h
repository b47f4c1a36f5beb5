#pragma once
// A store product: the game's definition plus the details the store returned for it. Only a
// verified product (one whose details arrived) can be bought.

#include "core/strings/CString.h"

class CProduct
{
public:
    CProduct(const char* productId, bool consumable);

    // Stores the store's details and marks the product verified; nothing clears that again.
    void Verify(const char* title, const char* description, const char* priceText, float price,
                const char* currencyCode);

    const char* GetProductId() const { return productId.Get(); }
    const char* GetTitle() const { return title.Get(); }
    const char* GetDescription() const { return description.Get(); }
    // The price formatted in the product's own currency, ready to show.
    const char* GetPriceText() const { return priceText.Get(); }
    const char* GetCurrencyCode() const { return currencyCode.Get(); }
    // In units of the currency.
    float GetPrice() const { return price; }
    bool IsConsumable() const { return consumable; }
    bool IsVerified() const { return verified; }

private:
    CString productId;
    CString title;
    CString description;
    CString priceText;
    CString currencyCode;
    float price;
    bool consumable;
    bool verified;
};
