#pragma once

#include <QDateTime>
#include <QString>

// The working folder lives in the shared temporary folder, so every operation on it is written
// not to be led astray there: a folder is taken only when this user owns it, symbolic links are
// never followed, and only regular files are deleted.

enum class FolderEntry {
    Missing,   // nothing at the path
    OwnFolder, // a real folder (not a link) owned by this user
    Other,     // a file, a link, or another user's folder: neither used nor cleared
};

FolderEntry examineFolderEntry(const QString &path);

// Creates one folder, readable by this user only. On failure returns false and sets *alreadyExists
// when something appeared at the path meanwhile.
bool makePrivateFolder(const QString &path, bool *alreadyExists);

// Clears and removes a working folder left by an earlier run, unless the folder itself or one of its
// entries was written within the last days days (days 0: whatever their age). Entries are examined in the
// order the file system lists them and deleted one by one until a young one stops the pass. An entry whose
// time cannot be read counts as very old. Returns true when the folder is gone.
bool deleteStaleFolder(const QString &folder, int days, const QDateTime &now);

// Deletes the regular files directly in folder; subfolders and links stay.
void deleteFolderFiles(const QString &folder);
