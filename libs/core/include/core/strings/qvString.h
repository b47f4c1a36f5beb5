#pragma once
// Thin wrappers of the C library's string, memory and formatting functions, so that all
// byte-string work goes through one set of names.

#include <cstddef>

void* qvMemSet(void* buffer, int value, unsigned long size);
void* qvMemCpy(void* destination, const void* source, unsigned long size);
void* qvMalloc(unsigned long size);
void qvFree(void* pointer);
unsigned long qvStrLen(const char* text);
int qvStrCmp(const char* a, const char* b);
int qvStrnCmp(const char* a, const char* b, unsigned long count);
char* qvStrCpy(char* destination, const char* source);
char* qvStrnCpy(char* destination, const char* source, unsigned long count);
char* qvStrCat(char* destination, const char* source);
const char* qvStrChr(const char* text, int character);
const char* qvStrStr(const char* text, const char* pattern);
unsigned long qbStrcspn(const char* text, const char* reject);
int qvAtoi(const char* text);
float qvAtof(const char* text);

typedef int (*FSprintf)(char* buffer, const char* format, ...);
typedef int (*FSnprintf)(char* buffer, size_t size, const char* format, ...);
typedef int (*FSscanf)(const char* text, const char* format, ...);

FSprintf GetSprintf();
FSnprintf GetSnprintf();
FSscanf GetSscanf();

// Makes an snprintf result safe to use: terminates at result when it fits, otherwise (an
// error or a truncated text) at the buffer's last byte.
void qvNullTerminateSnprintf(int result, int size, char* buffer);
