#pragma once
// One collect goal of a level as the shell hands it over: an entity type and how many.

namespace GenericSwitcher
{
class SwitcherItemTargetDTO
{
public:
    SwitcherItemTargetDTO(unsigned int typeId, unsigned int amount) : typeId(typeId), amount(amount) {}

    unsigned int GetTypeId() const { return typeId; }
    unsigned int GetAmount() const { return amount; }

private:
    unsigned int typeId;
    unsigned int amount;
};
} // namespace GenericSwitcher
