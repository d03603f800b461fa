/*
 * Answers the program's questions from queues filled beforehand. Each request is recorded first,
 * then takes the next entry of its queue; questions, file dialogs and colour dialogs have separate
 * queues, so their order relative to each other is not checked. What happens on an empty queue
 * depends on the mode.
 */
#include "ScriptedPrompts.h"

#include "TestFailure.h"

ScriptedPrompts::ScriptedPrompts(Mode mode)
    : m_mode(mode)
{}

ScriptedPrompts::~ScriptedPrompts()
{
    // Leftover answers are no failure in lenient mode. In strict mode the report comes from this
    // destructor, so the object must end while its test is still running.
    if (m_mode != Mode::Strict)
        return;
    if (!m_answers.isEmpty())
        reportTestFailure(QStringLiteral("%1 question(s) expected but not asked").arg(m_answers.size()));
    if (!files.isEmpty())
        reportTestFailure(QStringLiteral("%1 file dialog(s) expected but not shown").arg(files.size()));
}

void ScriptedPrompts::expect(Button answer)
{
    // Every text starts with a null string, so the wording of this question is left unchecked.
    m_answers.enqueue({QString(), answer});
}

void ScriptedPrompts::expect(const QString &textStart, Button answer)
{
    m_answers.enqueue({textStart, answer});
}

Prompts::Button ScriptedPrompts::ask(const Message &m)
{
    asked.append(m);
    // Runs before the queue is looked at, so the hook can still add the answer to this very
    // question.
    if (onAsk)
        onAsk();
    if (m_answers.isEmpty()) {
        if (m_mode == Mode::Lenient)
            return Button::Ok;
        reportTestFailure(QStringLiteral("unexpected question: ") + m.text);
        // The test has failed already; closing the box is the least surprising way on.
        return m.buttons.contains(Button::Cancel) ? Button::Cancel : m.buttons.value(0, Button::Ok);
    }
    const Answer answer = m_answers.dequeue();
    // A wrong text is reported, but its answer is used up and returned all the same, which keeps
    // later questions in step with the script.
    if (!m.text.startsWith(answer.textStart))
        reportTestFailure(
            QStringLiteral("question \"%1\" does not start with \"%2\"").arg(m.text, answer.textStart));
    return answer.button;
}

std::optional<QString> ScriptedPrompts::openFile(const FileChoice &c)
{
    return nextFile(c);
}

std::optional<QString> ScriptedPrompts::saveFile(const FileChoice &c)
{
    return nextFile(c);
}

std::optional<QColor> ScriptedPrompts::chooseColour(QColor initial)
{
    colourInitials.append(initial);
    // An empty queue and a queued nullopt both cancel the dialog; only the empty queue is
    // reported.
    if (colours.isEmpty()) {
        unexpected(QStringLiteral("unexpected colour dialog"));
        return std::nullopt;
    }
    return colours.dequeue();
}

std::optional<QString> ScriptedPrompts::nextFile(const FileChoice &c)
{
    choices.append(c);
    // Open and save dialogs draw on this one queue, in the order they are shown.
    if (files.isEmpty()) {
        unexpected(QStringLiteral("unexpected file dialog: ") + c.title);
        return std::nullopt;
    }
    return files.dequeue();
}

void ScriptedPrompts::unexpected(const QString &what) const
{
    if (m_mode == Mode::Strict)
        reportTestFailure(what);
}
