#pragma once
// Receives what the XML scanner finds, in document order. Names, texts and values are spans
// into the scanned bytes, neither copied nor terminated. line is the 1-based line of the
// scanner's position.

class IXMLParser
{
public:
    virtual ~IXMLParser() {}

    virtual void StartTag(const char* name, unsigned int length, unsigned int line) = 0;
    virtual void SetTagValue(const char* text, unsigned int length, unsigned int line) = 0;
    virtual void SetTagAttribute(const char* name, unsigned int nameLength, const char* value,
                                 unsigned int valueLength) = 0;
    virtual void EndTag(const char* name, unsigned int length, unsigned int line) = 0;
};
