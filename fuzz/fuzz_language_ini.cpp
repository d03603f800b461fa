// A language file as the user may have edited it: every text read as the interface reads it (the
// built-in keys as a reader of the whole file finds them), then the file rewritten from the built-in
// table (as a missing text makes the program do). Afterwards the built-in texts must read back
// exactly and the entries the table does not hold must be kept.
#include "FuzzSupport.h"

#include "core/lang/LangFiles.h"
#include "core/lang/LangTable.h"
#include "core/lang/TextCatalogue.h"
#include "core/text/IniFile.h"

#include <QDir>
#include <QHash>

#include <cstdlib>

namespace {

// The files compare keys without regard to ASCII case, so a user's "UNDO" is the table's "Undo".
bool inTable(const QByteArray &key)
{
    for (const LangEntry &e : langTable()) {
        if (key.compare(e.key, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int *, char ***)
{
    startFuzzing();
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    static const QString folder = QDir(fuzzFolder()).filePath(QStringLiteral("Language"));
    static const QString file = langFileFor(fuzzFolder(), LangEnglish);
    QDir().mkpath(folder);
    writeFuzzFile(file, data, size);
    static TextCatalogue texts;
    texts.setLanguage(LangEnglish, file);
    // The catalogue reads only the lines of the built-in keys: it must find what the whole file holds.
    for (const LangEntry &e : langTable()) {
        const QString whole = decodeLangText(IniFile(file).readString("Messages", e.key));
        if (!whole.isEmpty() && texts.message(QString::fromUtf8(e.key)) != whole)
            std::abort();
    }

    QHash<QByteArray, QByteArray> userEntries;
    {
        const IniFile ini(file);
        for (const QByteArray &key : ini.keyNames("Messages")) {
            const QString text = texts.message(QString::fromUtf8(key));
            if (!inTable(key) && !text.isEmpty() && !userEntries.contains(key))
                userEntries.insert(key, IniFile(file).readString("Messages", key));
            if (userEntries.size() > 8)
                break;
        }
    }
    if (!createLangFiles(folder))
        return 0;
    const IniFile ini(file);
    for (const LangEntry &e : {langTable().front(), langTable().back()}) {
        if (decodeLangText(ini.readString("Messages", e.key)) != QString::fromUtf8(e.en))
            std::abort();
    }
    for (auto it = userEntries.cbegin(); it != userEntries.cend(); ++it) {
        if (ini.readString("Messages", it.key()) != it.value())
            std::abort();
    }
    return 0;
}
