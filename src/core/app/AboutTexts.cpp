/*
 * Joins an address and a title into a mailto link.
 */
#include "core/app/AboutTexts.h"

QString mailLink(const QString &address, const QString &applicationTitle)
{
    return QStringLiteral("mailto:") + address + QStringLiteral("?Subject=") + applicationTitle;
}
