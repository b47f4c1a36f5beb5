#pragma once
// Settings of the "craftable" component kind: the id under which a piece counts for crafting.

#include "genericswitcher/model/component/IComponentDescriptionDTO.h"

class CraftableComponentDescriptionDTO : public GenericSwitcher::IComponentDescriptionDTO
{
public:
    CraftableComponentDescriptionDTO();

    // "id" is required: absent it stays -1, present but not an integer it reads as 0.
    bool FromJson(const Json::CJsonNode& node) override;

    int GetId() const { return id; }

private:
    int id;
};
