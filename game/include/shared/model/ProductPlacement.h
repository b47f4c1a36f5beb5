#pragma once
// Where a purchase was offered (before a level, in it, after it, on the map, at a collection
// unlock, in the message centre) and for which level; the text is what the backend is told.

#include "core/strings/CString.h"

class ProductPlacement
{
public:
    static const CString PRE;
    static const CString INGAME;
    static const CString POST;
    static const CString MAP;
    static const CString COLLUNLCK;
    static const CString MSG;

    // The text is "<name>,,<level id>".
    ProductPlacement(const CString& name, int levelId);

    const CString& GetName() const { return name; }
    int GetLevelId() const { return levelId; }
    const CString& GetText() const { return text; }

private:
    CString name;
    int levelId;
    CString text;
};
