#pragma once
// Settings of the "matchable" component kind as its entity file gives them. Two matchables match when their colours are
// equal.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

namespace GenericSwitcher
{
class MatchableComponentDescriptionDTO : public IComponentDescriptionDTO
{
public:
    MatchableComponentDescriptionDTO();

    bool FromJson(const Json::CJsonNode& node) override;

    int GetColor() const { return color; }
    const CVector<CString>& GetMatchEffectClassNames() const { return matchEffectClassNames; }

private:
    int color;
    CVector<CString> matchEffectClassNames;
};
} // namespace GenericSwitcher
