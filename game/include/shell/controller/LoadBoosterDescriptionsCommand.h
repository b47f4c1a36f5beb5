#pragma once
// Fills the booster descriptions model from the bundle's booster list ("res/boosters.json"),
// one description per entry, a later entry replacing an earlier one of the same id.

#include "robotlegs/Command.h"

class BoosterDescriptionsModel;

namespace Json
{
class CJsonNode;
class CJsonParser;
} // namespace Json

class LoadBoosterDescriptionsCommand : public Robotlegs::Command
{
public:
    static const char* const FILE_NAME;

    // The root is borrowed for the command's life.
    LoadBoosterDescriptionsCommand(Robotlegs::ServiceLocator& locator, const Json::CJsonNode& root);

    // Reads and parses the bundle file into the parser; null, logged, when it does not load or
    // parse.
    static const Json::CJsonNode* LoadJson(Json::CJsonParser& parser);

    // Entries that are no objects are skipped; members of the wrong type read as 0 or empty.
    void Execute() override;

private:
    const Json::CJsonNode& root;
    BoosterDescriptionsModel* descriptions;
};
