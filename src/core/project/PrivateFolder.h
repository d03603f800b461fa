#pragma once

#include <QString>

// Working folders live under a parent folder of this user's own, so every operation on them is
// written not to be led astray there all the same: a folder is taken only when this user owns it,
// symbolic links are never followed, and only regular files are deleted.

enum class FolderEntry {
    Missing,   // nothing at the path
    OwnFolder, // a real folder (not a link) owned by this user
    Other,     // a file, a link, or another user's folder: neither used nor cleared
};

FolderEntry examineFolderEntry(const QString &path);

// Where this user's working folders go: "hygo" in the session's runtime folder ($XDG_RUNTIME_DIR),
// which only this user can enter and which ends with the session, else in the user's cache folder.
// Never the shared temporary folder, where another user could take the names first.
QString userWorkFolderParent();

// Makes path (and the folders above it) when missing and makes sure it is a real folder of this
// user's that nobody else can enter, narrowing its mode to 0700 when it was wider. False when it
// cannot be made or belongs to someone else or is a link.
bool makePrivateParent(const QString &path);

// Creates one folder, readable by this user only. On failure returns false and sets *alreadyExists
// when something appeared at the path meanwhile.
bool makePrivateFolder(const QString &path, bool *alreadyExists);

// Clears and removes a working folder whose owner has gone. Returns true when the folder is gone.
bool removeLeftFolder(const QString &folder);

// Deletes the regular files directly in folder; subfolders and links stay.
void deleteFolderFiles(const QString &folder);
