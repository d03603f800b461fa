/*
 * Holds the steps that the material editors repeat around a transfer: the tests that gate it, the
 * flag changes that follow it and the file dialogs. A derived editor first asks one of the can...
 * tests, moves its cells or calls request, then reports success through loadedFromMeter,
 * wroteToMeter, loadedDefaults or loadedFile. These keep two flags in step: NotLoaded bars writing
 * and saving, Modified decides whether askOnClose puts its question. The worker's state is fetched
 * afresh at each test, so an answer holds only for the moment it is given.
 */
#include "core/commands/MaterialsEditor.h"

#include "core/app/ProgramEnvironment.h"
#include "core/device/USBState.h"
#include "core/materials/MaterialStore.h"

QString MaterialsEditor::text(const TextPair &pair) const
{
    return m_context.environment.texts().text(pair);
}

quint8 MaterialsEditor::language() const
{
    return m_context.environment.language();
}

MaterialsEditor::MaterialsEditor(MaterialsEditorContext context)
    : m_context(std::move(context))
{}

void MaterialsEditor::typedInto(TableFlags &table)
{
    // Typing into a table that was never loaded leaves Modified clear, so askOnClose lets the
    // window go without a question.
    if (!table.NotLoaded)
        table.Modified = true;
}

MaterialTables &MaterialsEditor::tables()
{
    return m_context.materials.tables;
}

bool MaterialsEditor::workerIdle() const
{
    return m_context.workerState() == StateIdle;
}

bool MaterialsEditor::tablesFree() const
{
    return materialTablesFree(m_context.workerState());
}

bool MaterialsEditor::canLoadFromMeter() const
{
    return workerIdle();
}

bool MaterialsEditor::canWriteToMeter(const TableFlags &table) const
{
    return !table.NotLoaded && workerIdle();
}

bool MaterialsEditor::canLoadFile() const
{
    return tablesFree();
}

bool MaterialsEditor::canSaveFile(const TableFlags &table) const
{
    return !table.NotLoaded && tablesFree();
}

bool MaterialsEditor::request(DeviceRequest request)
{
    return m_context.request(request) == RequestResult::Completed;
}

void MaterialsEditor::loadedFromMeter(TableFlags &table, const QString &doneText)
{
    table.Modified = false;
    status(doneText);
    table.NotLoaded = false;
}

void MaterialsEditor::wroteToMeter(TableFlags &table)
{
    table.Modified = false;
}

void MaterialsEditor::loadedDefaults(TableFlags &table, const QString &text)
{
    table.NotLoaded = false;
    // The defaults did not come from the meter, so they count as unsaved: closing asks about them
    // until a completed write clears the mark.
    table.Modified = true;
    status(text);
}

void MaterialsEditor::loadedFile(TableFlags &table, const TextPair &readText, const QString &path,
                                 bool modified)
{
    status(text(readText) + quotedFileName(path));
    // With `modified` false an earlier Modified stays as it was; reading a file does not clear it.
    if (modified)
        table.Modified = true;
    table.NotLoaded = false;
}

Prompts::Button MaterialsEditor::openFile(const QString &filter, const QString &fileName,
                                          const std::function<bool(const QString &path)> &read)
{
    const Prompts::FileChoice choice =
        materialFileChoice(text(MaterialOpenTitle), filter, materialFilesFolder(m_context), fileName);
    for (;;) {
        const std::optional<QString> path = chooseMaterialFileToOpen(m_context, choice);
        // A cancelled dialog and a file that was read both give Ok, so the caller cannot tell them
        // apart by the answer.
        if (!path || read(*path))
            return Prompts::Button::Ok;
        const Prompts::Button answer = m_context.prompts.ask(
            materialBox(text(MaterialReadError), text(MaterialCannotOpen), Prompts::Icon::Warning,
                        {Prompts::Button::Abort, Prompts::Button::Retry, Prompts::Button::Ignore},
                        Prompts::Button::Retry));
        if (answer != Prompts::Button::Retry)
            return answer;
    }
}

void MaterialsEditor::saveFile(const QString &filter, const QString &fileName, const QString &extension,
                               const QByteArray &bytes, MaterialFileWriteText failureText,
                               const TextPair &writtenText)
{
    const Prompts::FileChoice choice =
        materialFileChoice(text(MaterialSaveTitle), filter, materialFilesFolder(m_context), fileName);
    const std::optional<QString> written = saveMaterialFile(m_context, choice, extension, bytes, failureText);
    // Without a written path nothing is reported here. The flags are left alone either way:
    // Modified tracks the meter, so saving a file does not stop the closing question.
    if (written)
        status(text(writtenText) + quotedFileName(*written));
}

bool MaterialsEditor::askOnClose(bool modified, const TextPair &question,
                                 const std::function<void()> &writeToMeter)
{
    if (!modified)
        return true;
    return askToWriteOnClose(m_context, question, writeToMeter);
}
