/*
 * Checks the USB log: its on/off switch in the settings file, the date headers, the line format
 * and what happens when the file can't be written. Each test writes the switch, makes a log, calls
 * logBegin() and then logs messages. The log takes its time from the fixture's clock, so a test
 * moves to another day by changing one field.
 */
#include "core/app/UsbLog.h"
#include "core/app/ProgramEnvironment.h"
#include "core/settings/Settings.h"

#include <QFile>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

class UsbLogTest : public ::testing::Test
{
protected:
    void SetUp() override { ASSERT_TRUE(dir.isValid()); }

    void setSwitch(const char *value)
    {
        // The settings object lives just for this function, so it is gone before a log reads the
        // same file.
        Settings settings(dir.filePath("Hygo.ini"));
        ASSERT_TRUE(settings.writeString("Debug", "LogUSB", value));
    }
    UsbLog makeLog()
    {
        // The clock reads the field at each call, so a change to it also reaches logs that already
        // exist.
        return UsbLog(logPath(), dir.filePath("Hygo.ini"), [this] { return now; });
    }
    QString logPath() const { return dir.filePath("LogUSB.log"); }
    QByteArray logBytes() const
    {
        QFile f(logPath());
        // A missing file reads as empty, so tests that care about its existence ask for that
        // separately.
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    QTemporaryDir dir;
    // Two seconds before midnight, with 5 milliseconds to show that the fraction is padded to
    // three digits.
    QDateTime now{QDate(2026, 3, 14), QTime(23, 59, 58, 5)};
};

} // namespace

TEST_F(UsbLogTest, OnlyAValueBeginningWithCapitalYSwitchesItOn)
{
    const char *offValues[] = {"N", "y", "yes", "", "no"};
    for (const char *value : offValues) {
        setSwitch(value);
        UsbLog log = makeLog();
        log.logBegin();
        log.logUSBWrite("message");
        EXPECT_FALSE(log.enabled()) << value;
        EXPECT_FALSE(QFile::exists(logPath())) << value;
    }
    setSwitch("Yes");
    UsbLog log = makeLog();
    log.logBegin();
    EXPECT_TRUE(log.enabled());
    EXPECT_EQ(logBytes(), "\r\n========== 14.03.2026 ==========\r\n");
}

TEST_F(UsbLogTest, NoSettingsEntryLeavesItOff)
{
    UsbLog log = makeLog();
    log.logBegin();
    log.logUSBWrite("message");
    EXPECT_FALSE(QFile::exists(logPath()));
}

TEST_F(UsbLogTest, LineFormat)
{
    setSwitch("Y");
    UsbLog log = makeLog();
    log.logBegin();
    const QByteArray header = logBytes();
    struct Case
    {
        QString message;
        QByteArray line;
    };
    // Line breaks at either end are removed, while inside the message each CR and each LF becomes
    // one space. So the CR LF between abc and def leaves two spaces, and every message stays on
    // one line of the file.
    const Case cases[] = {
        {"abc\r\ndef\r\n", "23:59:58.005 abc  def\r\n"},
        {"\n\r\nlead and trail\r\n\n", "23:59:58.005 lead and trail\r\n"},
        {"a\rb\nc", "23:59:58.005 a b c\r\n"},
        {"", "23:59:58.005 \r\n"},
        {"Прибор не найден", "23:59:58.005 Прибор не найден\r\n"},
    };
    QByteArray expected = header;
    for (const Case &c : cases) {
        log.logUSBWrite(c.message);
        expected += c.line;
    }
    EXPECT_EQ(logBytes(), expected);
}

TEST_F(UsbLogTest, NewDateHeaderAfterMidnightOnce)
{
    setSwitch("Y");
    UsbLog log = makeLog();
    log.logBegin();
    log.logUSBWrite("before");
    now = QDateTime(QDate(2026, 3, 15), QTime(0, 0, 1, 250));
    log.logUSBWrite("after");
    // Five seconds later it is still the same day, so this line must follow without a second
    // header.
    now = now.addSecs(5);
    log.logUSBWrite("later");
    EXPECT_EQ(logBytes(), "\r\n========== 14.03.2026 ==========\r\n"
                          "23:59:58.005 before\r\n"
                          "\r\n========== 15.03.2026 ==========\r\n"
                          "00:00:01.250 after\r\n"
                          "00:00:06.250 later\r\n");
}

TEST_F(UsbLogTest, FirstLineOnALaterDayThanTheStartStillGetsItsHeader)
{
    setSwitch("Y");
    UsbLog log = makeLog();
    log.logBegin();
    // No line was written on the starting day, so the log must compare with the date of the header
    // from logBegin(), not with that of an earlier line.
    now = now.addDays(1);
    log.logUSBWrite("next day");
    EXPECT_EQ(logBytes(), "\r\n========== 14.03.2026 ==========\r\n"
                          "\r\n========== 15.03.2026 ==========\r\n"
                          "23:59:58.005 next day\r\n");
}

TEST_F(UsbLogTest, LinesNeverCreateTheFileAndUnwritableFilesAreSkipped)
{
    setSwitch("Y");
    UsbLog log = makeLog();
    log.logBegin();
    // Removing the file after logBegin() shows that a log line opens an existing file but never
    // makes one. The line is lost, yet the log stays switched on.
    ASSERT_TRUE(QFile::remove(logPath()));
    log.logUSBWrite("lost");
    EXPECT_FALSE(QFile::exists(logPath()));
    EXPECT_TRUE(log.enabled());

    // The parent folders do not exist, so even the header can't be written. Both calls must return
    // quietly, and enabled() keeps reporting the setting, not the success of writing.
    UsbLog nowhere(dir.filePath("missing/folder/LogUSB.log"), dir.filePath("Hygo.ini"),
                   [this] { return now; });
    nowhere.logBegin();
    nowhere.logUSBWrite("skipped");
    EXPECT_TRUE(nowhere.enabled());
}

TEST_F(UsbLogTest, TheProgramsLogIsTheEnvironmentsInItsFolder)
{
    ProgramEnvironment environment(dir.path());
    environment.logUsb("before set-up is ignored");
    setSwitch("Y");
    environment.beginUsbLog();
    environment.logUsb("line");
    const QByteArray bytes = logBytes();
    // The environment is not given the fixture's clock, so only the parts that do not depend on
    // the time are compared. A header at the very start also shows that the earlier message left
    // nothing behind.
    EXPECT_TRUE(bytes.startsWith("\r\n========== "));
    EXPECT_TRUE(bytes.endsWith(" line\r\n"));
}
