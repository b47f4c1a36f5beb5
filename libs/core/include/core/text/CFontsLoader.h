#pragma once
// Reads the fonts file: <Fonts> with <BitmapFont>, <UnicodeFont> and <SystemFont> entries,
// each registered in document order.

class CFonts;

class CFontsLoader
{
public:
    // A missing file or another root registers nothing (logged).
    static void Load(CFonts& fonts, const char* path);
};
