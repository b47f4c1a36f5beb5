/*
 * Reports success without looking at the node, as nothing is read.
 */
#include "genericswitcher/model/component/EmptySpaceViewComponentDescriptionDTO.h"

namespace GenericSwitcher
{
bool EmptySpaceViewComponentDescriptionDTO::FromJson(const Json::CJsonNode&) { return true; }
} // namespace GenericSwitcher
