/*
 * Checks three things about the USB library: the texts for its error codes, how loading it can
 * fail, and how the command line chooses its file. Loading is tried on real paths, and initialize
 * tells by its number how far it got: 1 when the file cannot be loaded, 2 when it loads but lacks
 * the needed functions. The option cases work on argument lists and on a made-up installation in a
 * temporary folder, and need no device.
 */
#include "core/device/LibUSB.h"
#include "core/device/UsbLibraryOptions.h"
#include "core/lang/LangIndex.h"
#include "core/lang/TextCatalogue.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cerrno>

#include <gtest/gtest.h>

TEST(LibUSB, ErrorTextsFollowTheSymbolicErrorAndTheLanguage)
{
    struct Case
    {
        int code;
        const char *russian;
        const char *english;
    };
    // Zero is success and has no text. The named codes come from cerrno, so the table follows the
    // numbers of the platform it is built on. A code without a text of its own shows its number
    // with the sign, so -15 gives "Error -15", and a positive 2 is not taken for the error number
    // 2.
    const Case cases[] = {
        {0, "", ""},
        {-ETIMEDOUT, "LibUsb: Тайм-аут", "LibUsb: Time-out"},
        {-EPIPE, "LibUsb: Обрыв в канале", "LibUsb: Broken pipe"},
        {-EBUSY, "LibUsb: strerror reports \"Resource device\"",
         "LibUsb: strerror reports \"Resource device\""},
        {-ENAMETOOLONG, "LibUsb: Слишком длинное имя файла", "LibUsb: Filename too long"},
        {-ENOTEMPTY, "LibUsb: Папка не пуста", "LibUsb: Directory not empty"},
        {-15, "LibUsb: Error -15", "LibUsb: Error -15"},
        {-116, "LibUsb: Error -116", "LibUsb: Error -116"}, // the Windows number is not a time-out here
        {2, "LibUsb: Error 2", "LibUsb: Error 2"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.code);
        EXPECT_EQ(LibUSB::errorText(c.code, LangRussian), QString::fromUtf8(c.russian));
        EXPECT_EQ(LibUSB::errorText(c.code, LangEnglish), QString::fromUtf8(c.english));
    }
}

TEST(LibUSB, AMissingLibraryLogsTheBannerAndTheLoadLineOnly)
{
    const TextCatalogue texts;
    LibUSB usb(QStringLiteral("/nonexistent/libusb-0.1.so.4"), texts);
    QStringList log;
    usb.setLog([&](const QString &line) { log << line; });
    EXPECT_EQ(usb.initialize(), 1);
    // The whole list is compared, so a further line after the failed load, such as a reason, would
    // fail the test.
    EXPECT_EQ(log, (QStringList{QStringLiteral("============================="),
                                QStringLiteral("=    Initialize LibUsb      ="),
                                QStringLiteral("============================="),
                                QStringLiteral("LoadLibrary(\"/nonexistent/libusb-0.1.so.4\");")}));
    EXPECT_FALSE(usb.isLoaded());
}

TEST(LibUSB, ALibraryWithoutTheCalledFunctionsIsRefused)
{
    // The C library is loadable but has no usb_ functions at all.
    const TextCatalogue texts;
    LibUSB usb(QStringLiteral("libc.so.6"), texts);
    EXPECT_EQ(usb.initialize(), 2);
    EXPECT_FALSE(usb.isLoaded()) << "the next attempt loads it again";
}

TEST(UsbLibraryOptions, ChooseTheLibraryFile)
{
    struct Case
    {
        QStringList args;
        QString file;
        QStringList remaining;
        bool error;
    };
    const QString folder = QStringLiteral("/opt/hygo");
    // Both spellings of the option take a path, and arguments that are not options of this parser
    // come back in remaining, as "read" does. An option without its value, or both options
    // together, is an error, and the file is then the default one even though "/z.so" was given.
    const Case cases[] = {
        {{}, QStringLiteral("libusb-0.1.so.4"), {}, false},
        {{QStringLiteral("--usb-library"), QStringLiteral("/x/lib.so"), QStringLiteral("read")},
         QStringLiteral("/x/lib.so"),
         {QStringLiteral("read")},
         false},
        {{QStringLiteral("--usb-library=/y.so")}, QStringLiteral("/y.so"), {}, false},
        {{QStringLiteral("--virtual-meter")},
         QStringLiteral("/opt/hygo/libhygo-virtual-meter.so"),
         {},
         false},
        {{QStringLiteral("--usb-library")}, QStringLiteral("libusb-0.1.so.4"), {}, true},
        {{QStringLiteral("--virtual-meter"), QStringLiteral("--usb-library"), QStringLiteral("/z.so")},
         QStringLiteral("libusb-0.1.so.4"),
         {},
         true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.args.join(QLatin1Char(' ')).toStdString());
        const UsbLibraryOptions o = parseUsbLibraryOptions(c.args, folder);
        EXPECT_EQ(o.libraryFile, c.file);
        EXPECT_EQ(o.remaining, c.remaining);
        EXPECT_EQ(!o.error.isEmpty(), c.error);
    }
}

TEST(UsbLibraryOptions, VirtualMeterBesideTheProgramOrInTheInstalledLibraryFolder)
{
    struct Case
    {
        const char *present; // where the library file is, relative to the prefix; empty: nowhere
        const char *expected;
    };
    // The folder passed in is "bin", so the installed place is reached by going up one level and
    // into "lib/hygo". With the file in neither place the answer is the path beside the program.
    const Case cases[] = {
        {"bin/libhygo-virtual-meter.so", "bin/libhygo-virtual-meter.so"},
        {"lib/hygo/libhygo-virtual-meter.so", "lib/hygo/libhygo-virtual-meter.so"},
        {"", "bin/libhygo-virtual-meter.so"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.present);
        QTemporaryDir prefix;
        ASSERT_TRUE(QDir(prefix.path()).mkpath(QStringLiteral("bin")));
        if (*c.present) {
            const QString file = prefix.filePath(QString::fromLatin1(c.present));
            ASSERT_TRUE(QDir().mkpath(QFileInfo(file).path()));
            // Opening for writing creates an empty file, which is enough because the lookup does
            // not load it.
            QFile(file).open(QIODevice::WriteOnly);
        }
        EXPECT_EQ(virtualMeterLibraryPath(prefix.filePath(QStringLiteral("bin"))),
                  prefix.filePath(QString::fromLatin1(c.expected)));
    }
}
