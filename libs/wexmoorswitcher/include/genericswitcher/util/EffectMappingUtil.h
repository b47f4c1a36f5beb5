#pragma once
// Makes an effect by its class name from the game's mapping for that kind of effect. A name
// the mapping does not know (or a game without the mapping) gives no effect, and the name is
// logged: the effect is skipped, the move goes on.

#include "core/base/CLog.h"
#include "core/base/SP.h"
#include "core/strings/CStringId.h"
#include "wexmoorcommon/utils/TypeMapping.h"

namespace GenericSwitcher
{
class EffectMappingUtil
{
public:
    template <typename I>
    static SP<I> CreateEffect(const WexmoorCommon::TypeMapping<I, unsigned long>* mapping, const char* className,
                              const char* kind)
    {
        SP<I> effect;
        if (mapping != nullptr)
            effect = mapping->CreateMappedType(CStringId::CalculateFNV(className));
        if (effect.IsNull())
            CLog::Error("%s effect class \"%s\" is not mapped; skipped", kind, className);
        return effect;
    }
};
} // namespace GenericSwitcher
