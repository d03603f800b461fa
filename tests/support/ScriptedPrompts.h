#pragma once

#include "core/shell/Prompts.h"

#include <QList>
#include <QQueue>

#include <functional>

// Answers questions and file dialogs from a script, in order, and records every one that came.
// Strict (the default), a question or dialog nobody expected fails the test, and so does an
// expected one that never came; lenient, as window tests want, the rest are answered with Ok or
// cancelled.
class ScriptedPrompts : public Prompts
{
public:
    enum class Mode { Strict, Lenient };

    explicit ScriptedPrompts(Mode mode = Mode::Strict);
    ~ScriptedPrompts() override;

    void expect(Button answer);
    // The question must also start with textStart.
    void expect(const QString &textStart, Button answer);
    int unanswered() const { return int(m_answers.size()); }

    Button ask(const Message &m) override;
    std::optional<QString> openFile(const FileChoice &c) override;
    std::optional<QString> saveFile(const FileChoice &c) override;
    std::optional<QColor> chooseColour(QColor initial) override;

    // Answers for the open and save dialogs, in order; nullopt is a cancelled dialog.
    QQueue<std::optional<QString>> files;
    QList<Message> asked;
    QList<FileChoice> choices;
    // Answers for the colour dialog, in order (nullopt: cancelled), and the colours it opened with.
    QQueue<std::optional<QColor>> colours;
    QList<QColor> colourInitials;
    // Runs while a question is up, as the user might act meanwhile.
    std::function<void()> onAsk;

private:
    struct Answer
    {
        QString textStart;
        Button button;
    };

    std::optional<QString> nextFile(const FileChoice &c);
    void unexpected(const QString &what) const;

    Mode m_mode;
    QQueue<Answer> m_answers;
};
