// The comment block (TmpComment.arch, unpacked from a project): the project comment and every record
// comment read as the memos and the exports read them, then one record comment stored as an edit
// would store it. The edit must read back as written and leave the project comment as it was.
#include "FuzzSupport.h"

#include "core/tables/CommentBlock.h"
#include "core/text/IniFile.h"

#include <QDir>

#include <cstdlib>

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    using namespace CommentBlock;
    static const QString file = QDir(fuzzFolder()).filePath(QStringLiteral("TmpComment.arch"));
    writeFuzzFile(file, data, size);
    const QString noteKey = QString::fromLatin1(NoteKey);
    const QString note = loadComment(file, NoteSection, noteKey);
    const IniFile ini(file);
    for (const char *section : {SectionW, SectionGrad}) {
        for (const QByteArray &key : ini.keyNames(section))
            loadComment(file, section, QString::fromLatin1(key));
    }

    const QString key = QStringLiteral("N200805090500000007");
    const QString text = QStringLiteral("first line\nsecond line");
    if (!storeComment(file, SectionW, key, text))
        return 0;
    if (loadComment(file, SectionW, key) != text || loadComment(file, NoteSection, noteKey) != note)
        std::abort();
    return 0;
}
