#pragma once
// Reads whole files through the platform file.

class CAppFileUtil
{
public:
    // A new array (free with delete[]) holding the file's bytes, size = the bytes read; null
    // and size 0 for a null path, a file that does not open and an empty file. The flag is
    // handed to the platform file.
    static unsigned char* LoadFileData(const char* path, unsigned int& size, bool flag = false);
};
