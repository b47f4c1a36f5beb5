#pragma once
// Reads a level description (the JSON object the level data holds per level) into the data
// object the match-3 context receives, and writes one back. The description carries the
// turns, spawnable pieces, item targets, starting board and game mode; the level id, episode
// and score targets come from elsewhere and are passed in.
//
// Members are read in that order. The first member that is missing or malformed is logged
// with the level's name and ends the read: the level is still made, with everything from that
// member on left empty (no turns, no pieces, no targets, empty board, no mode).

#include "core/base/SP.h"
#include "core/containers/CVector.h"

#include <functional>

namespace Json
{
class CJsonNode;
}

namespace GenericSwitcher
{
class GameModeEnum;
class ISwitcherGameModeConfiguration;
class SwitcherLevelDTO;

class SwitcherLevelJson
{
public:
    // The mode named by "gameMode", or null for a name it does not know.
    typedef std::function<const GameModeEnum*(const char* name)> GameModeLookup;
    // The mode's configuration from "gameModeConfiguration" (null when the member is absent).
    typedef std::function<SP<const ISwitcherGameModeConfiguration>(const GameModeEnum& mode,
                                                                   const Json::CJsonNode* configuration)>
        ConfigurationReader;

    // The library's own modes, no configuration.
    SwitcherLevelJson();
    SwitcherLevelJson(const GameModeLookup& gameModeLookup, const ConfigurationReader& configurationReader);

    // True when every member was read. name only labels the log messages.
    bool Read(const Json::CJsonNode& description, unsigned int id, unsigned int episodeId,
              const CVector<unsigned int>& scoreTargets, const char* name, SP<SwitcherLevelDTO>& level) const;
    // Text that is not a JSON object gives no level at all.
    bool ReadText(const char* text, int length, unsigned int id, unsigned int episodeId,
                  const CVector<unsigned int>& scoreTargets, const char* name, SP<SwitcherLevelDTO>& level) const;

    // Appends the members this reader reads to an object node; the game mode by its name,
    // when the level has one. Configurations are the game's to write.
    static void Write(const SwitcherLevelDTO& level, Json::CJsonNode& description);

private:
    GameModeLookup gameModeLookup;
    ConfigurationReader configurationReader;
};
} // namespace GenericSwitcher
