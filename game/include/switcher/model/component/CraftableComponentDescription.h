/*
 * Hands the craftable id from the loaded settings to the pieces' components.
 */
#pragma once
// The shared description of the "craftable" kind: the craftable id.

#include "genericswitcher/model/component/IComponentDescription.h"

class CraftableComponentDescription : public GenericSwitcher::IComponentDescription
{
public:
    CraftableComponentDescription();

    void Init(const SP<GenericSwitcher::IComponentDescriptionDTO>& dto) override;
    // CraftableComponent holds its description by shared pointer, which a plain this could not
    // supply.
    SP<GenericSwitcher::AbstractComponent>
    CreateComponent(const SP<GenericSwitcher::IComponentDescription>& self) override;

    int GetCraftableId() const { return craftableId; }

private:
    int craftableId;
};
