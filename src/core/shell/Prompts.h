#pragma once

#include <QColor>
#include <QList>
#include <QString>

#include <optional>

// Every message box, question and file or colour dialog goes through this interface, so that store
// and command logic never touches a widget and tests can answer the questions from a script.
class Prompts
{
public:
    enum class Icon { None, Information, Question, Warning, Error };
    enum class Button { Ok, Cancel, Yes, No, Retry, Abort, Ignore };

    struct Message
    {
        QString caption;
        QString text;
        Icon icon = Icon::None;
        QList<Button> buttons{Button::Ok};
        Button preset = Button::Ok;
    };

    struct FileChoice
    {
        QString title;
        QString filter; // "Description|*.ext|Description|*.ext", as the texts of the program hold it
        QString folder;
        QString fileName;
        QString defaultSuffix;
        // The save dialog asks before it names an existing file; off where the caller asks itself.
        bool confirmOverwrite = true;
    };

    virtual ~Prompts() = default;
    // Returns the button pressed; closing the box returns the Cancel or No button when it has one.
    virtual Button ask(const Message &m) = 0;
    virtual std::optional<QString> openFile(const FileChoice &c) = 0;
    virtual std::optional<QString> saveFile(const FileChoice &c) = 0;
    virtual std::optional<QColor> chooseColour(QColor initial) = 0;
};
