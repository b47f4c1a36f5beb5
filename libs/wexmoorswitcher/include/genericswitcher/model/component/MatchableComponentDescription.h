#pragma once
// The shared description of the "matchable" kind: the match colour and the match effects of the type.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescription.h"

namespace GenericSwitcher
{
class MatchableComponentDescription : public IComponentDescription
{
public:
    MatchableComponentDescription();

    void Init(const SP<IComponentDescriptionDTO>& dto) override;
    SP<AbstractComponent> CreateComponent(const SP<IComponentDescription>& self) override;

    int GetColor() const { return color; }
    const CVector<CString>& GetMatchEffectClasses() const { return matchEffectClasses; }

private:
    int color;
    CVector<CString> matchEffectClasses;
};
} // namespace GenericSwitcher
