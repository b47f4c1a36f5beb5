/*
 * Loads the products of the local store from a JSON file into a list that can be searched by id. A
 * file that cannot be read or has no "products" array fails the load and leaves the list empty. A
 * faulty product is logged and left out while the others are kept, so success does not promise
 * that any product was found.
 */
#include "core/store/CLocalStoreCatalogue.h"

#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "json/CJsonNode.h"
#include "json/CJsonParser.h"
#include "json/CJsonReader.h"

#include <cstring>

const char* const CLocalStoreCatalogue::PATH = "res/store_catalogue.json";

namespace
{
const char* Text(const Json::CJsonNode& object, const char* name)
{
    const Json::CJsonNode* node = object.GetObjectValue(name);
    if (node == nullptr || node->GetType() != Json::CJsonNode::JSON_STRING)
        return nullptr;
    return node->GetString();
}

// Accepts 0 up to but not including 1e9, and a NaN fails both comparisons. The test is made after
// conversion to float, so 999999999 is rounded up to 1e9 and refused. The output may already be
// written when this returns false.
bool Number(const Json::CJsonNode& object, const char* name, float& value)
{
    const Json::CJsonNode* node = object.GetObjectValue(name);
    if (node == nullptr)
        return false;
    if (node->GetType() == Json::CJsonNode::JSON_DOUBLE)
        value = static_cast<float>(node->GetDouble());
    else if (node->GetType() == Json::CJsonNode::JSON_INTEGER)
        value = static_cast<float>(node->GetInteger());
    else
        return false;
    return value >= 0.0f && value < 1.0e9f;
}
} // namespace

bool CLocalStoreCatalogue::Load(const char* path)
{
    // Cleared before anything can fail, so no products of an earlier load survive a failed one.
    entries.Clear();
    CFileData file(path);
    if (file.GetSize() == 0)
    {
        CLog::Error("Store: catalogue %s is missing or empty; no products", path);
        return false;
    }
    Json::CJsonParser parser;
    const Json::CJsonNode* products = nullptr;
    if (Json::CJsonReader::Read(parser, file.GetData(), static_cast<int>(file.GetSize())) && parser.IsValid() &&
        parser.GetRoot() != nullptr && parser.GetRoot()->GetType() == Json::CJsonNode::JSON_OBJECT)
        products = parser.GetRoot()->GetObjectValue("products");
    if (products == nullptr || products->GetType() != Json::CJsonNode::JSON_ARRAY)
    {
        CLog::Error("Store: catalogue %s is malformed; no products", path);
        return false;
    }
    const CVector<Json::CJsonNode*>& array = *products->GetArray();
    for (int i = 0; i < array.GetSize(); ++i)
    {
        const Json::CJsonNode& node = *array[i];
        SEntry entry;
        // The other fields are read only if id was found, which also keeps Text from being used on
        // an element that is not an object.
        const char* id = node.GetType() == Json::CJsonNode::JSON_OBJECT ? Text(node, "id") : nullptr;
        const char* title = id != nullptr ? Text(node, "title") : nullptr;
        const char* description = id != nullptr ? Text(node, "description") : nullptr;
        const char* priceText = id != nullptr ? Text(node, "priceText") : nullptr;
        const char* currencyCode = id != nullptr ? Text(node, "currencyCode") : nullptr;
        // Find comes last, when id is known to be present. It searches the entries accepted so
        // far, so of ids "gold", "gems", "gold" the third is left out and the first one wins.
        if (id == nullptr || title == nullptr || description == nullptr || priceText == nullptr ||
            currencyCode == nullptr || !Number(node, "price", entry.price) || Find(id) != nullptr)
        {
            CLog::Error("Store: catalogue %s: product %d is incomplete, mistyped or repeated; left out", path, i);
            continue;
        }
        entry.productId.Set(id);
        entry.title.Set(title);
        entry.description.Set(description);
        entry.priceText.Set(priceText);
        entry.currencyCode.Set(currencyCode);
        entries.PushBack(entry);
    }
    return true;
}

// The result points into the list, so it must not be held across another Load.
const CLocalStoreCatalogue::SEntry* CLocalStoreCatalogue::Find(const char* productId) const
{
    if (productId == nullptr)
        return nullptr;
    for (int i = 0; i < entries.GetSize(); ++i)
    {
        if (std::strcmp(entries[i].productId.Get(), productId) == 0)
            return &entries[i];
    }
    return nullptr;
}
