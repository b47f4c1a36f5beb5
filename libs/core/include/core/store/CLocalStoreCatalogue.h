#pragma once
// The products the local store sells, with the details a platform store would return for
// them: {"products": [{"id", "title", "description", "price", "priceText", "currencyCode"}]}.
// An entry lacking a member or with a mistyped one is logged and left out; a malformed file is
// logged and holds no products.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"

class CLocalStoreCatalogue
{
public:
    // The bundle's catalogue.
    static const char* const PATH;

    struct SEntry
    {
        CString productId;
        CString title;
        CString description;
        CString priceText;
        CString currencyCode;
        float price = 0.0f;
    };

    // Replaces the entries with those of path; false when the file is missing or malformed.
    bool Load(const char* path);

    // Null when the catalogue does not sell the product.
    const SEntry* Find(const char* productId) const;
    int GetCount() const { return entries.GetSize(); }
    const SEntry& GetEntry(int index) const { return entries[index]; }

private:
    CVector<SEntry> entries;
};
