#pragma once

#include "core/lang/TextPair.h"

// Who stands behind the program, as the About box shows it. The project's own details, kept in
// this one place; the addresses use a top-level domain reserved for examples.
namespace MakerDetails {

inline constexpr TextPair NameLine{"(C) Проект HYGO-2, Москва", "(C) The HYGO-2 project, Moscow"};
inline constexpr const char *Phone1 = "+7 000 000-00-00";
inline constexpr const char *Phone2 = "+7 000 000-00-01";
inline constexpr const char *Web = "www.hygo.example";
inline constexpr const char *MailInfo = "info@hygo.example";
inline constexpr const char *MailSupport = "support@hygo.example";
inline constexpr const char *MailService = "service@hygo.example";
// Hints are not translated.
inline constexpr const char *WebHint = "Открыть сайт проекта HYGO-2";
inline constexpr const char *MailHint = "Написать письмо";

} // namespace MakerDetails
