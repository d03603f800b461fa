#pragma once

#include "core/lang/TextPair.h"

// Messages of the project store. The three file messages and the joiner are also used by the row
// commands when they rewrite the working files.
namespace ProjectTexts {

inline constexpr TextPair FolderError{"Не могу создать папку ", "Can't create folder "};
inline constexpr TextPair NoWorkingFolder{
    "Программе не удалось создать временную папку для работы.\nПродолжение работы с проектом невозможно",
    "Can't create temp folder.\nContinue is impossible."};
inline constexpr TextPair OverwriteQuestion{"Файл существует. Перезаписать?", "File exists. Overwrite?"};
inline constexpr TextPair CannotOpenProject{
    "Программе не удалось открыть файл проекта.\nПродолжение работы с проектом невозможно",
    "Can't open project file.\nContinue is impossible."};
inline constexpr TextPair DamagedProject{
    "Нарушена структура файла проекта.\nПродолжение работы с проектом невозможно",
    "Project file is damaged.\nContinue is impossible."};
inline constexpr TextPair NotARegularFile{"\"%1\" не является обычным файлом и не может быть проектом",
                                          "\"%1\" is not a regular file and cannot be a project"};
inline constexpr TextPair CommentBlockTooLarge{
    "Блок комментариев проекта слишком велик (%1 МБ, допустимо не более %2 МБ); проект не открыт",
    "The project's comment block is too large (%1 MB, at most %2 MB); the project is not opened"};
inline constexpr TextPair CannotMakeWorkingFile{
    "Программе не удалось создать временный файл для работы с проектом.\nПродолжение работы с проектом "
    "невозможно",
    "Can't create temporary file to work with project.\nContinue is impossible."};
inline constexpr TextPair CannotUnpack{
    "Программе не удалось скопировать данные проекта во временный файл.\nПродолжение работы с проектом "
    "невозможно",
    "Can't copy project file data to temporary file.\nContinue is impossible."};
inline constexpr TextPair WorkingFilesMismatch{
    "рабочие файлы проекта не совпадают с его заголовком; файл проекта оставлен как был",
    "the project's working files do not match its header; the project file is left as it was"};
inline constexpr TextPair UnsavedChanges{"Данные были изменены. Сохранить изменения?",
                                         "Data has changed. Do you want to save changes?"};
inline constexpr TextPair CannotOpenFile{"Не могу открыть файл ", "Can not open file "};
inline constexpr TextPair CannotCreateFile{"Не могу создать файл ", "Can not create file "};
inline constexpr TextPair CannotDeleteFile{"Не могу удалить файл ", "Can not delete file "};
inline constexpr TextPair CannotRenameFile{"Не могу переименовть файл ", "Can not rename file "};
inline constexpr TextPair RenameJoiner{"\" в \"", "\" to \""};

// One writer per project: the lock's holder (%2) is named as ProjectLock::holder says it.
inline constexpr TextPair HeldOpenReadOnly{
    "Проект \"%1\" сейчас открыт для записи в программе %2.\nОткрыть его только для чтения?",
    "The project \"%1\" is open for writing in %2.\nOpen it read-only?"};
inline constexpr TextPair HeldRefused{
    "Файл \"%1\" сейчас открыт для записи в программе %2.\nВыберите другое имя.",
    "The file \"%1\" is open for writing in %2.\nChoose another name."};
inline constexpr TextPair ChangedBehindBack{
    "Файл проекта был изменён другой программой после того, как вы его открыли. Перезаписать его?",
    "The project file was changed by another program since it was opened. Overwrite it?"};
inline constexpr TextPair NotOverwritten{"файл изменён другой программой и не перезаписан",
                                         "the file was changed by another program and was not overwritten"};
// The window title's mark of a project open read-only.
inline constexpr TextPair ReadOnlyMark{"[только чтение]", "[read-only]"};

// The status line after a new project was made, followed by its name and a closing quote.
inline constexpr TextPair NewProjectCreated{"Создан новый проект \"", "New project created \""};

// Follows the working-file message after a failed undo or redo, behind a blank line.
inline constexpr TextPair RestoreAdvice{
    "Рекомендуется сохранить проект под новым именем и открыть его повторно.",
    "It is recommended to save the project under a new name and open it "
    "again."};

} // namespace ProjectTexts
