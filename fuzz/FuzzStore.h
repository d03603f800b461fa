#pragma once

#include "FuzzSupport.h"

#include "support/ScriptedPrompts.h"

#include "core/lang/TextCatalogue.h"
#include "core/project/ProjectStore.h"
#include "core/tables/HeadlessView.h"

#include <QDir>

// A project store working in the fuzz folder, its tables in a headless view, every question answered
// Ok: what the targets that open, undo or fill a project share.
struct FuzzStore
{
    ScriptedPrompts prompts{ScriptedPrompts::Mode::Lenient};
    TextCatalogue texts{LangEnglish};
    HeadlessView view{texts};
    ProjectStore store{prompts, view, texts};

    FuzzStore()
    {
        store.setTempFolder(fuzzFolder());
        view.setStore(&store);
    }

    static QString file(const char *name) { return QDir(fuzzFolder()).filePath(QString::fromUtf8(name)); }
};

// One rig for the whole fuzz program, never destroyed: libFuzzer ends the process without cleanup.
template<typename Rig> Rig &fuzzRig()
{
    static Rig *rig = new Rig;
    return *rig;
}
