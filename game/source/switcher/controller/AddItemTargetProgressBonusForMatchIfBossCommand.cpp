/*
 * Adds extra item target progress for matches made in a level with a boss configuration. Execute
 * settles whether the level gives a match bonus at all, and IncreaseTargetProcessForEachMatch then
 * credits the matches one by one and announces each credit.
 */
#include "switcher/controller/AddItemTargetProgressBonusForMatchIfBossCommand.h"

#include "genericswitcher/event/MatchedEvent.h"
#include "genericswitcher/model/IItemTargetProgressModel.h"
#include "genericswitcher/model/ISwitcherLevel.h"
#include "genericswitcher/model/facet/MatchableFacet.h"
#include "genericswitcher/model/matcher/Match.h"
#include "robotlegs/ServiceLocator.h"
#include "switcher/event/MatchBonusAddedEvent.h"
#include "switcher/model/GrellBossSwitcherGameModeConfigurationDTO.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

AddItemTargetProgressBonusForMatchIfBossCommand::AddItemTargetProgressBonusForMatchIfBossCommand(
    Robotlegs::ServiceLocator& locator, const GenericSwitcher::MatchedEvent& event)
    : Robotlegs::Command(locator)
    , matches(event.GetMatches())
    , level(locator.Resolve<GenericSwitcher::ISwitcherLevel>())
    , itemTargetProgressModel(locator.Resolve<GenericSwitcher::IItemTargetProgressModel>())
{
}

void AddItemTargetProgressBonusForMatchIfBossCommand::Execute()
{
    if (level == nullptr || itemTargetProgressModel == nullptr)
        return;
    // The cast tells boss levels from the rest: another kind of configuration, or none at all,
    // gives null.
    const GrellBossSwitcherGameModeConfigurationDTO* configuration =
        dynamic_cast<const GrellBossSwitcherGameModeConfigurationDTO*>(level->GetGameModeConfiguration().Get());
    if (configuration == nullptr || configuration->GetMatchBonus() == 0)
        return;
    IncreaseTargetProcessForEachMatch(*configuration);
}

void AddItemTargetProgressBonusForMatchIfBossCommand::IncreaseTargetProcessForEachMatch(
    const GrellBossSwitcherGameModeConfigurationDTO& configuration)
{
    for (int i = 0; i < matches.GetSize(); ++i)
    {
        // The kind is read from the first piece, so a match without pieces cannot be credited.
        if (!matches[i] || matches[i]->GetMatchables().GetSize() == 0)
            continue;
        // The first piece speaks for the whole match, and its size plays no part: with a bonus of
        // 5, a match of three and a match of five of the same kind add 5 each, 10 together.
        const unsigned int kind = matches[i]->GetMatchables()[0]->GetTypeId();
        if (!itemTargetProgressModel->HasItemTarget(kind))
            continue;
        // Progress is raised before the event goes out, so a listener that reads the model finds
        // the bonus already counted.
        itemTargetProgressModel->IncreaseItemTargetProgress(kind, static_cast<int>(configuration.GetMatchBonus()));
        // Heard before the level screen hears the match itself: the rules' commands listen first.
        if (dispatcher != nullptr)
            dispatcher->DispatchEvent(
                MatchBonusAddedEvent(MatchBonusAddedEvent::ADDED, matches[i], kind, configuration.GetMatchBonus()));
    }
}
