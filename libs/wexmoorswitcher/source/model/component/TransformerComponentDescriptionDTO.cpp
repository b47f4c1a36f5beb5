/*
 * Reads a map from one type id to another out of a JSON array of two-number arrays. Unusable pairs
 * are passed over, and the result tells whether everything was usable.
 */
#include "genericswitcher/model/component/TransformerComponentDescriptionDTO.h"

#include "genericswitcher/util/JSONParserUtil.h"

namespace GenericSwitcher
{
namespace
{
// Keyed by the type id itself.
unsigned long HashTypeId(int key) { return static_cast<unsigned long>(static_cast<unsigned int>(key)); }
} // namespace

// The hash goes through unsigned int, so a negative id is not sign-extended where unsigned long is
// wider: -1 hashes to 4294967295.
TransformerComponentDescriptionDTO::TransformerComponentDescriptionDTO() : transformationMap(HashTypeId, 20, true) {}

bool TransformerComponentDescriptionDTO::FromJson(const Json::CJsonNode& node)
{
    const JSONParserUtil::NodeArray* pairs = nullptr;
    if (!JSONParserUtil::GetArrayFromObject(&node, "transformationMap", JSONParserUtil::Optional, pairs))
        return false;
    // The member is optional: without it the map stays empty and that counts as success.
    if (pairs == nullptr)
        return true;
    bool allUsable = true;
    for (const Json::CJsonNode* pair : *pairs)
    {
        const JSONParserUtil::NodeArray* entries = nullptr;
        // Each pair is itself the array, hence no member name. For [[3, 7], [5]] the first entry
        // maps 3 to 7, the second is skipped for its size, and the method returns false. Values
        // after the second are ignored.
        if (!JSONParserUtil::GetArrayFromObject(pair, nullptr, JSONParserUtil::Required, entries) ||
            entries == nullptr || entries->GetSize() < 2)
        {
            allUsable = false;
            continue;
        }
        int from = 0;
        int to = 0;
        allUsable =
            JSONParserUtil::GetIntegerFromObject((*entries)[0], nullptr, JSONParserUtil::Required, from) && allUsable;
        allUsable =
            JSONParserUtil::GetIntegerFromObject((*entries)[1], nullptr, JSONParserUtil::Required, to) && allUsable;
        transformationMap.Set(from, to);
    }
    return allUsable;
}
} // namespace GenericSwitcher
