#pragma once
// Settings of the "collectionPoint" component kind (a cell where collectibles are taken off the board); it has none.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class CollectionPointComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    bool FromJson(const Json::CJsonNode& node) override;
};
} // namespace GenericSwitcher
