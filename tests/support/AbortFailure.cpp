#include "TestFailure.h"

#include <cstdio>
#include <cstdlib>

// A benchmark has no test to fail: an unexpected question means it measures the wrong thing.
void reportTestFailure(const QString &what)
{
    std::fprintf(stderr, "%s\n", qPrintable(what));
    std::abort();
}
