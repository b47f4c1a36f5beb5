/*
 * Finds the factory mapped for a view key and calls it. A missing mapping is logged and gives
 * null, which MediatedView accepts as a view without a mediator.
 */
#include "robotlegs/MediatorMap.h"

#include "core/base/CLog.h"

namespace Robotlegs
{
MediatorMap::MediatorMap() : factories(20, true) {}

MediatorMap::~MediatorMap() {}

Mediator* MediatorMap::Create(const CStringId& key, const char* viewName, ServiceLocator& locator)
{
    FMediatorFactory* factory = factories.Get(key);
    if (factory == nullptr || *factory == nullptr)
    {
        CLog::Error("MediatorMap: no mediator mapped for view %s", viewName);
        return nullptr;
    }
    return (*factory)(locator);
}
} // namespace Robotlegs
