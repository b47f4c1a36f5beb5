// One text through every reader of the per-user state files of lives, boosters, collaboration
// gates and the social-user caches. No crash, hang or leak; what is read writes back out and
// reads again to the same thing.
#include "core/base/CLog.h"
#include "derar/booster/CBoosterManager.h"
#include "derar/collaboration/CCollaborationManager.h"
#include "derar/life/CLifeManager.h"
#include "vedozorari/socialuser/CSocialUserSerializer.h"

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

namespace
{
// Writes the users out as one text, the form in which two lists are compared.
std::string Users(const CVector<Vedozorari::CAppSocialUser>& users)
{
    CVector<Vedozorari::CAppSocialUser*> pointers;
    // The serializer takes pointers to non-const users. They point into the caller's list, which
    // outlives the call.
    for (const Vedozorari::CAppSocialUser& user : users)
        pointers.PushBack(const_cast<Vedozorari::CAppSocialUser*>(&user));
    CString text;
    Vedozorari::CSocialUserSerializer::SerializeUsers(pointers, text);
    // A std::string must not be built from null, so a null text becomes an empty one.
    return text.Get() != nullptr ? text.Get() : "";
}

// Reads into a fresh map and writes it out again. Feeding the result back in shows whether the
// written form is stable.
std::string Gates(const char* text, int length)
{
    Derar::CCollaborationContainerMap map(Derar::CCollaborationManager::HashId, 4, true);
    Derar::CCollaborationManager::ReadContainers(text, length, map, "fuzz");
    return Derar::CCollaborationManager::WriteContainers(map);
}

// The same for boosters, starting from an empty list. The purchases delivered are left out on both
// sides, as neither call is given a place for them.
std::string Boosters(const char* text, int length)
{
    CVector<Derar::AppBoosterDto> list;
    Derar::CBoosterManager::ReadRecords(text, length, list);
    return Derar::CBoosterManager::WriteRecords(list);
}
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // A static initialiser, so the level is set once, at the first input, and not for each one.
    static const bool quiet = (CLog::SetLevel(CLog::LEVEL_NONE), true);
    (void)quiet;
    // The readers of whole files take text up to its end; the user caches read a C string.
    const std::string input(reinterpret_cast<const char*>(data), size);
    // A zero byte inside the input ends it for the user caches, while the other readers get the
    // full length.
    const char* text = input.c_str();
    const int length = static_cast<int>(input.size());

    Derar::SLifeState life;
    // Input that is refused is fine and skipped, but text written by WriteState must be accepted.
    // Both reads get the same 1800, so a difference can only come from the text.
    if (Derar::CLifeManager::ReadState(text, length, 1800, life))
    {
        const std::string written = Derar::CLifeManager::WriteState(life);
        Derar::SLifeState again;
        if (!Derar::CLifeManager::ReadState(written.data(), static_cast<int>(written.size()), 1800, again) ||
            Derar::CLifeManager::WriteState(again) != written)
            std::abort();
    }

    // The raw input may differ from what is written, for instance in spacing, so the comparison is
    // between the first written text and the second.
    const std::string boosters = Boosters(text, length);
    if (Boosters(boosters.data(), static_cast<int>(boosters.size())) != boosters)
        std::abort();

    const std::string gates = Gates(text, length);
    if (Gates(gates.data(), static_cast<int>(gates.size())) != gates)
        std::abort();

    Vedozorari::CAppSocialUser user;
    if (Vedozorari::CSocialUserSerializer::DeserializeUser(text, user))
    {
        CString written;
        Vedozorari::CSocialUserSerializer::SerializeUser(user, written);
        Vedozorari::CAppSocialUser again;
        CString rewritten;
        // The serializer's own output has to be readable, unlike the input, so a refusal here is
        // an error.
        if (!Vedozorari::CSocialUserSerializer::DeserializeUser(written.Get(), again))
            std::abort();
        Vedozorari::CSocialUserSerializer::SerializeUser(again, rewritten);
        if (std::strcmp(written.Get(), rewritten.Get()) != 0)
            std::abort();
    }
    CVector<Vedozorari::CAppSocialUser> users;
    // The result is not checked: whatever ended up in the list, even nothing, has to survive the
    // round trip.
    Vedozorari::CSocialUserSerializer::DeserializeUsers(text, users);
    const std::string friends = Users(users);
    CVector<Vedozorari::CAppSocialUser> usersAgain;
    Vedozorari::CSocialUserSerializer::DeserializeUsers(friends.c_str(), usersAgain);
    if (Users(usersAgain) != friends)
        std::abort();
    return 0;
}
