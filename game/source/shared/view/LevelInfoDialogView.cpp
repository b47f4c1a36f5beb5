/*
 * Builds the dialog that presents a level: title, stars, requirements, star goals, moves, toplist
 * and booster slots. The constructor works in a fixed order: it finds the named scene objects,
 * fills them for a boss level or a normal one, and applies the screen size last. Booster slots are
 * filled separately through CreateBoosterView, whose controllers report clicks as
 * LevelInfoBoosterViewEvent. Named parts of the scene may be missing, so the helpers for
 * visibility and printing accept null objects. The amount and goal texts are also kept in members,
 * where getters can read them.
 */
#include "shared/view/LevelInfoDialogView.h"

#include "app/IAssetManager.h"
#include "app/ICoreSystems.h"
#include "core/base/CLog.h"
#include "core/localization/CLocalizationParameter.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/scene/CSceneObject.h"
#include "core/scene/CSceneResources.h"
#include "core/scene/EmptyManagedSceneObject.h"
#include "core/scene/ManagedSceneObject.h"
#include "core/text/CSceneObjectTextUtil.h"
#include "genericswitcher/event/ConnectEvent.h"
#include "genericswitcher/view/animation/AnimationController.h"
#include "robotlegs/ServiceLocator.h"
#include "shared/event/LevelInfoBoosterViewEvent.h"
#include "shared/util/SceneObjectUtil.h"
#include "shared/view/DialogButtonFactory.h"
#include "shared/view/ToplistViewController.h"
#include "shell/model/BoosterIdToNameMapping.h"
#include "shell/model/EntityIdToNameMapping.h"
#include "wexmoorcommon/flash/IEventDispatcher.h"
#include "wexmoorcommon/flash/TouchEvent.h"

#include <cstdio>

const CStringId LevelInfoDialogView::DIALOG_NAME("LevelInfoDialogView");

namespace
{
void SetVisibility(CSceneObject* object, CSceneObject::EVisibility visibility)
{
    if (object != nullptr)
        object->SetVisibility(visibility);
}

// The first count children are shown, the rest hidden.
void ShowFirstChildren(CSceneObject* group, unsigned int count)
{
    if (group == nullptr)
        return;
    // The order of the children in the scene decides which ones are shown, and a count above their
    // number shows them all.
    const CVector<CSceneObject*>& children = group->GetChildren();
    for (int i = 0; i < children.GetSize(); ++i)
        SetVisibility(children[i], static_cast<unsigned int>(i) < count ? CSceneObject::VISIBILITY_INHERIT
                                                                        : CSceneObject::VISIBILITY_NEVER);
}
} // namespace

LevelInfoBoosterViewController::LevelInfoBoosterViewController(ICoreSystems& coreSystems, CSceneObject& slot,
                                                               unsigned int boosterTypeId, const CString& boosterName,
                                                               unsigned long long amount)
    : GenericSwitcher::ButtonViewController(slot, false, CStringId("OnAppear"), CStringId("Idle"), CStringId("OnPress"),
                                            CStringId("OnRelease"), CStringId("Disable"), DEFAULT_BUTTON_CLICK_SOUND)
    , coreSystems(&coreSystems)
    , boosterTypeId(boosterTypeId)
    , amount(amount)
    , quantityText()
    , resources(new CSceneResources())
{
    // The listener holds the lifetime token weakly, so a click that arrives after the token is
    // gone does not reach the captured this.
    const std::weak_ptr<int> alive = lifetime;
    clickListener = AddEventListener(Flash::TouchEvent::UP,
                                     [this, alive](const Flash::Event&)
                                     {
                                         if (!alive.expired())
                                             OnClicked();
                                     });
    // A booster named "shovel" gets the icon name "booster_shovel". A null name leaves the bare
    // prefix, and a name too long for the buffer is cut.
    std::snprintf(iconName, sizeof(iconName), "booster_%s", boosterName.Get() != nullptr ? boosterName.Get() : "");
    SceneObjectUtil::SetIcon(slot, iconName, coreSystems, *resources);
    UpdateCount();
}

LevelInfoBoosterViewController::~LevelInfoBoosterViewController() {}

void LevelInfoBoosterViewController::Update(unsigned long long newAmount)
{
    amount = newAmount;
    UpdateCount();
}

void LevelInfoBoosterViewController::UpdateCount()
{
    CSceneObject* label = sceneObject->Find(CStringId("AmountLabel"));
    CSceneObject* quantity = sceneObject->Find(CStringId("Quantity"));
    CSceneObject* plus = sceneObject->Find(CStringId("Plus"));
    quantityText[0] = '\0';
    // At zero the plus sign takes the place of the count, but only for a nonzero type: type 5 with
    // amount 0 shows Plus, while type 0 with amount 0 shows none of the three.
    if (amount == 0)
    {
        SetVisibility(label, CSceneObject::VISIBILITY_NEVER);
        SetVisibility(quantity, CSceneObject::VISIBILITY_NEVER);
        SetVisibility(plus, boosterTypeId != 0 ? CSceneObject::VISIBILITY_INHERIT : CSceneObject::VISIBILITY_NEVER);
        return;
    }
    SetVisibility(label, CSceneObject::VISIBILITY_INHERIT);
    SetVisibility(quantity, CSceneObject::VISIBILITY_INHERIT);
    SetVisibility(plus, CSceneObject::VISIBILITY_NEVER);
    // A longer amount is cut to the buffer, as intended; a failed print shows nothing.
    if (std::snprintf(quantityText, sizeof(quantityText), "%llu", amount) < 0)
        quantityText[0] = '\0';
    if (quantity != nullptr)
        SceneObjectUtil::SetText(*quantity, "%s", static_cast<const char*>(quantityText), *coreSystems);
}

// The event goes out from the controller itself and carries just the type id, so what a click
// leads to is left to whoever listens.
void LevelInfoBoosterViewController::OnClicked() { DispatchEvent(LevelInfoBoosterViewEvent(boosterTypeId)); }

SP<ManagedSceneObject> LevelInfoDialogView::CreateDialogScene(Robotlegs::ServiceLocator& locator)
{
    // This runs to build an argument of the base constructor, before any member exists, so it
    // works from the locator alone.
    IAssetManager* assets = locator.Resolve<IAssetManager>();
    SP<ManagedSceneObject> scene =
        assets != nullptr ? assets->CreateSceneObject(DIALOG_NAME) : SP<ManagedSceneObject>();
    // Without its scene the dialog is empty; Play and close are missing, the back button still closes it.
    if (scene.IsNull() || scene->Get() == nullptr)
    {
        CLog::Error("LevelInfoDialogView: no scene \"LevelInfoDialogView\"; the dialog is empty");
        // The constructor and Find call into the root without a null check, so an empty scene
        // takes the place of a missing one.
        scene = SP<ManagedSceneObject>(new EmptyManagedSceneObject());
    }
    return scene;
}

LevelInfoDialogView::LevelInfoDialogView(Robotlegs::ServiceLocator& locator, CSceneObject& parent, unsigned int levelId,
                                         unsigned int stars, const CVector<SP<GrellSharedToplistEntry>>* toplistEntries,
                                         const CVector<SP<ViewItemTarget>>& targets, bool isBossLevel,
                                         const CVector<unsigned int>& scoreTargets, unsigned int numberOfMoves)
    : DialogView(locator, CreateDialogScene(locator), &parent, true, true, LOCATION_CENTRE)
    , boosterNames(locator.Resolve<BoosterIdToNameMapping>())
    , entityNames(locator.Resolve<EntityIdToNameMapping>())
    , assets(locator.Resolve<IAssetManager>())
    , levelId(levelId)
    , boostersGroup(nullptr)
    , classicRequirementsGroup(nullptr)
    , bossRequirementsGroup(nullptr)
    , title(nullptr)
    , isBossLevel(isBossLevel)
    , scoreTargets(scoreTargets)
    , numberOfMoves(numberOfMoves)
{
    CSceneObject* root = GetSceneObject();
    // Looked up here first because the factory logs an error for a missing child; a scene without
    // this button is accepted silently.
    if (root->Find(CStringId("PlayButton")) != nullptr)
        playButton = DialogButtonFactory::Create(root, "PlayButton");
    if (root->Find(CStringId("CloseButton")) != nullptr)
        closeButton = DialogButtonFactory::Create(root, "CloseButton");
    // Both groups must be found before InitBossViewComponents or SetupCropRequirements runs, as
    // those switch them on and off.
    classicRequirementsGroup = Find("ClassicRequirementsGroup");
    bossRequirementsGroup = Find("BossRequirementsGroup");
    title = Find(isBossLevel ? "BossTitle" : "NormalTitle");
    if (CSceneObject* container = Find("ToplistContainer"))
        toplist.reset(new ToplistViewController(locator, *container, CStringId("NoConnection")));
    else
        CLog::Error("LevelInfoDialogView: the dialog of level %u has no \"ToplistContainer\"", levelId);
    boostersGroup = Find("Boosters");
    ShowCorrectNumberOfStars(stars);
    if (isBossLevel)
        InitBossViewComponents();
    else
        SetupCropRequirements(targets);
    ShowStarGoals();
    ShowMoves();
    CSceneObject* levelText = title != nullptr ? title->Find(CStringId("LevelText")) : nullptr;
    if (levelText != nullptr && coreSystems != nullptr)
    {
        const CLocalizationParameter number(CStringId("0"), static_cast<int>(levelId), "%d");
        CSceneObjectTextUtil::Print(coreSystems->GetFonts(), coreSystems->GetLocalizationSystem(), levelText,
                                    CLocalizationParameters(number));
    }
    PopulateToplist(toplistEntries);
    // The layouts are set before ScreenSizeChanged is called, and both come last, when the rows
    // and labels are in place.
    layouts = assets != nullptr ? assets->GetSceneObjectLayouts(DIALOG_NAME) : nullptr;
    if (coreSystems != nullptr)
        ScreenSizeChanged(coreSystems->GetScreenSize());
}

LevelInfoDialogView::~LevelInfoDialogView()
{
    // The controllers refer to slots in the dialog's scene, so they are let go here, before the
    // base class destructor runs.
    boosterViews = CVector<SP<LevelInfoBoosterViewController>>();
    // The group was given bare pointers to these scene objects, so each one is taken out of it
    // before requirementItems lets go of them.
    for (const SP<ManagedSceneObject>& item : requirementItems)
    {
        if (!item.IsNull() && item->Get() != nullptr)
            item->Get()->RemoveFromParent();
    }
    requirementItems = CVector<SP<ManagedSceneObject>>();
    toplist.reset();
    closeButton.reset();
    playButton.reset();
}

CSceneObject* LevelInfoDialogView::Find(const char* name) const { return GetSceneObject()->Find(CStringId(name)); }

void LevelInfoDialogView::Print(CSceneObject* object, const char* text)
{
    // Meant for finished text such as numbers: unlike the level and moves texts, it is printed
    // without the localization system.
    if (object != nullptr && coreSystems != nullptr)
        CSceneObjectTextUtil::Print(coreSystems->GetFonts(), object, CStringId(), text, text);
}

const char* LevelInfoDialogView::GetAmountText(int slot) const
{
    // A slot out of range gives an empty text instead of a read past the array, and a slot that
    // ShowAmounts left unused is empty as well.
    return slot >= 0 && slot < SHOWN_TARGETS ? amountTexts[slot] : "";
}

const char* LevelInfoDialogView::GetStarGoalText(int star) const
{
    return star >= 0 && star < STARS ? starGoalTexts[star] : "";
}

void LevelInfoDialogView::ShowAmounts(const CVector<unsigned int>& amounts)
{
    char name[32];
    for (int i = 0; i < SHOWN_TARGETS; ++i)
    {
        std::snprintf(name, sizeof(name), "RequirementAmount%d", i + 1);
        CSceneObject* text =
            classicRequirementsGroup != nullptr ? classicRequirementsGroup->Find(CStringId(name)) : nullptr;
        amountTexts[i][0] = '\0';
        // The two lists run in step: slot i takes its number from amounts and its position from
        // requirementItems. With two targets, RequirementAmount1 and RequirementAmount2 are filled
        // and the labels after them are hidden. Targets beyond SHOWN_TARGETS keep their picture
        // but get no label.
        if (i >= amounts.GetSize() || i >= requirementItems.GetSize())
        {
            SetVisibility(text, CSceneObject::VISIBILITY_NEVER);
            continue;
        }
        std::snprintf(amountTexts[i], sizeof(amountTexts[i]), "%u", amounts[i]);
        // The text is stored before this check, so GetAmountText can answer even when the scene
        // lacks the label.
        if (text == nullptr)
            continue;
        // Under its picture, wherever the row put it.
        text->GetTransformation().translation.x = requirementItems[i]->Get()->GetTransformation().translation.x;
        text->GetTransformation().changed = true;
        Print(text, amountTexts[i]);
        SetVisibility(text, CSceneObject::VISIBILITY_INHERIT);
    }
}

void LevelInfoDialogView::ShowStarGoals()
{
    // A boss level's stars follow the boss's health, not growth goals.
    const bool shown = !isBossLevel && scoreTargets.GetSize() >= STARS;
    char name[32];
    // The goals are shown together or not at all: with fewer than STARS targets each label is
    // hidden. A target of 40 reads "40%".
    for (int i = 0; i < STARS; ++i)
    {
        std::snprintf(name, sizeof(name), "StarGoal%d", i + 1);
        CSceneObject* text = Find(name);
        starGoalTexts[i][0] = '\0';
        if (!shown)
        {
            SetVisibility(text, CSceneObject::VISIBILITY_NEVER);
            continue;
        }
        std::snprintf(starGoalTexts[i], sizeof(starGoalTexts[i]), "%u%%", scoreTargets[i]);
        Print(text, starGoalTexts[i]);
        SetVisibility(text, CSceneObject::VISIBILITY_INHERIT);
    }
}

void LevelInfoDialogView::ShowMoves()
{
    CSceneObject* plain = Find("NormalPanelText");
    CSceneObject* moves = Find("MovesText");
    // When there is no move count to show, only the moves text is hidden; the plain text is not
    // touched, so the panel keeps its ordinary wording.
    if (isBossLevel || numberOfMoves == 0 || moves == nullptr)
    {
        SetVisibility(moves, CSceneObject::VISIBILITY_NEVER);
        return;
    }
    if (coreSystems != nullptr)
    {
        const CLocalizationParameter count(CStringId("0"), static_cast<int>(numberOfMoves), "%d");
        CSceneObjectTextUtil::Print(coreSystems->GetFonts(), coreSystems->GetLocalizationSystem(), moves,
                                    CLocalizationParameters(count));
    }
    SetVisibility(plain, CSceneObject::VISIBILITY_NEVER);
    SetVisibility(moves, CSceneObject::VISIBILITY_INHERIT);
}

void LevelInfoDialogView::Update(const CTimer& timer)
{
    // There is no toplist when the scene lacks its container.
    if (toplist)
        toplist->Update(timer);
}

SP<LevelInfoBoosterViewController>
LevelInfoDialogView::CreateBoosterView(const CStringId& slotName, unsigned int boosterTypeId, unsigned long long amount)
{
    CSceneObject* slot = boostersGroup != nullptr ? boostersGroup->Find(slotName) : nullptr;
    // A null result means that the slot or the core systems are missing, so callers must check it.
    if (slot == nullptr || coreSystems == nullptr)
        return SP<LevelInfoBoosterViewController>();
    const CString name = boosterNames != nullptr ? boosterNames->GetName(boosterTypeId) : CString("");
    SP<LevelInfoBoosterViewController> controller(
        new LevelInfoBoosterViewController(*coreSystems, *slot, boosterTypeId, name, amount));
    // The dialog keeps a reference of its own, so the controller lives until the destructor even
    // if the caller drops the returned one.
    boosterViews.PushBack(controller);
    return controller;
}

void LevelInfoDialogView::PopulateToplist(const CVector<SP<GrellSharedToplistEntry>>* entries)
{
    if (toplist)
        toplist->Populate(entries);
}

void LevelInfoDialogView::ShowCorrectNumberOfStars(unsigned int stars)
{
    // Stars and bar differ only at three: 2 stars show the first two children of each group, while
    // 3 stars show three stars but four pieces of the bar.
    ShowFirstChildren(Find("Stars"), stars);
    // Three stars fill the bar to its end.
    ShowFirstChildren(Find("GrowthBar"), stars == 3 ? 4 : stars);
}

void LevelInfoDialogView::InitBossViewComponents()
{
    // A missing object is logged but stops nothing, since SetVisibility skips null and the other
    // parts are still switched over.
    for (const char* name : {"NormalPanel", "NormalTitle", "BossPanel", "BossTitle"})
    {
        if (Find(name) == nullptr)
            CLog::Error("LevelInfoDialogView: the boss dialog has no \"%s\"", name);
    }
    SetVisibility(Find("NormalPanel"), CSceneObject::VISIBILITY_NEVER);
    SetVisibility(Find("NormalTitle"), CSceneObject::VISIBILITY_NEVER);
    SetVisibility(Find("BossPanel"), CSceneObject::VISIBILITY_INHERIT);
    SetVisibility(Find("BossTitle"), CSceneObject::VISIBILITY_INHERIT);
    SetVisibility(bossRequirementsGroup, CSceneObject::VISIBILITY_ALWAYS);
    SetVisibility(classicRequirementsGroup, CSceneObject::VISIBILITY_NEVER);
}

void LevelInfoDialogView::SetupCropRequirements(const CVector<SP<ViewItemTarget>>& targets)
{
    SetVisibility(bossRequirementsGroup, CSceneObject::VISIBILITY_NEVER);
    SetVisibility(classicRequirementsGroup, CSceneObject::VISIBILITY_ALWAYS);
    if (classicRequirementsGroup == nullptr || assets == nullptr)
        return;
    static const CStringId STATIC("static");
    CVector<unsigned int> amounts;
    for (const SP<ViewItemTarget>& target : targets)
    {
        // Empty targets are left out before a scene is made, so they take no place in the row.
        if (target.IsNull() || target->amount == 0)
            continue;
        const CStringId sceneId = entityNames != nullptr ? entityNames->GetName(target->itemTypeId) : CStringId();
        const SP<ManagedSceneObject> item = assets->CreateSceneObject(sceneId);
        if (item.IsNull() || item->Get() == nullptr)
            continue;
        GenericSwitcher::AnimationController::ShowSpriteInSpriteModelCombinedObjectOrPlayBoneAnim(*item->Get(), STATIC);
        classicRequirementsGroup->AddSceneObject(item->Get(), -1);
        requirementItems.PushBack(item);
        // Pushed together with the item, after the last check that can skip a target, so both
        // lists keep the same length and order.
        amounts.PushBack(target->amount);
    }
    const int count = requirementItems.GetSize();
    // A single item keeps the position it was created with; only two or more have to be spread
    // out.
    if (count < 2)
    {
        ShowAmounts(amounts);
        return;
    }
    // A row centred on the group.
    float x = static_cast<float>(count / 2) * -REQUIREMENT_PITCH + REQUIREMENT_PITCH / 2.0f;
    // The formula above centres an even count, and an odd one starts half a pitch further left.
    // With pitch P, four items start at -2P + P/2 = -1.5P and end at 1.5P. Three start at -P + P/2
    // - P/2 = -P and stand at -P, 0 and P.
    if (count % 2 != 0)
        x -= REQUIREMENT_PITCH / 2.0f;
    for (const SP<ManagedSceneObject>& item : requirementItems)
    {
        item->Get()->GetTransformation().translation.x = x;
        item->Get()->GetTransformation().changed = true;
        x += REQUIREMENT_PITCH;
    }
    // Called after the row is laid out, because ShowAmounts copies the x of each item to its
    // label.
    ShowAmounts(amounts);
}
