#pragma once
// A board object that takes part in matches.

#include "core/containers/CVector.h"
#include "core/strings/CString.h"
#include "genericswitcher/model/component/MatchableComponent.h"
#include "genericswitcher/model/facet/BoardObjectFacet.h"

namespace GenericSwitcher
{
class MatchableFacet : public BoardObjectFacet
{
public:
    // Takes the components without testing for them.
    explicit MatchableFacet(const SP<Entity>& entity);

    // A board object with a MatchableComponent.
    static bool EntityConformsToFacet(const SP<Entity>& entity);

    // Alike exactly when the two types have the same colour; nothing else is compared.
    bool CanBeMatchedWith(const MatchableFacet& other) const;
    int GetColor() const;
    const CVector<CString>& GetMatchEffectClasses() const;

private:
    MatchableComponent* matchableComponent = nullptr;
};
} // namespace GenericSwitcher
