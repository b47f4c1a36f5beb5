#pragma once
// Named base layouts for text objects: a "Text" element naming a style starts from a copy of
// its properties instead of the defaults.

#include "core/containers/CStringIdHashMap.h"
#include "core/text/SFontTextProperties.h"

class CTextStyles
{
public:
    CTextStyles();
    // Deletes the stored properties.
    ~CTextStyles();
    CTextStyles(const CTextStyles&) = delete;
    CTextStyles& operator=(const CTextStyles&) = delete;

    // Stores a copy; a name stored already takes the new properties.
    void AddTextStyle(const CStringId& name, const SFontTextProperties& properties);
    // The stored properties, or null.
    SFontTextProperties* GetTextStyle(const CStringId& name);

private:
    CStringIdHashMap<SFontTextProperties*> styles;
};
