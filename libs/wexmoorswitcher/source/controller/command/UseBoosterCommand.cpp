/*
 * Carries one use of a booster through as a whole move. Execute checks that the use is possible,
 * starts the move, applies the booster's effects and hands the board to a pass processor, which
 * Update drives until it reports COMPLETE. That completes the command, and OnCommandComplete then
 * closes the move with ENDING. The moveStarted flag ties both ends together: a use that is turned
 * down starts no move and ends none.
 */
#include "genericswitcher/controller/command/UseBoosterCommand.h"

#include "core/base/CLog.h"
#include "genericswitcher/controller/KeptPassProcessor.h"
#include "genericswitcher/controller/PassProcessor.h"
#include "genericswitcher/event/BoosterUsedEvent.h"
#include "genericswitcher/event/PassProcessorEvent.h"
#include "genericswitcher/event/PlayerMoveEvent.h"
#include "genericswitcher/event/UseBoosterEvent.h"
#include "genericswitcher/model/PlayerMovesModel.h"
#include "genericswitcher/model/SwitcherBooster.h"
#include "genericswitcher/model/SwitcherBoostersModel.h"
#include "genericswitcher/model/board/IBoardModel.h"
#include "robotlegs/ServiceLocator.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"

namespace GenericSwitcher
{
UseBoosterCommand::UseBoosterCommand(Robotlegs::ServiceLocator& locator, const UseBoosterEvent& event,
                                     Robotlegs::AsyncCommandManager::AsyncCreationToken& token)
    : Robotlegs::AsyncCommand(locator, token)
    , boosterId(event.boosterId)
    , byPlayer(event.byPlayer)
    , boostersModel(locator.Resolve<SwitcherBoostersModel>())
    , playerMovesModel(locator.Resolve<PlayerMovesModel>())
    , board(locator.Resolve<IBoardModel>())
    , completeListenerId(0)
    , moveStarted(false)
{
}

UseBoosterCommand::~UseBoosterCommand()
{
    // A command destroyed before its processor finished must take its listener away, since the
    // listener captures this.
    if (!passProcessor.IsNull() && completeListenerId != 0)
        passProcessor->RemoveEventListener(PassProcessorEvent::COMPLETE, completeListenerId);
}

void UseBoosterCommand::Execute()
{
    // The moves model is not required here: without it StartMove simply takes no move.
    if (boostersModel == nullptr || board == nullptr || dispatcher == nullptr)
    {
        CLog::Error("UseBoosterCommand: the level has no boosters model or board; booster %u not used", boosterId);
        CompleteCommand();
        return;
    }
    if (boostersModel->GetBoosterById(boosterId).IsNull())
    {
        CLog::Warning("UseBoosterCommand: booster %u is not offered in this level; ignored", boosterId);
        CompleteCommand();
        return;
    }
    if (HasNothingToActOn())
    {
        // Refused before StartMove, so the use costs no move and sends no STARTED.
        dispatcher->DispatchEvent(BoosterUsedEvent(BoosterUsedEvent::BOOSTER_REFUSED, boosterId, byPlayer));
        CompleteCommand();
        return;
    }
    StartMove();
    // Taken before the effects change the board and held until OnCommandComplete clears it.
    board->UpdateBoardSnapshot();
    ApplyBoosterEffect();
    dispatcher->DispatchEvent(BoosterUsedEvent(BoosterUsedEvent::BOOSTER_USED, boosterId, byPlayer));
    StartMakingPasses();
}

void UseBoosterCommand::StartMove()
{
    moveStarted = true;
    // The cost is read from the selected booster, not looked up by boosterId, so this has to run
    // before ApplyBoosterEffect clears the selection.
    const SP<SwitcherBooster>& selected = boostersModel->GetSelectedBooster();
    if (!selected.IsNull() && selected->DoesCostMove() && playerMovesModel != nullptr)
        playerMovesModel->DecreaseNumberOfMovesLeft();
    // UseBoostersThatShouldBeUsedInstantlyCommand takes this event as the sign that a use went
    // ahead, and then waits for the move's ENDED before using the next booster.
    dispatcher->DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::STARTED, PlayerMoveEvent::BOOSTER));
}

void UseBoosterCommand::ApplyBoosterEffect()
{
    // Held by value, so the booster outlives the loops below even if an effect makes the model
    // drop it.
    const SP<SwitcherBooster> booster = boostersModel->GetBoosterById(boosterId);
    if (booster.IsNull())
        return;
    // A selectable booster acts through the effects already held in the model; other boosters act
    // through their own effect classes, of which just the instant ones are applied here.
    if (booster->IsSelectable())
    {
        // A copy: the effects may be cleared while they act.
        const CVector<SP<ISelectableBoosterEffect>> effects = boostersModel->selectableEffects;
        for (const SP<ISelectableBoosterEffect>& effect : effects)
            effect->Apply(boosterId);
        boostersModel->ClearSelection();
        return;
    }
    for (const CString& className : booster->GetEffectClassNames())
    {
        const SP<IBoosterEffect> effect = booster->GetClass(className);
        if (!effect.IsNull() && effect->IsInstantEffect())
            effect->Apply(boosterId);
    }
}

// Answers true when the booster has at least one instant effect and none of them finds a target.
// Two instant effects without a target give true; if the second has one, the answer is false. A
// booster with no instant effects also gives false and goes ahead, as does a selectable one.
bool UseBoosterCommand::HasNothingToActOn() const
{
    const SP<SwitcherBooster> booster = boostersModel->GetBoosterById(boosterId);
    if (booster.IsNull() || booster->IsSelectable())
        return false;
    bool instant = false;
    for (const CString& className : booster->GetEffectClassNames())
    {
        const SP<IBoosterEffect> effect = booster->GetClass(className);
        if (effect.IsNull() || !effect->IsInstantEffect())
            continue;
        if (effect->HasSomethingToActOn())
            return false;
        instant = true;
    }
    return instant;
}

void UseBoosterCommand::StartMakingPasses()
{
    KeptPassProcessor* kept = locator.Resolve<KeptPassProcessor>();
    passProcessor = kept != nullptr ? kept->Take() : MakeSP<PassProcessor>(locator);
    // Added before Start, so a COMPLETE sent from within Start is heard too.
    completeListenerId = passProcessor->AddEventListener(PassProcessorEvent::COMPLETE,
                                                         [this](const Flash::Event&) { CompleteCommand(); });
    passProcessor->Start();
}

void UseBoosterCommand::Update()
{
    // A completed command no longer drives the processor, even if it is updated again.
    if (!passProcessor.IsNull() && !IsCompleted())
        passProcessor->Update();
}

void UseBoosterCommand::OnCommandComplete()
{
    // A use given up in Execute has no move to end, and board or dispatcher may be null then.
    if (!moveStarted)
        return;
    if (!passProcessor.IsNull() && completeListenerId != 0)
    {
        passProcessor->RemoveEventListener(PassProcessorEvent::COMPLETE, completeListenerId);
        // Zero tells the destructor that the listener is already gone.
        completeListenerId = 0;
    }
    // Checked once the passes are over and before ENDING, so listeners of ENDING see the board
    // after any shuffle.
    if (!board->HasPossibleSwaps())
        board->ShuffleItems();
    board->ClearBoardSnapshot();
    dispatcher->DispatchEvent(PlayerMoveEvent(PlayerMoveEvent::ENDING, PlayerMoveEvent::BOOSTER));
}
} // namespace GenericSwitcher
