#include "core/device/EepromDumpFile.h"

#include "core/text/WholeFile.h"

#include <QFileInfo>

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
    if (!m_file.open())
        return false;
    // A temporary file is private; the dump is an ordinary file like the one it replaces.
    m_file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadGroup |
                          QFileDevice::ReadOther);
    return true;
}

bool EepromDumpFile::append(const char *bytes, qint64 size)
{
    return m_file.isOpen() && m_file.write(bytes, size) == size;
}

namespace {

// Replaces `to` in one step, as rename(2) does; QFile::rename would refuse an existing target.
bool replaceWith(QTemporaryFile &file, const QString &to)
{
    if (!syncToDisk(file))
        return false;
    const QString from = file.fileName();
    file.close();
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) != 0)
        return false;
    file.setAutoRemove(false);
    return true;
}

} // namespace

bool EepromDumpFile::commit()
{
    // Written through a link, and never over a device or FIFO, as every save of the program.
    const QString target = saveTarget(m_path);
    if (!m_file.isOpen() || !isReplaceableTarget(target))
        return false;
    keepOwnerAndMode(m_file, target);
    return replaceWith(m_file, target);
}

void EepromDumpFile::keepPartial()
{
    if (m_file.isOpen())
        replaceWith(m_file, partialPath(m_path));
}
