#pragma once
// Appends the bundle's collections ("res/collections.json") to the collection descriptions
// model, in file order.

#include "robotlegs/Command.h"

class CollectionDescriptionsModel;

class LoadCollectionDescriptionsCommand : public Robotlegs::Command
{
public:
    static const char* const FILE_NAME;

    explicit LoadCollectionDescriptionsCommand(Robotlegs::ServiceLocator& locator);

    // A file that does not load or parse adds nothing, logged.
    void Execute() override;

    // The collections of one file's text; entries that are no objects are skipped, members of
    // the wrong type read as 0 or empty. False when the text is no JSON.
    static bool ReadText(const char* text, int length, const char* name, CollectionDescriptionsModel& model);

private:
    CollectionDescriptionsModel* descriptions;
};
