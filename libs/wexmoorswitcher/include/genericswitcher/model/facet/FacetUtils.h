#pragma once
// Conversions between facet kinds of the same entities. Every result is a new facet, never a
// member of the facet manager's lists.

#include "core/base/SP.h"
#include "core/containers/CVector.h"
#include "genericswitcher/entity/Entity.h"

namespace GenericSwitcher
{
class FacetUtils
{
public:
    // A facet of kind T without any conformance test.
    template <typename T>
    static SP<T> CreateFacet(const SP<Entity>& entity)
    {
        return MakeSP<T>(entity);
    }

    // A To facet of the source's entity when there is a source and its entity conforms to To.
    template <typename From, typename To>
    static SP<To> AttemptGetFacetFromFacet(const SP<From>& from)
    {
        if (from.IsNull())
            return SP<To>();
        return AttemptGetFacetFromFacet<From, To>(*from);
    }

    template <typename From, typename To>
    static SP<To> AttemptGetFacetFromFacet(const From& from)
    {
        const SP<Entity>& entity = from.GetEntity();
        if (!To::EntityConformsToFacet(entity))
            return SP<To>();
        return CreateFacet<To>(entity);
    }

    // The To facets of the sources that have one, in the sources' order.
    template <typename From, typename To>
    static CVector<SP<To>> GetFacetsFromFacets(const CVector<SP<From>>& from)
    {
        CVector<SP<To>> result;
        for (const SP<From>& facet : from)
        {
            SP<To> converted = AttemptGetFacetFromFacet<From, To>(facet);
            if (!converted.IsNull())
                result.PushBack(converted);
        }
        return result;
    }
};
} // namespace GenericSwitcher
