#pragma once
// Where a purchase was offered: before a level, in it or after it, and for which level.

#include "core/strings/CString.h"

class ProductPlacement
{
public:
    static const char* const PRE;
    static const char* const INGAME;
    static const char* const POST;

    ProductPlacement(const char* name, unsigned int levelId);

    const CString& GetName() const { return name; }
    unsigned int GetLevelId() const { return levelId; }

private:
    CString name;
    unsigned int levelId;
};
