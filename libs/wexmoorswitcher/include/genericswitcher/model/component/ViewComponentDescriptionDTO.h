#pragma once
// Settings of the "view" component kind as its entity file gives them: the scene ids of the
// object's visual elements, in order.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class ViewComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    bool FromJson(const Json::CJsonNode& node) override;

    // One per element; the empty text for an element without a usable "movieClipId".
    const CVector<CString>& GetElementMovieClipIds() const { return elementMovieClipIds; }

private:
    CVector<CString> elementMovieClipIds;
};
} // namespace GenericSwitcher
