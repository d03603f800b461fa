#pragma once

#include "core/materials/EditorFlags.h"
#include "core/materials/MaterialTables.h"

// A program's material tables and the two material editors' flags, which outlive the editors'
// windows. The device link owns them; the worker gets the tables only as a request hands them over.
struct MaterialStore
{
    MaterialTables tables;
    CoefEditorFlags coefEditor;   // CoefNotLoaded and CoefModified per page, CoefWindowOpen
    NamesEditorFlags namesEditor; // NamesNotLoaded, NamesModified, NamesWindowOpen
};
