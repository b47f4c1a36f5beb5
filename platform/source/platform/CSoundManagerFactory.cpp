/*
 * Makes a new CSoundManager whatever the three flags say; Release deletes it, null included.
 */
#include "platform/CSoundManagerFactory.h"

#include "platform/CSoundManager.h"

ISoundManager* CSoundManagerFactory::Create(bool /*effects*/, bool /*music*/, bool /*streaming*/)
{
    return new CSoundManager();
}

void CSoundManagerFactory::Release(ISoundManager* manager) { delete manager; }
