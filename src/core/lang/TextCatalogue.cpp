#include "core/lang/TextCatalogue.h"

#include "core/lang/LangFiles.h"
#include "core/lang/LangTable.h"
#include "core/lang/TextPair.h"

#include <QFile>
#include <QFileInfo>
#include <QSet>

#include <bitset>
#include <cstring>

namespace {

const TextPair TooLargeText{"Файл языка \"%1\" больше %2 МБ и не прочитан: используются встроенные тексты.",
                            "The language file \"%1\" is larger than %2 MB and was not read: the built-in "
                            "texts are used."};

char lowerAscii(char c)
{
    return c >= 'A' && c <= 'Z' ? char(c - 'A' + 'a') : c;
}

QByteArray lowerAscii(QByteArray text)
{
    for (char &c : text)
        c = lowerAscii(c);
    return text;
}

// The built-in keys in lower case: the INI reader compares keys without regard to ASCII case.
QSet<QByteArray> lowerCaseTableKeys()
{
    QSet<QByteArray> keys;
    for (const LangEntry &e : langTable())
        keys.insert(lowerAscii(QByteArray(e.key)));
    return keys;
}

// The lines of an INI document that a lookup of `keys` (lower case) depends on: every section header
// and every entry of those keys, in their order. The reader gives those keys the same values from
// these lines as from the whole document: it reads line by line (a line ends at CR or LF, the
// document at a NUL, a UTF-8 byte order mark is skipped), skipping blanks before a key and around
// its '=', and no line it drops here (comments, other keys, lines without '=') affects another.
QByteArray linesOfKeys(QByteArrayView data, const QSet<QByteArray> &keys)
{
    // Which first letters come with which lengths, so that most other keys are passed over without
    // being hashed.
    constexpr qsizetype Longest = 63;
    std::bitset<256 * (Longest + 1)> shapes;
    for (const QByteArray &key : keys) {
        if (key.isEmpty() || key.size() > Longest)
            return data.toByteArray(); // not one to pass over: the whole document then
        shapes.set(uchar(key[0]) * (Longest + 1) + size_t(key.size()));
    }
    if (data.isEmpty())
        return {};
    if (const void *nul = std::memchr(data.data(), '\0', size_t(data.size())))
        data = data.first(static_cast<const char *>(nul) - data.data());
    QByteArray out;
    static constexpr char Bom[] = "\xEF\xBB\xBF";
    if (data.startsWith(Bom)) {
        out += Bom;
        data = data.sliced(3);
    }
    const char *p = data.data();
    const char *const end = p + data.size();
    QByteArray key;
    while (p < end) {
        const char *eol = static_cast<const char *>(std::memchr(p, '\n', size_t(end - p)));
        if (!eol)
            eol = end;
        if (const void *cr = std::memchr(p, '\r', size_t(eol - p)))
            eol = static_cast<const char *>(cr);
        const char *start = p;
        while (start < eol && (*start == ' ' || *start == '\t'))
            ++start;
        bool keep = start < eol && *start == '[';
        if (!keep && start < eol) {
            if (const void *eq = std::memchr(start, '=', size_t(eol - start))) {
                const char *keyEnd = static_cast<const char *>(eq);
                while (keyEnd > start && (keyEnd[-1] == ' ' || keyEnd[-1] == '\t'))
                    --keyEnd;
                const qsizetype length = keyEnd - start;
                if (length > 0 && length <= Longest &&
                    shapes.test(uchar(lowerAscii(*start)) * (Longest + 1) + size_t(length))) {
                    key.resize(keyEnd - start);
                    for (qsizetype i = 0; i < key.size(); ++i)
                        key[i] = lowerAscii(start[i]);
                    keep = keys.contains(key);
                }
            }
        }
        if (keep)
            out.append(p, eol - p).append('\n');
        p = eol + 1;
    }
    return out;
}

} // namespace

TextCatalogue::TextCatalogue(quint8 language)
    : m_language(language == LangEnglish ? LangEnglish : LangRussian)
    , m_tableKeys(lowerCaseTableKeys())
{}

void TextCatalogue::setLanguage(quint8 language, const QString &languageFile)
{
    m_language.store(language == LangEnglish ? LangEnglish : LangRussian, std::memory_order_relaxed);
    const QMutexLocker lock(&m_mutex);
    m_file = languageFile;
    loadLocked();
}

QString TextCatalogue::languageFile() const
{
    const QMutexLocker lock(&m_mutex);
    return m_file;
}

void TextCatalogue::refresh()
{
    const QMutexLocker lock(&m_mutex);
    if (m_file.isEmpty())
        return;
    const QFileInfo info(m_file);
    const QDateTime stamp = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (stamp != m_loadedStamp || size != m_loadedSize)
        loadLocked();
}

QString TextCatalogue::message(const QString &key)
{
    const QMutexLocker lock(&m_mutex);
    if (m_file.isEmpty())
        return {};
    if (m_tooLarge)
        return langTableText(key, language());
    const QString text = lookupLocked(key);
    if (!text.isEmpty())
        return text;
    createLangFiles(QFileInfo(m_file).absolutePath());
    loadLocked();
    return lookupLocked(key);
}

QString TextCatalogue::refusal() const
{
    const QMutexLocker lock(&m_mutex);
    return m_tooLarge ? TooLargeText[language()].arg(m_file).arg(IniFile::MaxFileSize / (1024 * 1024))
                      : QString();
}

void TextCatalogue::loadLocked()
{
    m_found.clear();
    // The stamp is taken before the read, so a change during the read shows at the next refresh.
    const QFileInfo info(m_file);
    m_loadedStamp = info.exists() ? info.lastModified() : QDateTime();
    m_loadedSize = info.exists() ? info.size() : -1;
    m_data.clear();
    m_tooLarge = m_loadedSize > IniFile::MaxFileSize;
    QFile file(m_file);
    if (!m_file.isEmpty() && !m_tooLarge && file.open(QIODevice::ReadOnly))
        m_data = file.read(IniFile::MaxFileSize + 1);
    m_tableEntries.loadBytes(linesOfKeys(m_data, m_tableKeys));
    m_whole.reset();
}

QString TextCatalogue::lookupLocked(const QString &key)
{
    const auto found = m_found.constFind(key);
    if (found != m_found.cend())
        return *found;
    const IniFile *document = &m_tableEntries;
    if (!m_tableKeys.contains(lowerAscii(key.toUtf8()))) {
        if (!m_whole) {
            m_whole.emplace();
            m_whole->loadBytes(m_data);
        }
        document = &*m_whole;
    }
    const QString text = decodeLangText(document->readString(LangSection, key.toUtf8()));
    if (!text.isEmpty())
        m_found.insert(key, text);
    return text;
}
