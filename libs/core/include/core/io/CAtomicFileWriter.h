#pragma once
// Writes state files so that a crash never leaves a half-written one: the bytes go to a
// temporary file in the same folder, reach the disk, and the temporary file is renamed over
// the old one. Readers see either the old contents or the new, never a mixture. The temporary
// file a write killed before its rename leaves is removed by the next write of the path, so
// writers of one path take turns.

class CAtomicFileWriter
{
public:
    enum EAccess
    {
        // Mode 0644; the folder must exist.
        ACCESS_SHARED = 0,
        // Mode 0600, for files that hold a user's state; missing folders on the way are made
        // with mode 0700 (existing ones are left as they are).
        ACCESS_PRIVATE = 1,
    };

    // Replaces path with size bytes of data (size 0 writes an empty file). False, logged with
    // the path, when any step fails; the old file is then left as it was and no temporary file
    // remains.
    static bool Write(const char* path, const void* data, unsigned int size, EAccess access = ACCESS_SHARED);

    // Hears every write that fails on the way to the disk, after its error is logged: the path
    // and the system's reason. One listener for the process (null for none); it is called on
    // whichever thread wrote.
    typedef void (*FFailureListener)(const char* path, const char* reason);
    static void SetFailureListener(FFailureListener listener);

    // Hears every write that reached the disk whole, right after its rename: the path. One
    // listener for the process (null for none), called on whichever thread wrote; for tools
    // that watch what a run keeps (scripted runs killed after a given write).
    typedef void (*FWrittenListener)(const char* path);
    static void SetWrittenListener(FWrittenListener listener);
};
