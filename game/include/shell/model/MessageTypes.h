#pragma once
// Message types match by prefix: "giveLifeXYZ" is a "giveLife". Types and data come from other
// players and are never trusted: null reads as empty text.

#include "core/strings/CString.h"

namespace MessageTypes
{
// Whether the type begins with the prefix; a null type or prefix begins with nothing.
bool BeginsWith(const char* type, const char* prefix);
inline bool BeginsWith(const char* type, const CString& prefix) { return BeginsWith(type, prefix.Get()); }
inline bool BeginsWith(const CString& type, const CString& prefix) { return BeginsWith(type.Get(), prefix.Get()); }
// The data as a collaboration id: only plain decimal digits of a positive int; false otherwise.
bool ParseCollaborationId(const char* data, int& id);
} // namespace MessageTypes
