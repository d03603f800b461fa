/*
 * Carries a material file from the user's choice of a path to the finished read or write, with the
 * boxes shown on the way. The open and save paths both take a FileChoice, show it through the
 * context's prompts and store the chosen folder in the settings, where the next dialog's starting
 * folder is looked up. Saving is a loop that ends with a written file, a cancelled dialog or a
 * failure the user does not retry.
 */
#include "core/commands/MaterialFileDialogs.h"

#include "core/app/ProgramEnvironment.h"
#include "core/commands/MaterialsEditorContext.h"
#include "core/lang/TextPair.h"
#include "core/settings/Settings.h"

#include <QDir>
#include <QFileInfo>

// The extern declarations in the included header give these constants external linkage; a
// namespace-level const would otherwise be visible in this file alone.
const TextPair MaterialOpenTitle{"Открыть файл...", "Open file..."};
const TextPair MaterialSaveTitle{"Сохранить как...", "Save as..."};
const TextPair MaterialCannotOpen{"Не могу открыть файл.", "I can not open the file."};
const TextPair MaterialReadError{"Ошибка чтения файла", "Error reading file"};

namespace {

void rememberFolder(const MaterialsEditorContext &context, const QString &path)
{
    // absolutePath() normally drops the trailing separator, so it is put back before the folder is
    // stored.
    context.settings.writeString("Config", "LastReadPath", QFileInfo(path).absolutePath() + QLatin1Char('/'));
}

} // namespace

// The failure texts end in an open quote, so the path and the closing quote complete them: Can't
// create file " becomes Can't create file "C:/a.bin". Texts passed in here must keep that form.
QString materialFileWriteText(MaterialFileWrite result, const QString &path, const TextPair &cannotCreate,
                              const TextPair &writeError, quint8 lang)
{
    switch (result) {
    case MaterialFileWrite::Written: return {};
    case MaterialFileWrite::CannotCreate: return cannotCreate[lang] + path + QLatin1Char('"');
    case MaterialFileWrite::WriteError: return writeError[lang] + path + QLatin1Char('"');
    }
    return {};
}

Prompts::Message materialBox(const QString &caption, const QString &text, Prompts::Icon icon,
                             const QList<Prompts::Button> &buttons, Prompts::Button preset)
{
    Prompts::Message m;
    m.caption = caption;
    m.text = text;
    m.icon = icon;
    m.buttons = buttons;
    m.preset = preset;
    return m;
}

Prompts::FileChoice materialFileChoice(const QString &title, const QString &filter, const QString &folder,
                                       const QString &fileName)
{
    Prompts::FileChoice c;
    c.title = title;
    c.filter = filter;
    c.folder = folder;
    c.fileName = fileName;
    return c;
}

QString materialFilesFolder(const MaterialsEditorContext &context)
{
    QString folder = context.settings.readString("Config", "LastReadPath");
    // The folder may have been deleted or its drive removed since it was stored, so it is checked
    // on every call.
    if (folder.isEmpty() || !QDir(folder).exists())
        folder = context.environment.programFolder() + QLatin1Char('/');
    // A stored value can lack the separator, for example after editing by hand.
    if (!folder.endsWith(QLatin1Char('/')))
        folder += QLatin1Char('/');
    return folder;
}

std::optional<QString> chooseMaterialFileToOpen(const MaterialsEditorContext &context,
                                                Prompts::FileChoice choice)
{
    std::optional<QString> path = context.prompts.openFile(choice);
    // Remembered before the file is read, so a file that then fails to load still moves the
    // starting folder.
    if (path)
        rememberFolder(context, *path);
    return path;
}

std::optional<QString> saveMaterialFile(const MaterialsEditorContext &context, Prompts::FileChoice choice,
                                        const QString &extension, const QByteArray &bytes,
                                        MaterialFileWriteText failureText)
{
    // The loop asks about overwriting itself, through the dialog, once the name is final.
    for (;;) {
        const std::optional<QString> chosen = context.prompts.saveFile(choice);
        if (!chosen)
            return std::nullopt;
        rememberFolder(context, *chosen);
        const QFileInfo info(*chosen);
        // The comparison is case-sensitive: with ".bin", "steel.BIN" is offered again as
        // "steel.BIN.bin". Going back to the dialog, rather than writing at once, lets the
        // overwrite question be asked about the name that will really be used.
        if (!info.fileName().endsWith(extension)) {
            choice.folder = info.absolutePath();
            choice.fileName = info.fileName() + extension;
            continue;
        }
        const MaterialFileWrite result = writeMaterialFile(*chosen, bytes);
        switch (result) {
        case MaterialFileWrite::Written: return chosen;
        case MaterialFileWrite::CannotCreate: {
            const Prompts::Message box =
                materialBox(context.caption(), failureText(result, *chosen, context.environment.language()),
                            Prompts::Icon::Warning,
                            {Prompts::Button::Abort, Prompts::Button::Retry, Prompts::Button::Ignore},
                            Prompts::Button::Ignore);
            if (context.prompts.ask(box) == Prompts::Button::Retry) {
                // Retry reopens the dialog with the failed name filled in, so the user can repeat
                // it or pick another. Abort and Ignore both give up.
                choice.folder = info.absolutePath();
                choice.fileName = info.fileName();
                continue;
            }
            return std::nullopt;
        }
        // A failed write offers no retry: the box has only its default Ok button, and the caller
        // gets nothing, as after a cancel.
        case MaterialFileWrite::WriteError:
            context.prompts.ask(materialBox(context.caption(),
                                            failureText(result, *chosen, context.environment.language()),
                                            Prompts::Icon::Warning));
            return std::nullopt;
        }
    }
}

bool askToWriteOnClose(const MaterialsEditorContext &context, const TextPair &question,
                       const std::function<void()> &write)
{
    // No is preset, so accepting the default answer closes without writing.
    const Prompts::Button answer = context.prompts.ask(materialBox(
        context.caption(), context.environment.texts().text(question), Prompts::Icon::Question,
        {Prompts::Button::Yes, Prompts::Button::No, Prompts::Button::Cancel}, Prompts::Button::No));
    if (answer == Prompts::Button::Cancel)
        return false;
    // write returns nothing, so the result here reflects the user's answer and not the outcome of
    // the write.
    if (answer == Prompts::Button::Yes)
        write();
    return true;
}

QString quotedFileName(const QString &path)
{
    // Only the closing quote is added, because the text placed in front already ends with the
    // opening one.
    return QFileInfo(path).fileName() + QLatin1Char('"');
}
