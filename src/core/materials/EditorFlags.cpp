/*
 * Hands out two separate flag objects, each created at its first call.
 */
#include "core/materials/EditorFlags.h"

EditorFlags &coefFlags()
{
    static EditorFlags flags;
    return flags;
}

EditorFlags &namesFlags()
{
    static EditorFlags flags;
    return flags;
}
