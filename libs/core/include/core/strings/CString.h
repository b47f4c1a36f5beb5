#pragma once
// Owned heap text: a NUL-terminated byte string, or null when there is no text.

class CString
{
public:
    CString();
    CString(const char* text);
    CString(const CString& other);
    ~CString();

    // A deep copy; assigning a string to itself changes nothing.
    CString& operator=(const CString& other);

    // Copies before freeing the old bytes, so a pointer into the held text is a valid source.
    // A null text leaves the string null.
    void Set(const char* text);
    // Exactly length bytes of data, terminated; null data leaves the string null.
    void Set(const char* data, int length);

    // The text, or null when there is none.
    const char* Get() const { return text; }
    bool IsNull() const { return text == nullptr; }

private:
    void Replace(char* copy);

    char* text;
};
