#include "ui/common/TextBoxKeys.h"

#include <QKeyEvent>
#include <QPlainTextEdit>

TextBoxKeys::TextBoxKeys(QList<QKeySequence> keys, QObject *parent)
    : QObject(parent)
    , m_keys(std::move(keys))
{}

void TextBoxKeys::watch(QPlainTextEdit *textBox)
{
    textBox->installEventFilter(this);
}

bool TextBoxKeys::eventFilter(QObject *watched, QEvent *event)
{
    // Accepting the override hands the key to the box instead of to a shortcut.
    if (event->type() == QEvent::ShortcutOverride) {
        auto *key = static_cast<QKeyEvent *>(event);
        const auto *box = qobject_cast<QPlainTextEdit *>(watched);
        if (box && !box->isReadOnly() && m_keys.contains(QKeySequence(key->keyCombination())))
            key->accept();
    }
    return false;
}
