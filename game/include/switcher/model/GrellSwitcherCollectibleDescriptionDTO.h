#pragma once
// One collectible of a collection as the board sees it: its id and its name, which is also the
// name of its picture and its text's localization key.

#include "core/strings/CString.h"

class GrellSwitcherCollectibleDescriptionDTO
{
public:
    GrellSwitcherCollectibleDescriptionDTO(unsigned int id, const CString& name) : id(id), name(name) {}

    unsigned int GetId() const { return id; }
    const CString& GetName() const { return name; }

private:
    unsigned int id;
    CString name;
};
