/*
 * Defines three game modes and finds a mode by its id text. The lookup compares the id with these
 * three first and passes anything else, null included, on to GenericSwitcher::GameModeEnum.
 */
#include "switcher/model/GrellGameModeEnum.h"

#include <cstring>

// constinit makes the compiler reject run-time initialisation, so the modes are ready before other
// static initialisers run.
constinit const GenericSwitcher::GameModeEnum GrellGameModeEnum::GRELL_CLASSIC("grell_classic");
constinit const GenericSwitcher::GameModeEnum GrellGameModeEnum::GRELL_BOSS("grell_boss");
constinit const GenericSwitcher::GameModeEnum GrellGameModeEnum::GRELL_COLLECTION("grell_collection");

const GenericSwitcher::GameModeEnum* GrellGameModeEnum::GetGameModeById(const char* id)
{
    if (id != nullptr)
    {
        static const GenericSwitcher::GameModeEnum* const MODES[] = {&GRELL_CLASSIC, &GRELL_BOSS, &GRELL_COLLECTION};
        for (const GenericSwitcher::GameModeEnum* mode : MODES)
        {
            if (std::strcmp(id, mode->GetName()) == 0)
                return mode;
        }
    }
    return GenericSwitcher::GameModeEnum::GetGameModeById(id);
}
