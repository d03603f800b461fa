#pragma once

#include "core/lang/TextPair.h"

#include <QString>

// The About box's texts by language.
namespace AboutTexts {

inline constexpr TextPair Caption{"О программе \"%1\"", "About \"%1\""};
inline constexpr TextPair Fax{"тел./факс.:", "Phone/Fax:"};
inline constexpr TextPair Multi{"(многоканальный)", "(multi-line)"};
inline constexpr TextPair Site{"Сайт:", "Site:"};
inline constexpr TextPair Info{"Общие вопросы:", "General questions:"};
inline constexpr TextPair Tech{"Техподдержка:", "Technical Support:"};
inline constexpr TextPair Service{"Сервис:", "Service:"};

} // namespace AboutTexts

// The link of a mail label: the subject is the application title as it is, blanks included.
QString mailLink(const QString &address, const QString &applicationTitle);
