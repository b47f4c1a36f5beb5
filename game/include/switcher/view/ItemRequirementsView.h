#pragma once
// The list of a level's targets with how far each came and a check box, in the end-game swipe
// and the game-over dialogs: four slots under the given object, unused ones hidden.

#include "core/base/CAutoPointer.h"
#include "core/base/SP.h"
#include "core/containers/CVector.h"

#include <string>
#include <vector>

class CSceneObject;
class CSceneResources;
class EntityIdToNameMapping;
class IAssetManager;
class ICoreSystems;
class ManagedSceneObject;

namespace GenericSwitcher
{
class ItemTargetProgress;
}

namespace Robotlegs
{
class ServiceLocator;
}

class ItemRequirementsView
{
public:
    static const int SLOTS = 4;
    static const float SUCCESS_TEXT_COLOUR[4];
    static const float FAIL_TEXT_COLOUR[4];

    // parent: the object the slots' children are found under; may be null (nothing is shown).
    ItemRequirementsView(Robotlegs::ServiceLocator& locator, CSceneObject* parent);
    ~ItemRequirementsView();

    void SetItemRequirements(const CVector<SP<GenericSwitcher::ItemTargetProgress>>& progresses);

    // As printed last, by slot: "progress/required", empty for a hidden slot.
    const std::vector<std::string>& GetTexts() const { return texts; }
    // "checkbox_success" or "checkbox_fail" by slot, empty for a hidden slot.
    const std::vector<std::string>& GetCheckBoxes() const { return checkBoxes; }

private:
    CSceneObject* Find(const char* format, int slot) const;

    IAssetManager* assets;
    ICoreSystems* coreSystems;
    EntityIdToNameMapping* entityNames;
    CSceneObject* parent;
    CAutoPointer<CSceneResources> resources;
    CVector<SP<ManagedSceneObject>> pictures;
    std::vector<std::string> texts;
    std::vector<std::string> checkBoxes;
};
