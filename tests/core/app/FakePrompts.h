#pragma once

#include "core/app/Prompts.h"

#include <QQueue>

#include <gtest/gtest.h>

// Answers the questions it is told to expect, in order; any other question fails the test.
class FakePrompts : public Prompts
{
public:
    ~FakePrompts() override { EXPECT_TRUE(expected.isEmpty()) << "questions expected but not asked"; }

    // Only the beginning of the question has to match, so a test need not spell out variable
    // endings.
    void expect(const QString &textStart, Button answer) { expected.enqueue({textStart, answer}); }

    Button ask(const Message &m) override
    {
        asked.append(m);
        // ADD_FAILURE does not stop the test, and dequeuing from an empty queue is not allowed, so
        // an answer is returned here.
        if (expected.isEmpty()) {
            ADD_FAILURE() << "unexpected question: " << m.text.toStdString();
            return Button::Cancel;
        }
        const auto [start, answer] = expected.dequeue();
        EXPECT_TRUE(m.text.startsWith(start)) << m.text.toStdString();
        return answer;
    }
    std::optional<QString> openFile(const FileChoice &) override { return unexpected("open"); }
    std::optional<QString> saveFile(const FileChoice &) override { return unexpected("save"); }
    std::optional<QColor> chooseColour(QColor) override
    {
        ADD_FAILURE() << "unexpected colour dialog";
        return std::nullopt;
    }

    QList<Message> asked;

private:
    std::optional<QString> unexpected(const char *what)
    {
        ADD_FAILURE() << "unexpected file dialog: " << what;
        return std::nullopt;
    }
    QQueue<std::pair<QString, Button>> expected;
};
