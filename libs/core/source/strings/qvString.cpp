/*
 * Forwards memory, string and formatting calls to the C runtime under the program's own names.
 * Arguments pass through unchanged, so the runtime's preconditions hold for callers: terminated
 * strings, destinations that are large enough and copies that do not overlap. The formatting
 * functions are handed out as pointers, which lets callers pass variable arguments directly.
 */
#include "core/strings/qvString.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

void* qvMemSet(void* buffer, int value, unsigned long size) { return std::memset(buffer, value, size); }
void* qvMemCpy(void* destination, const void* source, unsigned long size)
{
    return std::memcpy(destination, source, size);
}
void* qvMalloc(unsigned long size) { return std::malloc(size); }
void qvFree(void* pointer) { std::free(pointer); }
unsigned long qvStrLen(const char* text) { return std::strlen(text); }
int qvStrCmp(const char* a, const char* b) { return std::strcmp(a, b); }
int qvStrnCmp(const char* a, const char* b, unsigned long count) { return std::strncmp(a, b, count); }
char* qvStrCpy(char* destination, const char* source) { return std::strcpy(destination, source); }
// As with strncpy, a source of count or more characters leaves the destination without a
// terminator.
char* qvStrnCpy(char* destination, const char* source, unsigned long count)
{
    return std::strncpy(destination, source, count);
}
char* qvStrCat(char* destination, const char* source) { return std::strcat(destination, source); }
const char* qvStrChr(const char* text, int character) { return std::strchr(text, character); }
const char* qvStrStr(const char* text, const char* pattern) { return std::strstr(text, pattern); }
unsigned long qbStrcspn(const char* text, const char* reject) { return std::strcspn(text, reject); }
int qvAtoi(const char* text) { return std::atoi(text); }
float qvAtof(const char* text) { return static_cast<float>(std::atof(text)); }

FSprintf GetSprintf() { return &std::sprintf; }
FSnprintf GetSnprintf() { return &std::snprintf; }
FSscanf GetSscanf() { return &std::sscanf; }

// Takes the return value of the snprintf call that filled the buffer. With size 8, a result of 5
// terminates at index 5; a result of 8 (cut text) or -1 (failure) terminates at index 7.
void qvNullTerminateSnprintf(int result, int size, char* buffer)
{
    if (size <= 0 || buffer == nullptr)
        return;
    if (result >= 0 && result < size)
        buffer[result] = '\0';
    else
        buffer[size - 1] = '\0';
}
