#pragma once
// The layout rule sets of one scene object name, by rule name ("Landscape", "Portrait",
// "Default", ...).

#include "core/containers/CStringIdHashMap.h"
#include "core/layout/CSceneObjectLayoutRules.h"

class CSceneObjectLayout
{
public:
    CSceneObjectLayout() : rules(5, true) {}

    // A rule set of a name given again replaces the earlier one.
    void SetRules(const CStringId& ruleName, const CSceneObjectLayoutRules& ruleSet) { rules.Set(ruleName, ruleSet); }
    // Null when the object has no rule set of that name.
    const CSceneObjectLayoutRules* GetRules(const CStringId& ruleName) const { return rules.Get(ruleName); }
    int GetSize() const { return rules.GetSize(); }

private:
    CStringIdHashMap<CSceneObjectLayoutRules> rules;
};
