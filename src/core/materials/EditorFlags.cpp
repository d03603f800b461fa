#include "core/materials/EditorFlags.h"

EditorFlags &CoefFlags()
{
    static EditorFlags flags;
    return flags;
}

EditorFlags &NamesFlags()
{
    static EditorFlags flags;
    return flags;
}
