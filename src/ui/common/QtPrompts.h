#pragma once

#include "core/shell/Prompts.h"

class QWidget;

// The windows' prompts: message boxes and file and colour dialogs, modal to `parent`.
class QtPrompts : public Prompts
{
public:
    explicit QtPrompts(QWidget *parent = nullptr);

    Button ask(const Message &m) override;
    std::optional<QString> openFile(const FileChoice &c) override;
    std::optional<QString> saveFile(const FileChoice &c) override;
    std::optional<QColor> chooseColour(QColor initial) override;

    // "Description|*.ext|..." as the program's texts hold it, in Qt's "Description (*.ext);;..." form.
    static QString qtFilter(const QString &filter);

private:
    QWidget *m_parent;
};
