#pragma once

#include "core/commands/MaterialFileDialogs.h"
#include "core/commands/MaterialsEditorContext.h"

#include <QByteArray>
#include <QString>

#include <functional>

struct MaterialTables;
struct TableFlags;
struct TextPair;

// What the two material editors share: the program around them and the shape of their operations
// (load from the meter, write to it, load and save a file, the defaults, the closing question), each
// on the flags of the table it concerns. Each editor keeps its own cells, flags, texts and file format.
class MaterialsEditor
{
protected:
    explicit MaterialsEditor(MaterialsEditorContext context);
    ~MaterialsEditor() = default;
    MaterialsEditor(const MaterialsEditor &) = delete;
    MaterialsEditor &operator=(const MaterialsEditor &) = delete;

    MaterialTables &tables();
    void status(const QString &text) { m_context.status(text); }
    // A built-in text, and the language, of the interface.
    QString text(const TextPair &pair) const;
    quint8 language() const;

    // The device buttons work only while the worker is idle; the transfers out also only once
    // the table was loaded.
    bool canLoadFromMeter() const;
    bool canWriteToMeter(const TableFlags &table) const;
    // The file and default buttons work only while the worker holds no table; To file also only
    // once the table was loaded.
    bool canLoadFile() const;
    bool canSaveFile(const TableFlags &table) const;
    // StringKeyPress, StringGridKeyPress: a typed character counts as a change once the table is loaded.
    static void typedInto(TableFlags &table);

    // One request; false when it did not complete, which the worker has said on the status line
    // (grids, tables and flags then stay).
    bool request(DeviceRequest request);
    // A load from the meter has completed: nothing modified, the text on the status line, loaded.
    void loadedFromMeter(TableFlags &table, const QString &doneText);
    // The cells were written to the meter: nothing modified.
    static void wroteToMeter(TableFlags &table);
    // The defaults are in the cells: loaded and modified, the text on the status line.
    void loadedDefaults(TableFlags &table, const QString &text);
    // A file was read into the cells: loaded (and modified when `modified`), the text and the
    // file's name on the status line.
    void loadedFile(TableFlags &table, const TextPair &readText, const QString &path, bool modified);

    // The open dialog in the material files' folder; `read` gets the chosen file and returns false
    // when it cannot be opened, which asks Abort, Retry or Ignore: Retry shows the dialog again.
    // The answer that gave up, or Ok when the file was opened or the dialog cancelled.
    Prompts::Button openFile(const QString &filter, const QString &fileName,
                             const std::function<bool(const QString &path)> &read);
    // The save dialog until the name ends in `extension`, the write of `bytes`, and on success
    // `writtenText` with the file's name on the status line.
    void saveFile(const QString &filter, const QString &fileName, const QString &extension,
                  const QByteArray &bytes, MaterialFileWriteText failureText, const TextPair &writtenText);
    // The closing question when `modified`: Yes runs `writeToMeter`, Cancel keeps the window open
    // (false).
    bool askOnClose(bool modified, const TextPair &question, const std::function<void()> &writeToMeter);

    MaterialsEditorContext m_context;

private:
    bool workerIdle() const;
    bool tablesFree() const;
};
