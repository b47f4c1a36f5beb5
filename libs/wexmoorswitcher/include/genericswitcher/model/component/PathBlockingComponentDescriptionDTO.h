#pragma once
// Settings of the "pathBlocking" component kind (an object that occupies its cell for falling objects); it has none.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class PathBlockingComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    bool FromJson(const Json::CJsonNode& node) override;
};
} // namespace GenericSwitcher
