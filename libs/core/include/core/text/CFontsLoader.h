#pragma once
// Reads the fonts file: <Fonts> with <BitmapFont>, <UnicodeFont> and <SystemFont> entries,
// each registered in document order.

class CFonts;

class CFontsLoader
{
public:
    // A missing file or another root registers nothing (logged).
    static void Load(CFonts& fonts, const char* path);
    // Starts decoding the file's bitmap-font pictures on worker threads, for a Load that follows.
    static void DecodeAhead(CFonts& fonts, const char* path);
};
