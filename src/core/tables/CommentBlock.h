#pragma once

#include "core/project/StoreFiles.h"
#include "core/records/MeterRecord.h"

#include <QByteArray>
#include <QString>

// The comment block of a project: an INI file in Windows-1251 with the project comment under
// "Note" / "Comment" and the record comments under "CommentW" and "CommentGrad", keyed by record.
namespace CommentBlock {

inline constexpr char NoteSection[] = "Note";
inline constexpr char NoteKey[] = "Comment";
inline constexpr char SectionW[] = "CommentW";
inline constexpr char SectionGrad[] = "CommentGrad";

// A memo's text as one stored line: each line feed becomes 0x01, carriage returns are dropped.
QByteArray encodeComment(const QString &memoText);
// A stored value as memo text: each 0x01 becomes a line break.
QString decodeComment(const QByteArray &stored);

// Writes a value, or deletes its key when the encoded text is empty. False when the file could not
// be written.
bool storeComment(const QString &commentFile, const char *section, const QString &key,
                  const QString &memoText);
// The decoded value of a key; empty when the key or the file is missing.
QString loadComment(const QString &commentFile, const char *section, const QString &key);

} // namespace CommentBlock

// "N", then year, month, day, hour, minute and second with two digits each, then the number with
// at least six digits: N200805090500000007.
QString makeRecordKey(const MeterRecord &r);

// The key of the record at `index` of a working file (62-byte records for the moisture file, 22 for
// the calibration file); empty for any other file, a file that cannot be read, or no whole record there.
QString recordKey(const WorkingFiles &files, const QString &file, qint64 index);
