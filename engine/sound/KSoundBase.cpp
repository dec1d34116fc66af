/*
 * Hands each sound a function-local list, built on first use.
 */
#include "engine/sound/KSoundBase.h"

KSoundBase::KSoundBase() : KObjectListable(classList())
{
}

KObjectList &KSoundBase::classList()
{
    static KObjectList list;
    return list;
}
