#include "genericswitcher/controller/KeptPassProcessor.h"

#include "genericswitcher/controller/PassProcessor.h"

namespace GenericSwitcher
{
KeptPassProcessor::KeptPassProcessor(Robotlegs::ServiceLocator& locator) : locator(locator) {}

KeptPassProcessor::~KeptPassProcessor() {}

SP<PassProcessor> KeptPassProcessor::Take()
{
    if (kept.IsNull())
        kept = MakeSP<PassProcessor>(locator);
    if (kept.GetReferenceCount() == 1)
        return kept;
    return MakeSP<PassProcessor>(locator);
}
} // namespace GenericSwitcher
