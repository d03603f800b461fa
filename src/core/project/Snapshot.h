#pragma once

#include "core/project/ProjectHeader.h"
#include "core/project/ProjectView.h"
#include "core/project/StoreFiles.h"

#include <QByteArray>
#include <QString>

#include <array>
#include <optional>

class QFileDevice;
class QIODevice;

// An undo snapshot: a project header and the state it sizes (as in a project file), then the view
// block, then four texts, each an unsigned 32-bit length (at most 255) and that many 8-bit bytes.

// The selections of both tables and the open page; 36 bytes in a snapshot.
struct ViewBlock
{
    GridRect selectionW;
    GridRect selectionGrad;
    qint32 page = PageComment;
};

enum SnapshotText { UndoStatusText = 0, RedoStatusText = 1, UndoHintText = 2, RedoHintText = 3 };

using SnapshotTexts = std::array<QString, 4>;

constexpr qint64 ViewBlockSize = 36;
constexpr qint64 MaxSnapshotTextSize = 255;

// Writes a snapshot of the working files; header.CommentSize is set to the comment block's size.
// Texts go in Windows-1251, each cut to its first 255 bytes. False when anything came up short.
bool writeSnapshot(const QString &path, ProjectHeader header, const WorkingFiles &files,
                   const ViewBlock &view, const SnapshotTexts &texts);

// Whether source, positioned just after a header, holds the whole state and view block the header
// claims. Checked before a restore, so that a damaged snapshot changes nothing.
bool holdsSnapshotBody(const QFileDevice &source, const ProjectHeader &header);

bool readViewBlock(QIODevice &source, ViewBlock &view);

// Reads one text at the current position; nullopt when its length is over 255 or its bytes are not there.
std::optional<QString> readNextSnapshotText(QIODevice &source);

// Opens a snapshot and reads one of its four texts; nullopt when it cannot be opened or is damaged.
std::optional<QString> readSnapshotText(const QString &path, SnapshotText which);

// Sets the Modified byte in a snapshot's header in place; true when there is no such snapshot,
// false when it could not be set.
bool markSnapshotModified(const QString &path, bool modified);
