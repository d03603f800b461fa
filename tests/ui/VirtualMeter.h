#pragma once

#include "support/TestFiles.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <QtTest>

// The virtual meter beside the test program, with its state in a folder of the test's own.
struct VirtualMeter
{
    QTemporaryDir folder;
    explicit VirtualMeter(const QByteArray &records, const QByteArray &ini = {})
    {
        put("archive.bin", records);
        put("meter.ini", "[Meter]\n" + ini);
        qputenv("HYGO_VIRTUAL_METER", folder.path().toLocal8Bit());
    }
    // The library to give the program's environment.
    static QString libraryFile()
    {
        return QCoreApplication::applicationDirPath() + "/libhygo-virtual-meter.so";
    }
    ~VirtualMeter() { qunsetenv("HYGO_VIRTUAL_METER"); }
    void put(const char *name, const QByteArray &bytes) { QVERIFY(writeFile(folder.filePath(name), bytes)); }
    QByteArray get(const char *name) const { return readBytes(folder.filePath(name)); }
};
