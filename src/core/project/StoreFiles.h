#pragma once

#include "core/project/ProjectHeader.h"

#include <QString>

class QFileDevice;
class QIODevice;

// The three working files of the open project.
struct WorkingFiles
{
    QString comment;
    QString archiveW;
    QString archiveGrad;
};

// Copies n bytes in blocks of at most 256 from the current position of source to the current position
// of target. False when a read or a write comes up short.
bool copyBytes(QIODevice &target, QIODevice &source, qint64 n);

bool readProjectHeader(QIODevice &source, ProjectHeader &header);
bool writeProjectHeader(QIODevice &target, const ProjectHeader &header);

// Renames from over to in one step, replacing to when it exists.
bool replaceFile(const QString &from, const QString &to);

// PartlyReplaced: some working files hold the new state, the others the old one.
enum class UnpackResult { Ok, CannotMakeWorkingFile, Short, PartlyReplaced };

// Re-creates the working files from a state (comment block, moisture and calibration records) that
// starts at the current position of source, sized by header. A source that holds less than the
// header claims is Short before any working file is touched, so a damaged header can neither
// allocate nor destroy anything. The three parts are written beside the working files first and
// replace them only when all are whole: any failure but PartlyReplaced leaves the working files as
// they were.
UnpackResult unpackWorkingFiles(QFileDevice &source, const ProjectHeader &header, const WorkingFiles &files);

// Whether the record files hold exactly the records header counts. A save that packed files of
// another size would write a project whose header no longer describes its body.
bool workingFilesMatch(const ProjectHeader &header, const WorkingFiles &files);

// Writes header and the whole of the three working files to target. header.CommentSize is set to
// the size of the comment block written. False when a file cannot be read or a write comes up short.
bool packWorkingFiles(QIODevice &target, ProjectHeader &header, const WorkingFiles &files);
