#pragma once
// Settings of the "transformer" component kind as its entity file gives them: which entity
// type becomes which. The map keeps the order in which its keys first appear in the file;
// that order matters to the code that reads the first pair.

#include "core/containers/CHashMap.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class TransformerComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    typedef CHashMap<int, int> TransformationMap;

    TransformerComponentDescriptionDTO();

    // Each [from, to] pair maps from to to; a later pair with the same from replaces the
    // value in place. Entries that are not integers read as 0; an element that is not an
    // array of at least two entries is skipped.
    bool FromJson(const Json::CJsonNode& node) override;

    const TransformationMap& GetTransformationMap() const { return transformationMap; }

private:
    TransformationMap transformationMap;
};
} // namespace GenericSwitcher
