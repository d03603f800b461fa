#include "core/lang/LangFiles.h"
#include "core/text/WholeFile.h"

#include "core/lang/LangIndex.h"
#include "core/lang/LangTable.h"
#include "core/text/IniFile.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace {

bool writeLangFile(const QString &path, bool russian)
{
    // Built in memory and written once: a partly written language file would hide texts.
    IniFile ini;
    QFile existing(path);
    // One too large to be a language file is someone's data: it is not read, and not replaced.
    if (existing.size() > IniFile::MaxFileSize)
        return false;
    if (existing.open(QIODevice::ReadOnly) && !ini.loadBytes(existing.readAll()))
        ini.loadBytes({});
    existing.close();
    for (const LangEntry &e : langTable())
        ini.writeString(LangSection, e.key, encodeLangText(QString::fromUtf8(russian ? e.ru : e.en)));
    QSaveFile out(path);
    if (!out.open(QIODevice::WriteOnly))
        return false;
    out.write(ini.toBytes());
    return commitWholeFile(out);
}

} // namespace

QString langFileFor(const QString &programFolder, quint8 lang)
{
    return programFolder + (lang == LangEnglish ? QStringLiteral("/Language/English.ini")
                                                : QStringLiteral("/Language/Russian.ini"));
}

bool createLangFiles(const QString &languageFolder)
{
    if (!QDir().mkpath(languageFolder))
        return false;
    const bool ru = writeLangFile(languageFolder + QStringLiteral("/Russian.ini"), true);
    const bool en = writeLangFile(languageFolder + QStringLiteral("/English.ini"), false);
    return ru && en;
}

QByteArray encodeLangText(const QString &text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == u'\\')
            escaped.append(u"\\\\");
        else if (c == u'\n')
            escaped.append(u"\\n");
        else if (c == u'\r')
            escaped.append(u"\\r");
        else
            escaped.append(c);
    }
    const QByteArray out = escaped.toUtf8();
    // The INI reader trims blanks and drops one pair of surrounding quotes: quote what it would change.
    const bool quote = !out.isEmpty() && (out.front() == ' ' || out.back() == ' ' || out.front() == '\t' ||
                                          out.back() == '\t' || out.front() == '"' || out.front() == '\'');
    return quote ? '"' + out + '"' : out;
}

QString decodeLangText(const QByteArray &stored)
{
    const QString s = QString::fromUtf8(stored);
    QString out;
    out.reserve(s.size());
    for (qsizetype i = 0; i < s.size(); ++i) {
        if (s[i] != u'\\' || i + 1 == s.size()) {
            out.append(s[i]);
            continue;
        }
        const QChar next = s[++i];
        if (next == u'n')
            out.append(u'\n');
        else if (next == u'r')
            out.append(u'\r');
        else if (next == u'\\')
            out.append(u'\\');
        else
            out.append(u'\\').append(next); // an unknown escape a user typed stays as it is
    }
    return out;
}
