#pragma once
// Says which mediator class serves which view class in one context. Views are keyed by the
// name id of their class's run-time type name, so a class and its subclasses map separately.

#include "core/base/CAutoPointer.h"
#include "core/containers/CStringIdHashMap.h"

#include <typeinfo>

namespace Robotlegs
{
class Mediator;
class ServiceLocator;

class MediatorMap
{
public:
    typedef Mediator* (*FMediatorFactory)(ServiceLocator& locator);

    MediatorMap();
    ~MediatorMap();
    MediatorMap(const MediatorMap&) = delete;
    MediatorMap& operator=(const MediatorMap&) = delete;

    // A second mapping of V replaces the first.
    template <typename V, typename M>
    void MapView()
    {
        factories.Set(GetViewKey<V>(), &MediatorFactory<M>);
    }

    template <typename M>
    static Mediator* MediatorFactory(ServiceLocator& locator)
    {
        return new M(locator);
    }

    // Keyed by V as written, not by the run-time class of any object. An unmapped V gives an
    // empty pointer.
    template <typename V>
    CAutoPointer<Mediator> CreateMediator(ServiceLocator& locator)
    {
        return CAutoPointer<Mediator>(Create(GetViewKey<V>(), typeid(V).name(), locator));
    }

    template <typename V>
    static CStringId GetViewKey()
    {
        return CStringId::FromValue(CStringId::CalculateFNV(typeid(V).name()));
    }

private:
    Mediator* Create(const CStringId& key, const char* viewName, ServiceLocator& locator);

    CStringIdHashMap<FMediatorFactory> factories;
};
} // namespace Robotlegs
