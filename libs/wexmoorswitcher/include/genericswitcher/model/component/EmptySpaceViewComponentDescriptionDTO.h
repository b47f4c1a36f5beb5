#pragma once
// Settings of the "emptySpaceView" component kind (a cell that is not part of the board and is drawn as a gap); it has
// none.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class EmptySpaceViewComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    bool FromJson(const Json::CJsonNode& node) override;
};
} // namespace GenericSwitcher
