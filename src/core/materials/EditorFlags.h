#pragma once

#include "core/materials/MeterModel.h"

#include <array>

// One table's state in a material editor: a coefficient page of one sensor type, or the names.
struct TableFlags
{
    // True while nothing has been loaded into this table's cells since the window opened: it is
    // never sent, saved or offered when closing, and typing into it does not count as a change.
    bool NotLoaded = true;
    // Changed since the last transfer to or from the meter; closing asks whether to write.
    bool Modified = false;
};

// The coefficient editor's state, kept beyond each window's life.
struct CoefEditorFlags
{
    // One per sensor type: a page loaded or changed says nothing about the others.
    std::array<TableFlags, SensorTypeCount> pages{};
    // The window exists; the menu command opens no second one.
    bool WindowOpen = false;
};

// The names editor's state, kept beyond each window's life.
struct NamesEditorFlags
{
    TableFlags table;
    bool WindowOpen = false;
};
