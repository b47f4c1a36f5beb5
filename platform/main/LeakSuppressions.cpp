// The session bus library keeps global state that only its own shutdown frees, and SDL never
// calls that; the leak checker of sanitized builds is told to pass over it.
#if defined(__SANITIZE_ADDRESS__)
extern "C" const char* __lsan_default_suppressions() { return "leak:libdbus-1.so\n"; }
#endif
