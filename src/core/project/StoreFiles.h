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
bool CopyBytes(QIODevice &target, QIODevice &source, qint64 n);

bool ReadProjectHeader(QIODevice &source, ProjectHeader &header);
bool WriteProjectHeader(QIODevice &target, const ProjectHeader &header);

enum class UnpackResult { Ok, CannotMakeWorkingFile, Short };

// Re-creates the working files from a state (comment block, moisture and calibration records) that
// starts at the current position of source, sized by header. A source that holds less than the
// header claims is Short before any working file is touched, so a damaged header can neither
// allocate nor destroy anything.
UnpackResult UnpackWorkingFiles(QFileDevice &source, const ProjectHeader &header, const WorkingFiles &files);

// Writes header and the whole of the three working files to target. header.CommentSize is set to
// the size of the comment block written. False when a file cannot be read or a write comes up short.
bool PackWorkingFiles(QIODevice &target, ProjectHeader &header, const WorkingFiles &files);
