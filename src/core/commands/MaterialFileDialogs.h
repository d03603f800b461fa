#pragma once

#include "core/materials/MaterialFileWrite.h"
#include "core/shell/Prompts.h"

#include <QByteArray>
#include <QString>

#include <functional>
#include <optional>

struct MaterialsEditorContext;
struct TextPair;

// The texts of the file dialogs and boxes that both editors show alike.
extern const TextPair MaterialOpenTitle; // "Открыть файл..." / "Open file..."
extern const TextPair MaterialSaveTitle; // "Сохранить как..." / "Save as..."
extern const TextPair MaterialCannotOpen; // "Не могу открыть файл." / "I can not open the file."
extern const TextPair MaterialReadError; // "Ошибка чтения файла" / "Error reading file"

// An editor's own text for a save that failed.
using MaterialFileWriteText = QString (*)(MaterialFileWrite result, const QString &path, quint8 lang);

// An editor's own text for a save that failed, made of its two texts; empty when it was written.
QString materialFileWriteText(MaterialFileWrite result, const QString &path, const TextPair &cannotCreate,
                              const TextPair &writeError, quint8 lang);

// A message box of the editors.
Prompts::Message materialBox(const QString &caption, const QString &text, Prompts::Icon icon,
                             const QList<Prompts::Button> &buttons = {Prompts::Button::Ok},
                             Prompts::Button preset = Prompts::Button::Ok);
// A file dialog of the editors; the save loop confirms an overwrite through the dialog.
Prompts::FileChoice materialFileChoice(const QString &title, const QString &filter, const QString &folder,
                                       const QString &fileName);

// The folder the material dialogs start in: the last one chosen, or the program folder when that is
// gone; always with a trailing separator.
QString materialFilesFolder(const MaterialsEditorContext &context);

// The open dialog; the chosen folder is remembered at once. Nothing when cancelled.
std::optional<QString> chooseMaterialFileToOpen(const MaterialsEditorContext &context,
                                                Prompts::FileChoice choice);

// The save dialog until the name ends in `extension` exactly, then the write (a new file replaces the
// old one only when it is complete), asking to retry when the file cannot be created. The path
// written, or nothing when the user gave up or the write failed (after saying so).
std::optional<QString> saveMaterialFile(const MaterialsEditorContext &context, Prompts::FileChoice choice,
                                        const QString &extension, const QByteArray &bytes,
                                        MaterialFileWriteText failureText);

// The closing question about unsaved changes: Yes writes them, then the window closes; No closes;
// Cancel keeps it open (false).
bool askToWriteOnClose(const MaterialsEditorContext &context, const TextPair &question,
                       const std::function<void()> &write);

// The file name without its folder, in quotes closed: for "... read from file \"" texts.
QString quotedFileName(const QString &path);
