#pragma once

// A material editor's state, kept beyond each window's life.
struct EditorFlags
{
    // True while nothing has been loaded into the grids since the window opened: the transfers out
    // do nothing and typing does not count as a change.
    bool NotLoaded = true;
    // Changed since the last transfer to or from the meter; closing asks whether to write.
    bool Modified = false;
    // The window exists; the menu command opens no second one.
    bool WindowOpen = false;
};
