/*
 * Marks the running Qt Test function as failed and returns to the caller.
 */
#include "TestFailure.h"

#include <QTest>

void reportTestFailure(const QString &what)
{
    QTest::qFail(qPrintable(what), __FILE__, __LINE__);
}
