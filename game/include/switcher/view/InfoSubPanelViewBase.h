#pragma once
// What both info sub-panels share: up to four item target slots with picture, count and tick,
// the moves left with a hint effect when few are left, and the growth value.

#include "core/particles/CEffectHandle.h"
#include "switcher/view/IInfoSubPanelView.h"

class CEffects;
class CSceneObject;
class EntityIdToNameMapping;
class IAssetManager;
class ICoreSystems;
class ManagedSceneObject;

namespace Robotlegs
{
class ServiceLocator;
}

// One shown target.
struct ItemTargetView
{
    CSceneObject* text = nullptr;
    CSceneObject* tick = nullptr;
    unsigned int itemTypeId = 0;
    unsigned int count = 0;
    unsigned int required = 0;
    bool reached = false;
    SP<ManagedSceneObject> picture;
};

class InfoSubPanelViewBase : public IInfoSubPanelView
{
public:
    static const int MAX_TARGETS = 4;
    // At this many moves left or fewer the hint effect plays.
    static const unsigned int MOVES_HINT_THRESHOLD = 5;
    static const float REACHED_TEXT_COLOUR[4];

    InfoSubPanelViewBase(Robotlegs::ServiceLocator& locator, CSceneObject* panel);
    ~InfoSubPanelViewBase() override;

    void SetGrowthRate(unsigned int growthRate) override;
    void SetItemTargets(const CVector<SP<GenericSwitcher::ItemTarget>>& targets) override;
    unsigned int GetNumberOfMovesLeft() const override { return movesLeft; }
    void SetNumberOfMovesLeft(unsigned int movesLeft) override;
    void IncreaseProgress(unsigned int itemTypeId, unsigned int amount, unsigned int growthRate) override;
    void SetProgress(unsigned int itemTypeId, unsigned int amount) override;
    Math::CVector3f GetPositionForItemTargetViewWithItemTypeId(unsigned int itemTypeId) const override;
    void OnGrowthRateSet() override {}

    unsigned int GetGrowthRate() const { return growthRate; }
    const CVector<ItemTargetView>& GetItemTargetViews() const { return targets; }
    // The texts as printed last, by slot, for whoever checks the panel.
    const char* GetPrintedText(int slot) const;
    // Whether the moves hint is on: started at five moves or fewer, stopped at six or more.
    bool IsMovesHintShown() const { return movesHintShown; }
    int GetMovesHintStarts() const { return movesHintStarts; }
    const char* GetPrintedMoves() const { return printedMoves; }

protected:
    void Print(CSceneObject* object, const char* text);
    void PrintTarget(int slot);
    CSceneObject* Find(const char* format, int index) const;

    IAssetManager* assetManager;
    CVector<ItemTargetView> targets;
    unsigned int growthRate;
    CSceneObject* growthFill;
    ICoreSystems* coreSystems;
    EntityIdToNameMapping* entityNames;
    CSceneObject* panel;
    unsigned int movesLeft;
    CSceneObject* turns;
    CEffects* effects;
    CEffectHandle movesHint;
    bool movesHintShown;
    int movesHintStarts;
    char printedTexts[MAX_TARGETS][16];
    char printedMoves[4];
};
