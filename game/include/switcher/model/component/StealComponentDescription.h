#pragma once
// The shared description of the "steal" kind: the steal table in file order, the effects of a
// knock-out, and how many turns a knocked-out creature stays.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/IComponentDescription.h"
#include "switcher/model/component/StealComponentDescriptionDTO.h"

class StealComponentDescription : public GenericSwitcher::IComponentDescription
{
public:
    StealComponentDescription();

    void Init(const SP<GenericSwitcher::IComponentDescriptionDTO>& dto) override;
    SP<GenericSwitcher::AbstractComponent>
    CreateComponent(const SP<GenericSwitcher::IComponentDescription>& self) override;

    const CVector<SStealEntry>& GetSteals() const { return steals; }
    const CVector<CString>& GetKnockoutStealEffectClassNames() const { return knockoutStealEffectClassNames; }
    int GetKnockedOutTurns() const { return knockedOutTurns; }

private:
    CVector<SStealEntry> steals;
    CVector<CString> knockoutStealEffectClassNames;
    int knockedOutTurns;
};
