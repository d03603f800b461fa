/*
 * Turns an error code of the USB library into a text in the wanted language. errorText looks the
 * code up in a fixed table of errno symbols, negated because the library returns errors as
 * negative numbers, and falls back to a text with the bare number. Nothing is stored between
 * calls.
 */
#include "core/device/LibUSB.h"
#include "core/lang/TextPair.h"

#include <cerrno>

namespace {

// Keyed by the symbolic error, so that the platform's own numbers (Linux reports a time-out as
// -110, the Windows library as -116) give the same texts.
struct ErrorEntry
{
    // Holds the positive errno value, so a new entry takes the plain symbol and errorText adds the
    // sign.
    int error;
    TextPair text;
};

// The table is searched from the top and the first match wins, so an entry whose symbol has the
// number of an earlier one would never be reached. In each pair the Russian text comes first and
// the English second; a new entry must keep that order, because errorText picks by index.
const ErrorEntry ErrorTexts[] = {
    {ETIMEDOUT, {"LibUsb: Тайм-аут", "LibUsb: Time-out"}},
    {EPERM, {"LibUsb: Операция запрещена", "LibUsb: Operation not permitted"}},
    {ENOENT, {"LibUsb: Нет такого файла или папки", "LibUsb: No entry, ENOFILE, no such file or directory"}},
    {ESRCH, {"LibUsb: Нет такого процесса", "LibUsb: No such process"}},
    {EINTR, {"LibUsb: Прерванный вызов функции", "LibUsb: Interrupted function call"}},
    {EIO, {"LibUsb: Ошибка ввода/вывода", "LibUsb: I/O error"}},
    {ENXIO, {"LibUsb: Нет такого устройства или адреса", "LibUsb: No such device or address"}},
    {E2BIG, {"LibUsb: Слишком длинный список аргументов", "LibUsb: Arg list too long"}},
    {ENOEXEC, {"LibUsb: Ошибка формата", "LibUsb: Exec format error"}},
    {EBADF, {"LibUsb: Неверный дескриптор", "LibUsb: Bad file descriptor"}},
    {ECHILD, {"LibUsb: Нет порожденных процессов", "LibUsb: No child processes"}},
    {EAGAIN, {"LibUsb: Ресурс временно недоступен", "LibUsb: Resource temporarily unavailable"}},
    {ENOMEM, {"LibUsb: Не хватает места", "LibUsb: Not enough space"}},
    {EACCES, {"LibUsb: Доступ запрещен", "LibUsb: Permission denied"}},
    {EFAULT, {"LibUsb: Неверный адрес", "LibUsb: Bad address"}},
    {EBUSY, {"LibUsb: strerror reports \"Resource device\"", "LibUsb: strerror reports \"Resource device\""}},
    {EEXIST, {"LibUsb: Файл существует", "LibUsb: File exists"}},
    {EXDEV, {"LibUsb: Неправильная ссылка", "LibUsb: Improper link (cross-device link?)"}},
    {ENODEV, {"LibUsb: Нет такого устройства", "LibUsb: No such device"}},
    {ENOTDIR, {"LibUsb: Нет такой папки", "LibUsb: Not a directory"}},
    {EISDIR, {"LibUsb: Is a directory", "LibUsb: Is a directory"}},
    {EINVAL, {"LibUsb: Неправильный аргумент", "LibUsb: Invalid argument"}},
    {ENFILE, {"LibUsb: Слишком много открытых файлов в системе", "LibUsb: Too many open files in system"}},
    {EMFILE, {"LibUsb: Слишком много открытых файлов", "LibUsb: Too many open files"}},
    {ENOTTY, {"LibUsb: Неправильная операция ввода/вывода", "LibUsb: Inappropriate I/O control operation"}},
    {EFBIG, {"LibUsb: Файл слишком велик", "LibUsb: File too large"}},
    {ENOSPC, {"LibUsb: Нет свободного места на устройстве", "LibUsb: No space left on device"}},
    {ESPIPE, {"LibUsb: Invalid seek (seek on a pipe?)", "LibUsb: Invalid seek (seek on a pipe?)"}},
    {EROFS, {"LibUsb: Файловая система только для чтения", "LibUsb: Read-only file system"}},
    {EMLINK, {"LibUsb: Слишком много ссылок", "LibUsb: Too many links"}},
    {EPIPE, {"LibUsb: Обрыв в канале", "LibUsb: Broken pipe"}},
    {EDOM, {"LibUsb: Domain error (math functions)", "LibUsb: Domain error (math functions)"}},
    {ERANGE, {"LibUsb: Результат слишком велик (или мал)", "LibUsb: Result too large (possibly too small)"}},
    {ENAMETOOLONG, {"LibUsb: Слишком длинное имя файла", "LibUsb: Filename too long"}},
    {ENOTEMPTY, {"LibUsb: Папка не пуста", "LibUsb: Directory not empty"}},
};

} // namespace

QString LibUSB::errorText(int code, quint8 lang)
{
    // Zero is no error. Without this line it would match no entry and come out as "LibUsb: Error
    // 0".
    if (code == 0)
        return {};
    for (const ErrorEntry &e : ErrorTexts) {
        // Only negative codes match: on Linux -5 finds EIO, while 5 falls through to the numbered
        // text.
        if (code == -e.error)
            return e.text[lang];
    }
    // The sign is kept, so an unlisted -71 reads "LibUsb: Error -71".
    return QStringLiteral("LibUsb: Error ") + QString::number(code);
}
