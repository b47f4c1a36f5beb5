/*
 * Hands out pass processors for reuse, reading from the reference count whether one is still held
 * by a running move, so that a new one is seldom needed.
 */
#include "genericswitcher/controller/KeptPassProcessor.h"

#include "genericswitcher/controller/PassProcessor.h"
#include "genericswitcher/model/IPassTerminator.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "robotlegs/ServiceLocator.h"

namespace GenericSwitcher
{
KeptPassProcessor::KeptPassProcessor(Robotlegs::ServiceLocator& locator) : locator(locator) {}

KeptPassProcessor::~KeptPassProcessor() {}

SP<PassProcessor> KeptPassProcessor::Take()
{
    if (kept.IsNull())
        kept = MakeSP<PassProcessor>(locator);
    // A count of 1 means that this member is the sole holder, so the processor is free.
    if (kept.GetReferenceCount() == 1)
        return kept;
    // Passes run inside a move's passes (a steal phase) take the spare, kept the same way.
    if (spare.IsNull())
        spare = MakeSP<PassProcessor>(locator);
    if (spare.GetReferenceCount() == 1)
        return spare;
    // Both are in use: this one is not kept and goes with its last holder.
    return MakeSP<PassProcessor>(locator);
}

void KeptPassProcessor::Prepare()
{
    // Waits for both models because the processor resolves them in its constructor and keeps the
    // pointers.
    if (kept.IsNull() && locator.Resolve<IBoardModel>() != nullptr && locator.Resolve<IPassTerminator>() != nullptr)
        kept = MakeSP<PassProcessor>(locator);
}
} // namespace GenericSwitcher
