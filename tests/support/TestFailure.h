#pragma once

#include <QString>

// Reports a failed expectation of the shared test code to the framework of the program it runs in;
// each program links exactly one definition (GoogleTest, QtTest or a benchmark's abort).
void reportTestFailure(const QString &what);
