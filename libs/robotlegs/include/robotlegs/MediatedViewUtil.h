#pragma once
// Hands out a mediated view under its base view class while keeping the mediator mapped for
// its own class, so that views of several classes can be held side by side (a dialog stack).

#include "core/base/SP.h"
#include "robotlegs/MediatedView.h"

#include <type_traits>

namespace Robotlegs
{
class MediatedViewUtil
{
public:
    template <typename B, typename D>
    static SP<MediatedView<B>> CreateAndDowncastMediatedView(ServiceLocator& locator, MediatorMap& mediatorMap, D* view)
    {
        static_assert(std::is_base_of_v<B, D>, "D must be a B");
        return SP<MediatedView<B>>(new MediatedView<B>(locator, mediatorMap, view, MediatorOf<D>()));
    }
};
} // namespace Robotlegs
