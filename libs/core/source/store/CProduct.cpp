/*
 * Holds what is known of one product. It starts unverified, with empty texts and a price of 0, and
 * Verify fills in the store's details, with null texts kept as empty ones, before it sets the
 * verified flag.
 */
#include "core/store/CProduct.h"

CProduct::CProduct(const char* productId, bool consumable)
    : productId(productId)
    , title("")
    , description("")
    , priceText("")
    , currencyCode("")
    , price(0.0f)
    , consumable(consumable)
    , verified(false)
{
}

void CProduct::Verify(const char* title, const char* description, const char* priceText, float price,
                      const char* currencyCode)
{
    this->title.Set(title != nullptr ? title : "");
    this->description.Set(description != nullptr ? description : "");
    this->priceText.Set(priceText != nullptr ? priceText : "");
    this->currencyCode.Set(currencyCode != nullptr ? currencyCode : "");
    this->price = price;
    verified = true;
}
