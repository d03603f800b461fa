#pragma once

#include "core/app/Prompts.h"

#include <cstdlib>

// No question is expected; one that comes means the benchmark measures the wrong thing.
class NoPrompts : public Prompts
{
public:
    Button ask(const Message &) override { std::abort(); }
    std::optional<QString> openFile(const FileChoice &) override { std::abort(); }
    std::optional<QString> saveFile(const FileChoice &) override { std::abort(); }
    std::optional<QColor> chooseColour(QColor) override { std::abort(); }
};
