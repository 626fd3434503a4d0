/*
 * Answers phrase lookups, with an empty text while nlang is unset.
 */
#include "uKVX_CORE.h"

#include "uKVX_Lang.h"

QString slang(int nr)
{
    return nlang ? nlang->fraza(nr) : QString();
}
