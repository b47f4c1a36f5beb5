// Any bytes as "TutorialProgression.dat": no crash, hang or leak; a record read from them holds
// exactly what queries answer, and writing it back reads back the same.
#include "core/base/CLog.h"
#include "core/strings/CString.h"
#include "tutorial/AppUserCompletedTutorialsDto.h"
#include "tutorial/TutorialProgressionManager.h"
#include "vedozorari-common/persistence/IPersistenceManager.h"
#include "vedozorari/connection/SignIn.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace
{
// The one file, in memory.
class OneFile : public Vedozorari::IPersistenceManager
{
public:
    bool LoadText(const char*, std::string& text, long long) const override
    {
        text = content;
        return true;
    }
    bool LoadText(const char*, CString& text, long long) const override
    {
        text.Set(content.c_str());
        return true;
    }
    bool SaveText(const char*, const char* text, unsigned int length, long long userId) const override
    {
        if (userId != 0)
            std::abort();
        saved = length == 0 ? std::string(text) : std::string(text, length);
        return true;
    }
    bool LoadBinary(const char*, void*, unsigned int, long long) const override { return false; }
    bool SaveBinary(const char*, void*, unsigned int, long long) const override { return false; }
    bool Exists(const char*, long long) const override { return true; }

    std::string content;
    mutable std::string saved;
};

class NoUser : public Vedozorari::ICoreUserIdProvider
{
public:
    long long GetCoreUserId() override { return 0; }
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    OneFile file;
    file.content.assign(reinterpret_cast<const char*>(data), size);
    NoUser user;
    TutorialProgressionManager manager(file, user);
    manager.Initialize();
    const CVector<int>& ids = manager.GetRecord().GetCompleteTutorialIds();
    for (int i = 0; i < ids.GetSize(); ++i)
    {
        if (!manager.IsTutorialGroupCompleted(ids[i]))
            std::abort();
    }
    // A new group writes the whole record, which reads back with that group last.
    const int fresh = -12345;
    if (manager.IsTutorialGroupCompleted(fresh))
        return 0;
    manager.TutorialGroupCompleted(fresh);
    AppUserCompletedTutorialsDto reread;
    if (!reread.FromJson(file.saved.c_str()) || reread.GetCompleteTutorialIds().GetSize() != ids.GetSize() ||
        reread.GetCompleteTutorialIds()[ids.GetSize() - 1] != fresh)
        std::abort();
    return 0;
}
