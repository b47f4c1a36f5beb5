// Bytes as an XML particle description, then the description run as an effect: the reading
// never faults and the effect's quads stay finite and within its capacity.
#include "ParticleRun.h"
#include "core/base/CLog.h"
#include "core/particles/CParticleEffectXMLLoader.h"
#include "xml/CXml.h"
#include "xml/CXmlDocument.h"
#include "xml/CXmlNode.h"

#include <cstddef>
#include <cstdint>
#include <cstdlib>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    CLog::SetLevel(CLog::LEVEL_NONE);
    std::srand(1);
    Xml::CXmlDocument document;
    Xml::CXml::Parse(document, reinterpret_cast<const char*>(data), static_cast<unsigned int>(size));
    SParticleEffectData description;
    CParticleEffectXMLLoader::Load(Xml::CXmlNode(document), description);
    RunParticleEffect(description);
    return 0;
}
