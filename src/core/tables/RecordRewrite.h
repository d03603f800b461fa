#pragma once

#include "core/project/StoreFiles.h"
#include "core/shell/Prompts.h"

#include <QString>

#include <functional>
#include <vector>

// How a rewrite of a working file ended. The numbers are the row commands' result codes.
enum class RewriteResult {
    Done = 0,
    ReadFailed = 1,     // the working file could not be opened or read
    WriteFailed = 2,    // the temporary file could not be made or written
    NotWorkingFile = 3, // the path is neither record file
    GaveUp = 4,         // the temporary file could not replace the working file
};

// What a rewrite needs: where to ask the retry questions, and the working files, which tell the
// record size of a path.
struct RewriteContext
{
    Prompts &prompts;
    QString caption;
    WorkingFiles files;
    quint8 lang; // of the messages
    // Renames a file over another in one step; empty: the file system's rename. Tests make it fail.
    std::function<bool(const QString &from, const QString &to)> replaceFile = {};
};

// Rewrites a working file with its records in a new order or without some of them. The records a
// table shows are the valid ones, in file order; `order` and the record numbers speak of those.
// Records that fail their check, and a trailing part shorter than a record, are kept after them.
//
// The new content goes to the working file's path plus ".tmp", which is flushed to disk and then
// renamed over the working file in one step: whatever fails, the working file is either the old
// one or the new one, never in between, and no temporary file stays behind.

// Entry i of order names the shown record (from 0) that becomes shown record i; order must hold
// every shown record once.
RewriteResult reorderRecords(const RewriteContext &context, const QString &file,
                             const std::vector<int> &order);
// Removes the shown records first..last (from 1, as the table rows). `removed` receives how many went.
RewriteResult deleteRecords(const RewriteContext &context, const QString &file, int first, int last,
                            int *removed = nullptr);
