/*
 * Keeps text properties by name as heap copies that it owns. Replacing a style writes into the
 * existing copy, so a pointer from GetTextStyle stays valid until the destructor and sees the new
 * values.
 */
#include "core/text/CTextStyles.h"

CTextStyles::CTextStyles() : styles(5, true) {}

CTextStyles::~CTextStyles()
{
    for (int i = 0; i < styles.GetSize(); ++i)
        delete styles.GetEntry(i).value;
}

void CTextStyles::AddTextStyle(const CStringId& name, const SFontTextProperties& properties)
{
    if (SFontTextProperties** stored = styles.Get(name))
        **stored = properties;
    else
        styles.Set(name, new SFontTextProperties(properties));
}

SFontTextProperties* CTextStyles::GetTextStyle(const CStringId& name)
{
    SFontTextProperties** stored = styles.Get(name);
    return stored != nullptr ? *stored : nullptr;
}
