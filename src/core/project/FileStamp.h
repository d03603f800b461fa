#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QString>

#include <optional>

// A file as it was when a program last read or wrote it: enough to see that another program has
// written it since. The hash catches a change that keeps the size and the time.
struct FileStamp
{
    QString path;
    qint64 size = 0;
    QDateTime modified;
    QByteArray hash;

    friend bool operator==(const FileStamp &, const FileStamp &) = default;
};

// The stamp of the file at path as it is now; nothing when it is missing or cannot be read.
std::optional<FileStamp> fileStamp(const QString &path);
