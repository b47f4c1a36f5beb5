#pragma once
// Settings of the "steal" component kind: which pieces the steal creature takes and how often,
// how long it stays knocked out, and what knocking it out sets off.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "core/strings/CStringId.h"
#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

// One row of the steal table.
struct SStealEntry
{
    unsigned int typeId = 0;
    // Relative weight of the row in the random pick.
    unsigned int weight = 0;
    bool stealFromPossibleSwaps = false;
    CStringId stealAnimationName;
};

class StealComponentDescriptionDTO : public GenericSwitcher::IComponentDescriptionDTO
{
public:
    StealComponentDescriptionDTO();

    // "knockedOutTurns" (integer) and "steals" (array of objects) are required,
    // "KnockoutStealEffectClassNames" optional. Each row reads its four members as required
    // and keeps 0, false or the id 0 for one that is absent or mistyped.
    bool FromJson(const Json::CJsonNode& node) override;

    int GetKnockedOutTurns() const { return knockedOutTurns; }
    const CVector<CString>& GetKnockoutStealEffectClassNames() const { return knockoutStealEffectClassNames; }
    const CVector<SStealEntry>& GetSteals() const { return steals; }

private:
    static bool ReadSteal(const Json::CJsonNode& element, SStealEntry& steal);

    int knockedOutTurns;
    CVector<CString> knockoutStealEffectClassNames;
    CVector<SStealEntry> steals;
};
