#pragma once

class QFileDevice;
class QSaveFile;

// Flushes the file's buffer and forces its content to disk; false when either fails.
bool syncToDisk(QFileDevice &file);

// Commits a QSaveFile only when everything written reached the disk. Qt 6.4's QSaveFile::commit
// renames the file over the target even when the last flush of its buffer failed (a full disk) and
// ignores a failed sync; here either one cancels the write and the target stays as it was.
bool commitWholeFile(QSaveFile &file);
