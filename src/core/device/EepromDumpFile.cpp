#include "core/device/EepromDumpFile.h"

#include "core/text/WholeFile.h"

#include <QFileInfo>

#include <cerrno>
#include <cstdio>

EepromDumpFile::EepromDumpFile(const QString &path)
    : m_path(path)
    , m_file(path + QStringLiteral(".XXXXXX"))
{}

QString EepromDumpFile::partialPath(const QString &path)
{
    const QFileInfo info(path);
    const QString suffix = info.suffix();
    const QString base = suffix.isEmpty() ? path : path.chopped(suffix.size() + 1);
    return base + QStringLiteral(".partial") + (suffix.isEmpty() ? QString() : QLatin1Char('.') + suffix);
}

bool EepromDumpFile::open()
{
    if (!m_file.open()) {
        m_error = m_file.errorString();
        return false;
    }
    // A temporary file is private; the dump is an ordinary file like the one it replaces.
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
    return true;
}

bool EepromDumpFile::append(const char *bytes, qint64 size)
{
    if (m_file.isOpen() && m_file.write(bytes, size) == size)
        return true;
    m_error = m_file.errorString();
    return false;
}

// Replaces `to` in one step, as rename(2) does; QFile::rename would refuse an existing target.
bool EepromDumpFile::replaceWith(const QString &to)
{
    if (!m_file.isOpen())
        return false;
    if (!syncToDisk(m_file)) {
        m_error = m_file.error() != QFileDevice::NoError ? m_file.errorString() : qt_error_string(errno);
        return false;
    }
    const QString from = m_file.fileName();
    m_file.close();
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0) {
        m_error = qt_error_string(errno);
        return false;
    }
    m_file.setAutoRemove(false);
    return true;
}

bool EepromDumpFile::commit()
{
    // Written through a link, and never over a device or FIFO, as every save of the program.
    const QString target = saveTarget(m_path);
    if (!m_file.isOpen())
        return false;
    if (!isReplaceableTarget(target)) {
        m_error = qt_error_string(QFileInfo(target).isDir() ? EISDIR : EINVAL);
        return false;
    }
    keepOwnerAndMode(m_file, target);
    return replaceWith(target);
}

bool EepromDumpFile::keepPartial()
{
    return replaceWith(partialPath(m_path));
}
