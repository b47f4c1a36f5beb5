/*
 * Keeps the parsed settings themselves, not a copy, and makes components that refer to this
 * description.
 */
#include "genericswitcher/model/component/TransformerComponentDescription.h"

#include "core/base/CLog.h"
#include "genericswitcher/model/component/TransformerComponent.h"

namespace GenericSwitcher
{
void TransformerComponentDescription::Init(const SP<IComponentDescriptionDTO>& settings)
{
    // The type is proved here because the static cast below does not check it. On a mismatch, or
    // null, dto stays as it was.
    if (dynamic_cast<const TransformerComponentDescriptionDTO*>(settings.Get()) == nullptr)
    {
        CLog::Error("TransformerComponentDescription: given settings of another component kind");
        return;
    }
    dto = SP<TransformerComponentDescriptionDTO>::StaticCast(settings);
}

SP<AbstractComponent> TransformerComponentDescription::CreateComponent(const SP<IComponentDescription>& self)
{
    return SP<AbstractComponent>(MakeSP<TransformerComponent>(SP<TransformerComponentDescription>::StaticCast(self)));
}
} // namespace GenericSwitcher
