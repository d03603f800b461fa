#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QDateTime>
#include <QList>
#include <QString>

#include <memory>

// An INI document that behaves like the Windows profile functions that wrote this system's files:
// CR LF line ends, "key=value" with no blanks, section and key names compared without regard to
// ASCII case, the first of duplicate keys wins, surrounding quotes of a value dropped on reading,
// keys kept in their order with new keys appended. Values are bytes; the caller picks the encoding.
//
// Bound to a path, the document follows the file: a missing file reads as empty, a read sees what
// is on disk now, and every change is written to disk at once (through a temporary file, so a
// failed write leaves the old file). Unbound, it lives in memory and travels as a byte string.
class IniFile
{
public:
    // A bound file larger than this is no INI file of this program: it is not read (the document
    // reads as empty) and never written over, so nothing of it is lost.
    static constexpr qint64 MaxFileSize = 64 * 1024 * 1024;

    IniFile();
    explicit IniFile(const QString &path);
    ~IniFile();
    IniFile(IniFile &&other) noexcept;
    IniFile &operator=(IniFile &&other) noexcept;

    QString path() const { return m_path; }
    // True when the bound file was larger than MaxFileSize at the last look.
    bool tooLarge() const;

    // Replaces the whole document; false when the bytes cannot be parsed.
    bool loadBytes(QByteArrayView data);
    QByteArray toBytes() const;

    QByteArray readString(QByteArrayView section, QByteArrayView key, QByteArrayView fallback = {}) const;
    bool valueExists(QByteArrayView section, QByteArrayView key) const;
    bool sectionExists(QByteArrayView section) const;
    QList<QByteArray> sectionNames() const;
    QList<QByteArray> keyNames(QByteArrayView section) const;

    // Each returns false when a bound file could not be written; the file then stays as it was.
    bool writeString(QByteArrayView section, QByteArrayView key, QByteArrayView value);
    bool deleteKey(QByteArrayView section, QByteArrayView key);
    bool eraseSection(QByteArrayView section);

private:
    struct Document;

    void refresh() const;
    bool commit();

    QString m_path;
    std::unique_ptr<Document> m_doc;
    mutable QDateTime m_loadedStamp;
    mutable qint64 m_loadedSize = -1;
};
