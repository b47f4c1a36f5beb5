#pragma once
// Folders of this checkout and of its build, as the test executables find them at run time.
// Test objects name them by relative paths only: an absolute path in an object's compile command
// would keep the compiler cache from serving another checkout of the same commit.

// The path below the checkout's root ("res"); the root itself for "".
const char* GrellSourcePath(const char* relative);
// The path below the build's root ("platform/grell").
const char* GrellBuildPath(const char* relative);
