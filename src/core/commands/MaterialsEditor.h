#pragma once

#include "core/commands/MaterialFileDialogs.h"
#include "core/commands/MaterialsEditorContext.h"

#include <QByteArray>
#include <QString>

#include <functional>

struct EditorFlags;
struct MaterialTables;
struct TextPair;

// What the two material editors share: the program around them, the editor's flags and the shape
// of its operations (load from the meter, write to it, load and save a file, the defaults, the
// closing question). Each editor keeps its own cells, texts and file format.
class MaterialsEditor
{
public:
    // StringKeyPress, StringGridKeyPress: a typed character counts as a change once something is loaded.
    void typed();

protected:
    // The window's start: nothing loaded, nothing modified.
    MaterialsEditor(MaterialsEditorContext context, EditorFlags &flags);
    ~MaterialsEditor() = default;
    MaterialsEditor(const MaterialsEditor &) = delete;
    MaterialsEditor &operator=(const MaterialsEditor &) = delete;

    MaterialTables &tables();
    void status(const QString &text) { m_context.status(text); }
    // A built-in text, and the language, of the interface.
    QString text(const TextPair &pair) const;
    quint8 language() const;

    // The device buttons work only while the worker is idle; the transfers out also only once
    // something is loaded.
    bool canLoadFromMeter() const;
    bool canWriteToMeter() const;
    // The file and default buttons work only while the worker holds no table; To file also only
    // once something is loaded.
    bool canLoadFile() const;
    bool canSaveFile() const;

    // One request; false when it did not complete, which the worker has said on the status line
    // (grids, tables and flags then stay).
    bool request(DeviceRequest request);
    // A load from the meter has completed: nothing modified, the text on the status line, loaded.
    void loadedFromMeter(const QString &doneText);
    // The cells were written to the meter: nothing modified.
    void wroteToMeter();
    // The defaults are in the cells: loaded and modified, the text on the status line.
    void loadedDefaults(const QString &text);
    // A file was read into the cells: loaded (and modified when `modified`), the text and the
    // file's name on the status line.
    void loadedFile(const TextPair &readText, const QString &path, bool modified);

    // The open dialog in the material files' folder; `read` gets the chosen file and returns false
    // when it cannot be opened, which asks Abort, Retry or Ignore: Retry shows the dialog again.
    // The answer that gave up, or Ok when the file was opened or the dialog cancelled.
    Prompts::Button openFile(const QString &filter, const QString &fileName,
                             const std::function<bool(const QString &path)> &read);
    // The save dialog until the name ends in `extension`, the write of `bytes`, and on success
    // `writtenText` with the file's name on the status line.
    void saveFile(const QString &filter, const QString &fileName, const QString &extension,
                  const QByteArray &bytes, MaterialFileWriteText failureText, const TextPair &writtenText);
    // The closing question when something was modified: Yes runs `writeToMeter`, Cancel keeps the
    // window open (false).
    bool askOnClose(const TextPair &question, const std::function<void()> &writeToMeter);

    MaterialsEditorContext m_context;

private:
    bool workerIdle() const;
    bool tablesFree() const;

    EditorFlags &m_flags;
};
