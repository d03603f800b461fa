/*
 * Carries out the program's prompts with Qt's own dialogs and translates between the two sets of
 * types. Each call blocks until the user answers. A cancelled file or colour dialog comes back as
 * an empty optional, and a message box always yields one of the Button values.
 */
#include "ui/common/QtPrompts.h"

#include <QColorDialog>
#include <QDir>
#include <QFileDialog>
#include <QMessageBox>
#include <QPushButton>

#include <utility>

namespace {

// Read in both directions: toQt() looks up Qt's button for ours, and ask() finds ours for the one
// clicked. A new Button value needs its pair here, or toQt() turns it into Ok.
constexpr std::pair<Prompts::Button, QMessageBox::StandardButton> ButtonMap[] = {
    {Prompts::Button::Ok, QMessageBox::Ok},         {Prompts::Button::Cancel, QMessageBox::Cancel},
    {Prompts::Button::Yes, QMessageBox::Yes},       {Prompts::Button::No, QMessageBox::No},
    {Prompts::Button::Retry, QMessageBox::Retry},   {Prompts::Button::Abort, QMessageBox::Abort},
    {Prompts::Button::Ignore, QMessageBox::Ignore},
};

QMessageBox::StandardButton toQt(Prompts::Button b)
{
    for (const auto &[ours, qt] : ButtonMap)
        if (ours == b)
            return qt;
    return QMessageBox::Ok;
}

QMessageBox::Icon toQt(Prompts::Icon icon)
{
    switch (icon) {
    case Prompts::Icon::Information: return QMessageBox::Information;
    case Prompts::Icon::Question: return QMessageBox::Question;
    case Prompts::Icon::Warning: return QMessageBox::Warning;
    case Prompts::Icon::Error: return QMessageBox::Critical;
    case Prompts::Icon::None: break;
    }
    return QMessageBox::NoIcon;
}

// A name with an asterisk is a pattern, not a file, so the dialog then opens on the folder alone
// with nothing preselected.
QString startPath(const Prompts::FileChoice &c)
{
    if (c.fileName.isEmpty() || c.fileName.contains(u'*'))
        return c.folder;
    return QDir(c.folder).filePath(c.fileName);
}

} // namespace

QtPrompts::QtPrompts(QWidget *parent)
    : m_parent(parent)
{}

Prompts::Button QtPrompts::ask(const Message &m)
{
    QMessageBox box(toQt(m.icon), m.caption, m.text, QMessageBox::NoButton, m_parent);
    // Picks the answer for Esc or closing the box: Cancel if offered, else No, else the first
    // button. With Yes, No and Cancel it moves from Yes to No to Cancel; once it is Cancel, a
    // later No does not replace it.
    Button escape = m.buttons.isEmpty() ? Button::Ok : m.buttons.front();
    for (const Button b : m.buttons) {
        box.addButton(toQt(b));
        if (b == Button::Cancel || (b == Button::No && escape != Button::Cancel))
            escape = b;
    }
    // An empty list still needs a way out, and it matches the Ok already chosen as the escape
    // answer.
    if (m.buttons.isEmpty())
        box.addButton(QMessageBox::Ok);
    box.setDefaultButton(toQt(m.preset));
    box.setEscapeButton(toQt(escape));
    box.exec();
    const QMessageBox::StandardButton clicked = box.standardButton(box.clickedButton());
    for (const auto &[ours, qt] : ButtonMap)
        if (qt == clicked)
            return ours;
    // Reached when the box reports no button from the map; the caller then gets the same answer as
    // for Esc.
    return escape;
}

std::optional<QString> QtPrompts::openFile(const FileChoice &c)
{
    QFileDialog dialog(m_parent, c.title, startPath(c), qtFilter(c.filter));
    // With a default suffix the caller adds it to a typed name that does not exist as it is (so
    // "site1" opens "site1.hygo") and reports a name that exists neither way: the dialog's own
    // check would refuse "site1", and its suffix rule looks for the name in the current folder.
    dialog.setFileMode(c.defaultSuffix.isEmpty() ? QFileDialog::ExistingFile : QFileDialog::AnyFile);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QString> QtPrompts::saveFile(const FileChoice &c)
{
    QFileDialog dialog(m_parent, c.title, c.folder, qtFilter(c.filter));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setDefaultSuffix(c.defaultSuffix);
    // Qt's option is the negative of ours, so the flag is inverted.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, !c.confirmOverwrite);
    if (!c.fileName.isEmpty() && !c.fileName.contains(u'*'))
        dialog.selectFile(c.fileName);
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return std::nullopt;
    return dialog.selectedFiles().front();
}

std::optional<QColor> QtPrompts::chooseColour(QColor initial)
{
    // getColor() returns an invalid colour when the user cancels.
    const QColor colour = QColorDialog::getColor(initial, m_parent);
    return colour.isValid() ? std::optional<QColor>(colour) : std::nullopt;
}

QString QtPrompts::qtFilter(const QString &filter)
{
    const QStringList parts = filter.split(u'|');
    QStringList out;
    // Takes description and patterns in pairs, so an odd last part is dropped and an empty filter
    // gives an empty text. "Logs|*.txt;*.log" becomes "Logs (*.txt *.log)", since Qt separates
    // patterns by spaces and keeps ";;" for separating whole filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString patterns = QString(parts[i + 1]).replace(u';', u' ');
        const QString &description = parts[i];
        // Qt reads the patterns from the last parentheses; a description that shows them keeps its text.
        out << (description.endsWith(u'(' + patterns + u')')
                    ? description
                    : description + QStringLiteral(" (") + patterns + u')');
    }
    return out.join(QStringLiteral(";;"));
}
