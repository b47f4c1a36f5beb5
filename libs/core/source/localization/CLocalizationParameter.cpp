/*
 * Holds a named value for a placeholder, either as a pointer to outside text or as a number
 * formatted into its own buffer.
 */
#include "core/localization/CLocalizationParameter.h"

#include "core/strings/qvString.h"

CLocalizationParameter::CLocalizationParameter() : name(), text(nullptr) {}

// Only the pointer is kept, so the text must outlive this parameter and its copies.
CLocalizationParameter::CLocalizationParameter(const CStringId& name, const char* text) : name(name), text(text) {}

CLocalizationParameter::CLocalizationParameter(const CStringId& name, int value, const char* format)
    : name(name), text(nullptr)
{
    // One byte short of the buffer: the number keeps at most 14 characters.
    const int size = BUFFER_SIZE - 1;
    char* own = buffer.GetData();
    const int result = GetSnprintf()(own, static_cast<size_t>(size), format != nullptr ? format : "%d", value);
    qvNullTerminateSnprintf(result, size, own);
    text = own;
}

CLocalizationParameter::CLocalizationParameter(const CLocalizationParameter& other) : name(), text(nullptr)
{
    *this = other;
}

CLocalizationParameter& CLocalizationParameter::operator=(const CLocalizationParameter& other)
{
    if (&other == this)
        return *this;
    name = other.name;
    buffer = other.buffer;
    // A pointer into the other object's buffer is redirected to this one's, or it would dangle
    // once the other is gone.
    text = other.text == other.buffer.GetData() ? buffer.GetData() : other.text;
    return *this;
}
