#pragma once

#include "core/app/Prompts.h"

#include <QList>

#include <functional>

#include <gtest/gtest.h>

// Answers questions from a script, in order, and fails the test on a question nobody expected.
class ScriptedPrompts : public Prompts
{
public:
    void expect(Button answer) { m_answers.append(answer); }

    Button ask(const Message &m) override
    {
        asked.append(m);
        if (onAsk)
            onAsk();
        if (m_answers.isEmpty()) {
            ADD_FAILURE() << "unexpected question: " << m.text.toStdString();
            return m.buttons.contains(Button::Cancel) ? Button::Cancel : m.buttons.value(0, Button::Ok);
        }
        return m_answers.takeFirst();
    }
    std::optional<QString> openFile(const FileChoice &) override { return unexpectedDialog(); }
    std::optional<QString> saveFile(const FileChoice &) override { return unexpectedDialog(); }
    std::optional<QColor> chooseColour(QColor) override
    {
        ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }

    int unanswered() const { return int(m_answers.size()); }

    QList<Message> asked;
    // Runs while a question is up, as the user might act meanwhile.
    std::function<void()> onAsk;

private:
    std::optional<QString> unexpectedDialog()
    {
        ADD_FAILURE() << "unexpected file dialog";
        return std::nullopt;
    }

    QList<Button> m_answers;
};
