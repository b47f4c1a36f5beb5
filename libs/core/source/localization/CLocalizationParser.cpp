/*
 * Reads a table of quoted key and text pairs byte by byte and adds each pair to a
 * CLocalizationSystem. Quotes delimit the fields, a comma outside them after a key announces the
 * text, and the closing quote of the text ends the record. Line breaks have no meaning of their
 * own, so a text may span lines.
 */
#include "core/localization/CLocalizationParser.h"

#include "core/base/CLog.h"
#include "core/io/CFileData.h"
#include "core/localization/CLocalizationSystem.h"
#include "core/strings/qvString.h"

namespace
{
enum ETarget
{
    TARGET_KEY = 0,
    TARGET_TEXT = 1,
};

// One of the two record buffers: written from the start of a field, never past its last byte,
// which stays the NUL.
struct SField
{
    SField(char* bytes, int size) : bytes(bytes), size(size), used(0), overflow(false) {}

    // The caller owns the position n, while used remembers the furthest byte written for Restart.
    // A buffer of 4 takes 3 bytes; a fourth is dropped and marks the field until the next Restart.
    void Store(int& n, char c)
    {
        if (n >= size - 1)
        {
            overflow = true;
            return;
        }
        bytes[n++] = c;
        if (n > used)
            used = n;
    }

    // Zero-fills what was written, so no byte of an earlier run stays behind a shorter key.
    void Restart()
    {
        qvMemSet(bytes, 0, static_cast<unsigned long>(used));
        used = 0;
        overflow = false;
    }

    char* bytes;
    int size;
    int used;
    bool overflow;
};
} // namespace

void CLocalizationParser::ParseCsv(CLocalizationSystem* system, const char* path)
{
    if (system == nullptr)
        return;
    CFileData file(path);
    if (file.GetSize() == 0)
    {
        CLog::Debug("Localization table %s is missing or empty", path != nullptr ? path : "(null)");
        return;
    }
    ParseCsv(*system, reinterpret_cast<const char*>(file.GetData()), file.GetSize(), path);
}

void CLocalizationParser::ParseCsv(CLocalizationSystem& system, const char* data, unsigned int size, const char* name)
{
    if (data == nullptr)
        return;
    // Once per table, not per record: the text buffer is too large for the stack.
    char keyBuffer[KEY_BUFFER_SIZE] = {};
    // Freed only at the end of the function, so the loop must not return early.
    char* textBuffer = new char[TEXT_BUFFER_SIZE]();
    SField fields[2] = {SField(keyBuffer, KEY_BUFFER_SIZE), SField(textBuffer, TEXT_BUFFER_SIZE)};

    bool escape = false;
    bool inQuotes = false;
    ETarget target = TARGET_KEY;
    ETarget nextTarget = TARGET_KEY;
    int n = 0;
    for (unsigned int i = 0; i < size; ++i)
    {
        const char c = data[i];
        // Tested first, so an escaped quote, comma or backslash is stored without its special
        // meaning. Other bytes are stored as they are too: \n gives the letter n.
        if (escape)
        {
            fields[target].Store(n, c);
            escape = false;
        }
        else if (c == '\\')
        {
            escape = true;
        }
        else if (c == ',')
        {
            // Only notes that a text follows; the switch happens at its opening quote. Commas
            // inside quotes are ordinary bytes.
            if (!inQuotes && target == TARGET_KEY)
                nextTarget = TARGET_TEXT;
            else
                fields[target].Store(n, c);
        }
        else if (c == '"')
        {
            inQuotes = !inQuotes;
            if (target == TARGET_TEXT && !inQuotes)
            {
                // An oversized record is skipped whole, as a cut key could match a different
                // entry.
                if (fields[TARGET_KEY].overflow || fields[TARGET_TEXT].overflow)
                    CLog::Error("Localization table %s: record with a key over %d or a text over %d bytes skipped "
                                "(key starts \"%.32s\")",
                                name, KEY_BUFFER_SIZE - 1, TEXT_BUFFER_SIZE - 1, keyBuffer);
                else
                    system.AddString(CStringId(static_cast<const char*>(keyBuffer)), textBuffer);
                fields[TARGET_KEY].Restart();
                fields[TARGET_TEXT].Restart();
                target = TARGET_KEY;
                nextTarget = TARGET_KEY;
                n = 0;
            }
            else
            {
                n = 0;
                target = nextTarget;
                // Unless another comma comes first, the next quoted field is a key again.
                nextTarget = TARGET_KEY;
                // Bytes between records, such as a line break, have landed in the key buffer and
                // are wiped at the opening quote.
                if (inQuotes)
                    fields[target].Restart();
            }
        }
        else
        {
            fields[target].Store(n, c);
        }
    }
    delete[] textBuffer;
}
