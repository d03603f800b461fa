#pragma once

#include <QString>

class QFileDevice;
class QSaveFile;

// Flushes the file's buffer and forces its content to disk; false when either fails.
bool syncToDisk(QFileDevice &file);

// The file a save to `path` replaces: the end of its chain of symbolic links, so that a save writes
// through a link instead of replacing it; `path` itself when it is no link.
QString saveTarget(const QString &path);

// Whether a save may replace what stands at `path` (behind its links): nothing, or a regular file.
// A device, FIFO, socket or folder would be replaced by a regular file.
bool isReplaceableTarget(const QString &path);

// Gives `file`, before it replaces `target`, the target's permissions, and its owner and group where
// the process may set them (as root): a save keeps the file the user's, readable as before.
void keepOwnerAndMode(QFileDevice &file, const QString &target);

// Commits a QSaveFile only when everything written reached the disk and its target may be replaced
// (see isReplaceableTarget), keeping the replaced file's owner and mode. Qt 6.4's QSaveFile::commit
// renames the file over the target even when the last flush of its buffer failed (a full disk) and
// ignores a failed sync; here either one cancels the write and the target stays as it was, and
// `reason`, when given, gets the system's word for what failed.
bool commitWholeFile(QSaveFile &file, QString *reason = nullptr);
