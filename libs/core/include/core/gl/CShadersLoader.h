#pragma once
// Reads the shaders list ("res/shaders.xml"): one "Shader" element per program with its two
// source files and the vertex attributes it binds, each added to the registry in order.

#include <functional>

class CShaders;

class CShadersLoader
{
public:
    // Longer names in the file are cut to these lengths.
    static constexpr int MAX_FILE_NAME_LENGTH = 127;
    static constexpr int MAX_ATTRIBUTE_NAME_LENGTH = 63;

    // False, logged, when the file is missing or its root is not "Shaders". A program compiles
    // for a good while on a busy machine: stop, when given, is asked before each, and once it
    // answers true the programs left are not loaded.
    static bool Load(CShaders& shaders, const char* path, const std::function<bool()>& stop = nullptr);
};
