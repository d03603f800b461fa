#pragma once

#include "core/shell/Prompts.h"

#include <cstdio>

// The program's messages go to standard error; every question is answered as if cancelled.
class StderrPrompts : public Prompts
{
public:
    Button ask(const Message &m) override
    {
        std::fprintf(stderr, "%s\n", m.text.toUtf8().constData());
        for (const Button b : {Button::Cancel, Button::No, Button::Ok}) {
            if (m.buttons.contains(b))
                return b;
        }
        return m.buttons.value(0, Button::Ok);
    }
    std::optional<QString> openFile(const FileChoice &) override { return std::nullopt; }
    std::optional<QString> saveFile(const FileChoice &) override { return std::nullopt; }
    std::optional<QColor> chooseColour(QColor) override { return std::nullopt; }
};
