#pragma once
// A debugging report of the loaded textures as CSV: name, nominal size, bits per pixel and bytes.

class CTextureManager;

class CTextureManagerUtil
{
public:
    // Creates or truncates path; nothing is written when it cannot be opened (logged).
    static void DumpLoadedTextureInfoToCSVFile(CTextureManager* manager, const char* path);
};
