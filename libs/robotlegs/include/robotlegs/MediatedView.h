#pragma once
// A view and its mediator, created and destroyed together: the mediator never runs before its
// view is set, and all its listeners are taken back before the view goes.

#include "core/base/CAutoPointer.h"
#include "robotlegs/Mediator.h"
#include "robotlegs/MediatorMap.h"

#include <type_traits>
#include <utility>

namespace Robotlegs
{
class ServiceLocator;

// Chooses the mediator mapped for D for a view held as another class.
template <typename D>
struct MediatorOf
{
};

template <typename V>
class MediatedView
{
public:
    // Builds V from (locator, mediator map, args...), so that it can build mediated children.
    template <typename... A>
    requires std::is_constructible_v<V, ServiceLocator&, MediatorMap&, A...>
    MediatedView(ServiceLocator& locator, MediatorMap& mediatorMap, A&&... args)
        : mediator(mediatorMap.CreateMediator<V>(locator)), view(new V(locator, mediatorMap, std::forward<A>(args)...))
    {
        Attach();
    }

    // Takes ownership of an existing view.
    MediatedView(ServiceLocator& locator, MediatorMap& mediatorMap, V* existing)
        : MediatedView(locator, mediatorMap, existing, MediatorOf<V>())
    {
    }

    template <typename D>
    MediatedView(ServiceLocator& locator, MediatorMap& mediatorMap, D* existing, MediatorOf<D>)
        : mediator(mediatorMap.CreateMediator<D>(locator)), view(existing)
    {
        Attach();
    }

    ~MediatedView()
    {
        if (!mediator.IsNull())
            mediator->Remove();
        view = nullptr;
        mediator = nullptr;
    }

    MediatedView(const MediatedView&) = delete;
    MediatedView& operator=(const MediatedView&) = delete;

    V* GetView() const { return view.Get(); }
    V* operator->() const { return view.Get(); }
    // Null when no mediator was mapped for the view class.
    Mediator* GetMediator() const { return mediator.Get(); }

private:
    void Attach()
    {
        if (mediator.IsNull())
            return;
        mediator->SetView(view.Get());
        mediator->Register();
    }

    CAutoPointer<Mediator> mediator;
    CAutoPointer<V> view;
};
} // namespace Robotlegs
