#pragma once
// The byte pieces the store's files are made of: signed 32-bit little-endian integers and
// texts stored as a size (terminator included) followed by the NUL-terminated bytes.

#include <cstdint>
#include <string>

class CDataBuffer;

namespace StoreFileFormat
{
bool ReadInt(CDataBuffer& buffer, int32_t& value);
// The text where it stands in data (the bytes the buffer reads); null when the size is below
// 1, reaches past the end or the last byte is not the terminator.
const char* ReadText(CDataBuffer& buffer, const unsigned char* data);
void AppendInt(std::string& out, int32_t value);
void AppendText(std::string& out, const char* text);
} // namespace StoreFileFormat
