/*
 * Reads an XML list and registers each "ParticleEffect" child with CParticleEffects, which loads
 * it at once. Earlier registrations are cleared before the list is opened, so an unreadable list
 * leaves none.
 */
#include "core/particles/CParticleEffectsLoader.h"

#include "core/base/CLog.h"
#include "core/io/IFileLocator.h"
#include "core/particles/CParticleEffects.h"
#include "xml/CXmlFile.h"
#include "xml/CXmlNode.h"

namespace
{
// Longer file names are cut to this many bytes.
const unsigned int MAX_FILE_NAME_LENGTH = 255;
} // namespace

bool CParticleEffectsLoader::Load(CParticleEffects& effects, const char* fileName, IFileLocator* locator)
{
    effects.Clear();
    Xml::CXmlFile file(fileName, true);
    Xml::CXmlNode root(file);
    if (root.IsNull())
    {
        CLog::Error("Particles: cannot read the list \"%s\"", fileName != nullptr ? fileName : "");
        return false;
    }
    for (int i = 0; i < root.GetNumChildren(); ++i)
    {
        Xml::CXmlNode entry = root[static_cast<unsigned int>(i)];
        if (!entry.CompareName("ParticleEffect"))
            continue;
        unsigned int length = 0;
        const char* text = entry.GetAttribute("filename", length);
        // Leaves room for the terminator: a 300-byte name keeps its first 255 bytes in the
        // 256-byte buffer. A length of 0 gives an empty name.
        if (length > MAX_FILE_NAME_LENGTH)
            length = MAX_FILE_NAME_LENGTH;
        char name[MAX_FILE_NAME_LENGTH + 1];
        for (unsigned int c = 0; c < length; ++c)
            name[c] = text[c];
        name[length] = '\0';

        const char* path = name;
        char located[IFileLocator::PATH_BUFFER_SIZE];
        // If nothing is located, the name goes on as written in the list.
        if (locator != nullptr && locator->Locate(name, located))
        {
            located[IFileLocator::PATH_BUFFER_SIZE - 1] = '\0';
            path = located;
        }
        effects.AddParticleEffect(entry.GetAttributeStringId("name", CStringId()), path);
    }
    // True means the list was readable; effects that failed to load do not change it.
    return true;
}
