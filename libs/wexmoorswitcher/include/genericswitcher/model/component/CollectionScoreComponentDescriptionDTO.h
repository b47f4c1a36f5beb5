#pragma once
// Settings of the "collectionScore" component kind as its entity file gives them. The score of each collected item.

#include "genericswitcher/model/component/CollectionScoreSettings.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class CollectionScoreComponentDescriptionDTO : public IComponentDescriptionDTO, public CollectionScoreSettings
{
public:
    CollectionScoreComponentDescriptionDTO();

    bool FromJson(const Json::CJsonNode& node) override;
};
} // namespace GenericSwitcher
