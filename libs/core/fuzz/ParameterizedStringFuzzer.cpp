// Any text with placeholders parses and formats within its buffers, stored or literal.
#include "core/base/CLog.h"
#include "core/containers/CStaticArray.h"
#include "core/localization/CLocalizationParameters.h"
#include "core/localization/CParameterizedString.h"
#include "core/localization/CParameterizedStringParser.h"
#include "core/localization/CParameterizedStringUtil.h"

#include <cstddef>
#include <cstdint>
#include <string>

// Takes one input down two routes with the same parameters: split once into a stored format and
// its ids, which are then formatted, or handed over as raw text on each call. Nothing is compared,
// so only a crash or a sanitizer report counts as a failure.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    // The copy adds the closing zero that the input bytes lack. Readers of c_str() stop at the
    // first zero byte, so "ab\0cd" is used as "ab".
    const std::string text(reinterpret_cast<const char*>(data), size);
    const CLocalizationParameter a(CStringId("a"), "value of a");
    // Puts a null value under a default id in the list, beside an ordinary one.
    const CLocalizationParameter empty(CStringId(), nullptr);
    const CLocalizationParameters parameters(a, empty);

    CParameterizedString stored;
    stored.Set(text.c_str());
    CStaticArray<char, 32> small;
    CStaticArray<char, 4096> out;
    // Four values of a make 40 characters, too many for small but well within out, so one input
    // can meet both the cut and the full result.
    CParameterizedStringParser::GetString(small, stored.GetFormat(), stored.GetParameterIds(), parameters.GetList());
    CParameterizedStringParser::GetString(out, stored.GetFormat(), stored.GetParameterIds(), parameters.GetList());
    CParameterizedStringUtil::GetString<16>(small, text.c_str(), parameters.GetList());
    CParameterizedStringUtil::GetString<4096>(out, text.c_str(), parameters.GetList());
    // The input itself as a format: anything that is not Parse's own is refused.
    CParameterizedStringParser::GetString(out, text.c_str(), stored.GetParameterIds(), parameters.GetList());
    return 0;
}
