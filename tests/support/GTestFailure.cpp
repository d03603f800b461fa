/*
 * Turns a reported failure into a non-fatal GoogleTest failure, so the test runs on.
 */
#include "TestFailure.h"

#include <gtest/gtest.h>

void reportTestFailure(const QString &what)
{
    ADD_FAILURE() << what.toStdString();
}
