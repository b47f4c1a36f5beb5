/*
 * Reads an XML table of sounds and registers each usable entry with CSounds as an effect or as
 * music; both public loaders share one routine and differ in a flag. Nothing is loaded into the
 * sound manager here, so the handles must be created through CSounds afterwards. A missing table
 * or wrong root fails the whole call, while a bad entry is skipped and the rest still count.
 */
#include "core/sound/CSoundsLoader.h"

#include "core/base/CLog.h"
#include "core/io/CFile.h"
#include "core/io/IFileLocator.h"
#include "core/sound/CSounds.h"
#include "core/strings/CString.h"
#include "core/strings/qvString.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

bool CSoundsLoader::Load(CSounds& sounds, const char* path, IFileLocator* locator, bool music)
{
    const char* table = path != nullptr ? path : "";
    if (!CFile(table, CFile::FILE_MODE_READ, true).IsOpen())
    {
        CLog::Error("Sounds: \"%s\" is missing; no %s registered", table, music ? "music" : "effects");
        return false;
    }
    Xml::CXmlFile file(table, true);
    const Xml::CXmlNode root(file);
    if (!root.CompareName("Sounds"))
    {
        CLog::Error("Sounds: \"%s\" has no \"Sounds\" root; no %s registered", table, music ? "music" : "effects");
        return false;
    }
    char located[IFileLocator::PATH_BUFFER_SIZE];
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        const Xml::CXmlNode entry = root[static_cast<unsigned int>(i)];
        if (!entry.CompareName("Sound"))
            continue;
        CString filename;
        entry.GetAttribute("filename", filename, "");
        const CStringId name = entry.GetAttributeStringId("name", CStringId());
        const char* used = filename.IsNull() ? "" : filename.Get();
        // Measures the name as written in the table, before the locator can replace it with a
        // longer path. A name of exactly MAX_FILENAME_LENGTH characters still passes.
        if (static_cast<unsigned int>(qvStrLen(used)) > MAX_FILENAME_LENGTH)
        {
            CLog::Error("Sounds: \"%s\": a file name longer than %u characters is skipped", table, MAX_FILENAME_LENGTH);
            continue;
        }
        // Without a locator, or when it finds nothing, the name from the table is registered
        // unchanged.
        if (locator != nullptr && locator->Locate(used, located))
            used = located;
        if (music)
            sounds.AddMusic(name, used);
        else
            sounds.AddSound(name, used);
    }
    return true;
}

bool CSoundsLoader::LoadSound(CSounds& sounds, const char* path, IFileLocator* locator)
{
    return Load(sounds, path, locator, false);
}

bool CSoundsLoader::LoadMusic(CSounds& sounds, const char* path, IFileLocator* locator)
{
    return Load(sounds, path, locator, true);
}
