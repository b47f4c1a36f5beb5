#pragma once
// The holder of the process-wide app.

class CIosApp;

class CIosAppContainer
{
public:
    // Makes the app unless one exists.
    static void CreateInstance();
    // The app, or null.
    static CIosApp* GetInstance();
    static void ReleaseInstance();
};
