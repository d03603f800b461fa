#pragma once

#include "core/lang/TextPair.h"
#include "core/text/IniFile.h"

#include <QByteArray>
#include <QDateTime>
#include <QHash>
#include <QMutex>
#include <QSet>
#include <QString>

#include <atomic>
#include <optional>

// The texts of the interface language: the built-in pairs and the keys of the language file.
// The language file is read when a language is applied and again only when refresh(), which the
// front ends call once per command, finds its size or modification time changed; lookups in
// between are served from memory, so a large file costs one read. The window thread applies the
// language and refreshes while the device worker composes texts, so every call is thread-safe.
class TextCatalogue
{
public:
    explicit TextCatalogue(quint8 language = LangRussian);
    TextCatalogue(const TextCatalogue &) = delete;
    TextCatalogue &operator=(const TextCatalogue &) = delete;

    // 0 Russian (LangRussian), 1 English (LangEnglish).
    quint8 language() const { return m_language.load(std::memory_order_relaxed); }
    // The pair's variant in the interface language.
    QString text(const TextPair &pair) const { return pair[language()]; }

    // Applies a language and its language file, which is read at once. Without a file the keyed
    // lookups find nothing.
    void setLanguage(quint8 language, const QString &languageFile = {});
    QString languageFile() const;

    // Reads the language file again when it changed on disk since it was read.
    void refresh();

    // The text of `key` in the language file. A key that is missing or empty regenerates both
    // language files from the built-in table and is read again; a key that the table does not
    // hold stays empty (and regenerates the files on every lookup).
    QString message(const QString &key);

    // The message about a language file too large to be read, in the interface language; empty
    // when it was read. Such a file is left as it is and the built-in texts stand for its keys.
    QString refusal() const;

private:
    void loadLocked();
    QString lookupLocked(const QString &key);

    std::atomic<quint8> m_language;
    const QSet<QByteArray> m_tableKeys; // lower case
    mutable QMutex m_mutex;
    QString m_file;
    QByteArray m_data;
    // The section headers and the entries of the built-in keys, which is all that their lookups
    // need; the whole file is parsed only when another key is asked for.
    IniFile m_tableEntries;
    std::optional<IniFile> m_whole;
    QDateTime m_loadedStamp;
    qint64 m_loadedSize = -1;
    bool m_tooLarge = false;
    // Texts already decoded; only non-empty ones, since an empty one is looked up again.
    QHash<QString, QString> m_found;
};
