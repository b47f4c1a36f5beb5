#pragma once
// The fonts of a language whose texts the Latin-1 bitmap fonts cannot print: the fonts file's
// Unicode font is registered under the bitmap fonts' names before the file itself is loaded,
// so every text naming a bitmap font prints with it.

class CFonts;

class LanguageFonts
{
public:
    // The Unicode entry of the fonts file that stands in for the bitmap fonts.
    static constexpr const char* UNICODE_FONT = "Unicode";

    // Registers the fonts file's Unicode entry under the name of each of its bitmap fonts;
    // returns how many were registered. A file without that entry registers nothing (logged).
    static int RegisterUnicodeUnderBitmapNames(CFonts& fonts, const char* path);
};
