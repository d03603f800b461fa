#include "core/text/IniFile.h"
#include "core/text/WholeFile.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>

// Header-only: this file instantiates the parser itself, with no character conversion.
#define SI_NO_CONVERSION
#define SI_IMPLEMENTATION
#include <SimpleIni.h>

#include <algorithm>
#include <string>
#include <vector>

struct IniFile::Document
{
    // Multi-key keeps every duplicate, so a document is written back as it was read and a lookup
    // returns the first value, as the profile functions do.
    CSimpleIniA ini{false, true, false};

    // An existing key keeps the spelling it has in the file when it is rewritten.
    std::string storedKey(const std::string &section, const std::string &key) const
    {
        const CSimpleIniA::TKeyVal *keys = ini.GetSection(section.c_str());
        if (keys) {
            const auto it = keys->find(CSimpleIniA::Entry(key.c_str()));
            if (it != keys->end())
                return it->first.pItem;
        }
        return key;
    }

    QByteArray serialize() const;
};

namespace {

std::string z(QByteArrayView v)
{
    return std::string(v.data(), size_t(v.size()));
}

QByteArray unquoted(const char *value)
{
    QByteArray v(value);
    if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
        return v.mid(1, v.size() - 2);
    return v;
}

void appendLines(QByteArray &out, const char *text)
{
    for (const QByteArray &line : QByteArray(text).split('\n')) {
        out.append(line.endsWith('\r') ? line.chopped(1) : line);
        out.append("\r\n");
    }
}

} // namespace

// Written by hand rather than by SimpleIni's Save, which groups duplicate keys together and
// writes "\n": here every line keeps its place and spelling and ends with CR LF.
QByteArray IniFile::Document::serialize() const
{
    CSimpleIniA::TNamesDepend sections;
    ini.GetAllSections(sections);
    sections.sort(CSimpleIniA::Entry::LoadOrder());

    QByteArray out;
    bool first = true;
    for (const auto &section : sections) {
        if (!first)
            out.append("\r\n");
        if (section.pComment)
            appendLines(out, section.pComment);
        // The nameless section holds the keys above the first header, and those of a "[]" line: after
        // another section it needs its header, or its keys would join that section.
        if (*section.pItem || !first)
            out.append('[').append(section.pItem).append("]\r\n");
        first = false;

        const CSimpleIniA::TKeyVal *keys = ini.GetSection(section.pItem);
        std::vector<std::pair<CSimpleIniA::Entry, const char *>> entries(keys->begin(), keys->end());
        std::sort(entries.begin(), entries.end(),
                  [](const auto &a, const auto &b) { return a.first.nOrder < b.first.nOrder; });
        for (const auto &[key, value] : entries) {
            if (key.pComment)
                appendLines(out, key.pComment);
            out.append(key.pItem).append('=').append(value).append("\r\n");
        }
    }
    return out;
}

IniFile::IniFile()
    : m_doc(std::make_unique<Document>())
{}

IniFile::IniFile(const QString &path)
    : m_path(path)
    , m_doc(std::make_unique<Document>())
{
    refresh();
}

IniFile::~IniFile() = default;
IniFile::IniFile(IniFile &&other) noexcept = default;
IniFile &IniFile::operator=(IniFile &&other) noexcept = default;

bool IniFile::loadBytes(QByteArrayView data)
{
    m_doc->ini.Reset();
    if (data.isEmpty())
        return true;
    return m_doc->ini.LoadData(data.data(), size_t(data.size())) >= 0;
}

QByteArray IniFile::toBytes() const
{
    refresh();
    return m_doc->serialize();
}

void IniFile::refresh() const
{
    if (m_path.isEmpty())
        return;
    const QFileInfo info(m_path);
    const QDateTime stamp = info.exists() ? info.lastModified() : QDateTime();
    const qint64 size = info.exists() ? info.size() : -1;
    if (stamp == m_loadedStamp && size == m_loadedSize)
        return;
    QByteArray data;
    QFile file(m_path);
    if (size <= MaxFileSize && file.open(QIODevice::ReadOnly))
        data = file.read(MaxFileSize + 1);
    const_cast<IniFile *>(this)->loadBytes(data);
    m_loadedStamp = stamp;
    m_loadedSize = size;
}

bool IniFile::tooLarge() const
{
    refresh();
    return m_loadedSize > MaxFileSize;
}

bool IniFile::commit()
{
    if (m_path.isEmpty())
        return true;
    if (tooLarge())
        return false;
    QSaveFile file(m_path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_loadedSize = -2; // reread on next access: memory may now differ from the file
        return false;
    }
    file.write(m_doc->serialize());
    const bool ok = commitWholeFile(file);
    const QFileInfo info(m_path);
    m_loadedStamp = ok ? info.lastModified() : QDateTime();
    m_loadedSize = ok ? info.size() : -2;
    return ok;
}

QByteArray IniFile::readString(QByteArrayView section, QByteArrayView key, QByteArrayView fallback) const
{
    refresh();
    const char *value = m_doc->ini.GetValue(z(section).c_str(), z(key).c_str(), nullptr);
    return value ? unquoted(value) : fallback.toByteArray();
}

bool IniFile::valueExists(QByteArrayView section, QByteArrayView key) const
{
    refresh();
    return m_doc->ini.KeyExists(z(section).c_str(), z(key).c_str());
}

bool IniFile::sectionExists(QByteArrayView section) const
{
    refresh();
    return m_doc->ini.SectionExists(z(section).c_str());
}

QList<QByteArray> IniFile::sectionNames() const
{
    refresh();
    CSimpleIniA::TNamesDepend names;
    m_doc->ini.GetAllSections(names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QList<QByteArray> out;
    for (const auto &n : names)
        out.append(QByteArray(n.pItem));
    return out;
}

QList<QByteArray> IniFile::keyNames(QByteArrayView section) const
{
    refresh();
    CSimpleIniA::TNamesDepend names;
    m_doc->ini.GetAllKeys(z(section).c_str(), names);
    names.sort(CSimpleIniA::Entry::LoadOrder());
    QList<QByteArray> out;
    for (const auto &n : names)
        out.append(QByteArray(n.pItem));
    return out;
}

bool IniFile::writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value)
{
    refresh();
    const std::string s = z(section);
    const std::string k = m_doc->storedKey(s, z(key));
    if (m_doc->ini.SetValue(s.c_str(), k.c_str(), z(value).c_str(), nullptr, true) < 0)
        return false;
    return commit();
}

bool IniFile::deleteKey(QByteArrayView section, QByteArrayView key)
{
    refresh();
    if (!m_doc->ini.Delete(z(section).c_str(), z(key).c_str(), false))
        return true;
    return commit();
}

bool IniFile::eraseSection(QByteArrayView section)
{
    refresh();
    if (!m_doc->ini.Delete(z(section).c_str(), nullptr))
        return true;
    return commit();
}
