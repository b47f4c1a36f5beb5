#pragma once
// The program's delegate: the application delegate, through which opened URLs pass.

#include "platform/AppDelegate.h"

class BrixelAppDelegate : public AppDelegate
{
public:
    explicit BrixelAppDelegate(const CHostOptions& options) : AppDelegate(options) {}

    bool OpenUrl(const char* url) override { return AppDelegate::OpenUrl(url); }
    bool HandleOpenUrl(const char* url) override { return AppDelegate::HandleOpenUrl(url); }
};
