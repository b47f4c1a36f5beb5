#pragma once
// Reads a property file: pairs of whitespace-separated words, key then value, with '#'
// comments running to the end of the line wherever a key or a value is expected. A value may
// stand on a later line than its key. There is no syntax error; a key without a value at the
// end gets the empty text.

class CHashProperties;

class CHashPropertiesLoader
{
public:
    // Keys and values longer than this are cut to it.
    static const int MAX_WORD_LENGTH = 511;

    // Adds to what properties holds and overwrites equal keys; a missing file adds nothing.
    static void Load(CHashProperties* properties, const char* path);
    static void Load(CHashProperties* properties, const unsigned char* data, unsigned int length);

    // count = the number of leading bytes that are whitespace or comments.
    static void ReadWhiteSpacesAndComments(const unsigned char* data, unsigned int length, unsigned int& count);
    // count = the offset just after the run of line-end bytes that ends the first line, or
    // length when there is no line end.
    static void ReadToEol(const unsigned char* data, unsigned int length, unsigned int& count);
};
