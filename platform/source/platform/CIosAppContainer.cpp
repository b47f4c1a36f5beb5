/*
 * Holds the one shared CIosApp: a second create keeps the first, and the pointer is null before
 * creation and after release.
 */
#include "platform/CIosAppContainer.h"

#include "platform/CIosApp.h"

namespace
{
CIosApp* instance = nullptr;
} // namespace

void CIosAppContainer::CreateInstance()
{
    if (instance == nullptr)
        instance = new CIosApp();
}

CIosApp* CIosAppContainer::GetInstance() { return instance; }

void CIosAppContainer::ReleaseInstance()
{
    delete instance;
    instance = nullptr;
}
