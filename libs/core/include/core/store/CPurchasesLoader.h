#pragma once
// Reads and writes the delivered purchases file: version 1, the record count, then per record
// the product id and the receipt, each as a 32-bit size (terminator included) and the
// NUL-terminated text. Integers are signed 32-bit little-endian.

class CFileData;
class CPurchases;

class CPurchasesLoader
{
public:
    // False, leaving the list as it was, for a missing or empty file. A malformed file is
    // logged and deleted, the list cleared, and the answer false.
    static bool LoadPurchases(CPurchases& purchases, const char* path);
    // Clears the list and reads the bytes; false on a wrong version or a size or text that
    // reaches past the end or lacks its terminator (records read before stay in the list).
    static bool Load(CPurchases& purchases, const unsigned char* data, unsigned int size);
    // Replaces the file atomically, readable by the user only; false when that fails.
    static bool SavePurchases(const CPurchases& purchases, const char* path);
};
