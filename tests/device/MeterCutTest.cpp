#include "MeterRig.h"

#include "core/device/EepromDumpFile.h"
#include "core/device/ScreenArea.h"

#include <QDir>

// The meter cut at every exchange of every command: pulled out, or fallen silent, at the Nth bulk
// transfer since it was opened. After each cut the request ends as failed with the link red, the
// progress bar hidden and the command's own failure text; what the meter sent before the cut is
// kept, and nothing half-received replaces what the program held; and once the meter is back the
// same request is served whole.

namespace {

enum class Cut { Unplug, Silent };

const QByteArray Records = archive(3);
const QByteArray MeterNames = pattern(1600, 1);
const QByteArray MeterCoefs = pattern(1360, 2);
const QByteArray MonoScreen = pattern(1024, 3);
const QByteArray ColourScreen = pattern(153600, 7);
const QByteArray Eeprom = pattern(1024, 4); // four blocks of 256 bytes
const QByteArray HeldNames = pattern(1600, 5);
const QByteArray HeldCoefs = pattern(1360, 6);

QString numbered(const char *prefix, const char *detail, int number)
{
    return QString::fromUtf8(prefix) + QStringLiteral(" (") + QString::fromUtf8(detail) +
           QString::number(number) + QLatin1Char(')');
}

QString step(const char *prefix, const char *detail)
{
    return QString::fromUtf8(prefix) + QStringLiteral(" (") + QString::fromUtf8(detail) + QLatin1Char(')');
}

QByteArray names(const MeterRig &rig)
{
    return QByteArray(rig.tables.names.bytes.data(), 1600);
}

QByteArray coefs(const MeterRig &rig)
{
    return QByteArray(rig.tables.coefs.bytes.data(), 1360);
}

// The status texts that a cut at transfer n leaves (n counted from 1).
QStringList namesReadTexts(const char *prefix, int n)
{
    if (n == 1)
        return {step(prefix, "передача команды")};
    if (n == 2)
        return {step(prefix, "чтение длины")};
    return {numbered(prefix, "чтение имен №", n - 3)};
}

QStringList chunkWriteTexts(const char *prefix, const char *send, const char *ack, int n)
{
    if (n == 1)
        return {step(prefix, "передача команды")};
    return {numbered(prefix, n % 2 == 0 ? send : ack, (n - 2) / 2 + 1)};
}

struct Command
{
    const char *name;
    DeviceRequest request;
    int transfers; // in a whole run, from the opening of the meter
    // The transfers cut; empty for every one. The 320 chunks of a colour screen are one loop, cut at
    // its ends and in the middle, since every exchange of the screen read is cut with a mono screen.
    QList<int> cutAt;
    std::function<QStringList(int n)> failureTexts;
    // Checks what is left after a cut at transfer n.
    std::function<void(MeterRig &rig, int n)> keptAfterCut;
    std::function<void(MeterRig &rig)> servedWhole;
};

constexpr int ArchiveRecordsFrom = 51; // identify 3, header 3, names 42, stream header 2
constexpr const char *NamesReadFailed = "Ошибка чтения имен материалов";

const Command Commands[] = {
    {"ArchiveRead",
     DeviceRequest::DataRd,
     53,
     {},
     [](int n) { return n >= 7 && n <= 48 ? namesReadTexts(NamesReadFailed, n - 6) : QStringList(); },
     [](MeterRig &rig, int n) {
         const int filed = std::clamp(n - ArchiveRecordsFrom, 0, 3);
         EXPECT_EQ(rig.intake, Records.left(22 * filed)) << "the records before the cut, no more";
         EXPECT_EQ(names(rig), n <= 48 ? HeldNames : MeterNames);
     },
     [](MeterRig &rig) {
         EXPECT_EQ(rig.intake, Records);
         EXPECT_EQ(names(rig), MeterNames);
     }},
    {"EepromRead",
     DeviceRequest::EEPROMRd,
     6,
     {},
     [](int n) {
         QStringList texts{QStringLiteral("Чтение EEPROM-памяти прибора")};
         if (n >= 3)
             texts << QStringLiteral("Чтение EEPROM-памяти прервано: получено блоков %1 из 4%2")
                          .arg(n - 3)
                          .arg(QStringLiteral("; они сохранены в файле PROGRAM/EEPROM.partial.bin"));
         return texts;
     },
     [](MeterRig &rig, int n) {
         const QString dump = rig.program.filePath(QStringLiteral("EEPROM.bin"));
         // The last complete dump stays; the blocks of a broken one are kept beside it.
         EXPECT_EQ(rig.get(dump), Eeprom);
         if (n >= 3) {
             EXPECT_EQ(rig.get(EepromDumpFile::partialPath(dump)), Eeprom.left(256 * (n - 3)));
         }
         const QStringList left = QDir(rig.program.path()).entryList(QDir::Files);
         EXPECT_TRUE(left.size() <= 2) << left.join(QLatin1Char(' ')).toStdString();
     },
     [](MeterRig &rig) { EXPECT_EQ(rig.get(rig.program.filePath(QStringLiteral("EEPROM.bin"))), Eeprom); }},
    {"MonoScreenRead",
     DeviceRequest::ScreenRd,
     3,
     {},
     [](int) { return QStringList(); },
     [](MeterRig &, int) {},
     [](MeterRig &) {}},
    {"ColourScreenRead",
     DeviceRequest::ScreenRd,
     322,
     {1, 2, 3, 4, 162, 321, 322},
     [](int) { return QStringList(); },
     [](MeterRig &, int) {},
     [](MeterRig &) {}},
    {"NamesRead",
     DeviceRequest::MaterialsNamesRd,
     42,
     {},
     [](int n) { return namesReadTexts(NamesReadFailed, n); },
     [](MeterRig &rig, int) { EXPECT_EQ(names(rig), HeldNames); },
     [](MeterRig &rig) { EXPECT_EQ(names(rig), MeterNames); }},
    {"NamesWrite",
     DeviceRequest::MaterialsNamesWr,
     81,
     {},
     [](int n) {
         return chunkWriteTexts("Ошибка записи имен материалов", "передача имени №",
                                "прием подтверждения имени №", n);
     },
     [](MeterRig &rig, int) { EXPECT_EQ(names(rig), HeldNames); },
     [](MeterRig &rig) { EXPECT_EQ(rig.get(rig.meter.filePath(QStringLiteral("names.bin"))), HeldNames); }},
    {"CoefRead",
     DeviceRequest::MaterialsCoefRd,
     87,
     {},
     [](int n) {
         const char *prefix = "Ошибка чтения коэффициентов материалов";
         if (n <= 2)
             return QStringList{step(prefix, n == 1 ? "передача команды" : "чтение длины")};
         return QStringList{numbered(prefix, "чтение коэффициентов №", n - 2)};
     },
     [](MeterRig &rig, int) { EXPECT_EQ(coefs(rig), HeldCoefs); },
     [](MeterRig &rig) { EXPECT_EQ(coefs(rig), MeterCoefs); }},
    {"CoefWrite",
     DeviceRequest::MaterialsCoefWr,
     171,
     {},
     [](int n) {
         return chunkWriteTexts("Ошибка записи коэффициентов материалов",
                                "передача коэффициентов материала №",
                                "прием подтверждения коэффициентов материала №", n);
     },
     [](MeterRig &rig, int) { EXPECT_EQ(coefs(rig), HeldCoefs); },
     [](MeterRig &rig) { EXPECT_EQ(rig.get(rig.meter.filePath(QStringLiteral("coef0.bin"))), HeldCoefs); }},
};

class MeterCut : public ::testing::TestWithParam<std::tuple<int, Cut>>
{
protected:
    const Command &command() const { return Commands[std::get<0>(GetParam())]; }
    const QByteArray &screen() const { return command().transfers == 322 ? ColourScreen : MonoScreen; }
    Cut cut() const { return std::get<1>(GetParam()); }

    // Fills the meter, the program's tables and the screen area for one request; the tables hold
    // what the program had before, which a broken read must not replace.
    void prepare(MeterRig &rig, ScreenArea &area)
    {
        rig.intake.clear();
        rig.view.statuses.clear();
        memcpy(rig.tables.names.bytes.data(), HeldNames.constData(), 1600);
        memcpy(rig.tables.coefs.bytes.data(), HeldCoefs.constData(), 1360);
        rig.tables.coefSensorType = 0;
        area.ScreenLength = 0;
        // The meter's side is written afresh, as a write before may have changed it.
        rig.put(QStringLiteral("names.bin"), MeterNames);
        rig.put(QStringLiteral("coef0.bin"), MeterCoefs);
    }

    void serveWhole(MeterRig &rig, ScreenArea &area)
    {
        prepare(rig, area);
        ASSERT_EQ(rig.request(command().request), RequestResult::Completed);
        EXPECT_EQ(rig.view.link, QColor(128, 128, 128));
        EXPECT_FALSE(rig.view.progressVisible);
        if (command().request == DeviceRequest::ScreenRd) {
            EXPECT_EQ(QByteArray(area.ScreenBuffer.data(), int(area.ScreenLength)), screen());
        }
        command().servedWhole(rig);
    }
};

int transfers(const QStringList &log)
{
    int count = 0;
    for (const QString &line : log)
        if (line.startsWith(QStringLiteral("LibUsb WriteData()")) ||
            line.startsWith(QStringLiteral("LibUsb ReadData()")))
            ++count;
    return count;
}

} // namespace

TEST_P(MeterCut, AtEveryExchangeTheRequestFailsKeepsWhatCameAndIsServedOnceTheMeterIsBack)
{
    MeterRig rig({}, USBThreadTiming{.startDelayMs = 0, .retryPauseMs = 1, .meterPausePercent = 0});
    // Every silence costs one short time-out for the cut transfer and one for the drain after it.
    rig.timeoutMs = 5;
    rig.setIni({});
    rig.put(QStringLiteral("archive.bin"), Records);
    rig.put(QStringLiteral("screen.bin"), screen());
    rig.put(QStringLiteral("eeprom.bin"), Eeprom);
    auto area = std::make_unique<ScreenArea>();
    rig.worker->setScreenArea(area.get());

    // A whole run first, to count its transfers: each of them is cut in turn.
    serveWhole(rig, *area);
    const int count = command().transfers;
    ASSERT_EQ(transfers(rig.log()), count);

    const QByteArray fault = cut() == Cut::Unplug ? "UnplugAtTransfer=" : "SilentFromTransfer=";
    QList<int> cuts = command().cutAt;
    if (cuts.isEmpty()) {
        for (int n = 1; n <= count; ++n)
            cuts << n;
    }
    for (const int n : std::as_const(cuts)) {
        SCOPED_TRACE(n);
        prepare(rig, *area);
        rig.setIni("[Faults]\r\n" + fault + QByteArray::number(n) + "\r\n");
        EXPECT_EQ(rig.request(command().request), RequestResult::Failed);
        EXPECT_EQ(rig.view.link, QColor(255, 0, 0));
        EXPECT_FALSE(rig.view.progressVisible);
        EXPECT_EQ(
            QStringList(rig.view.statuses).replaceInStrings(rig.program.path(), QStringLiteral("PROGRAM")),
            command().failureTexts(n));
        command().keptAfterCut(rig, n);

        rig.setIni({});
        serveWhole(rig, *area);
        if (::testing::Test::HasFailure())
            break; // one broken step is enough to read
    }
    EXPECT_FALSE(rig.view.offWindowThread);
}

INSTANTIATE_TEST_SUITE_P(EveryCommand, MeterCut,
                         ::testing::Combine(::testing::Range(0, int(std::size(Commands))),
                                            ::testing::Values(Cut::Unplug, Cut::Silent)),
                         [](const ::testing::TestParamInfo<MeterCut::ParamType> &info) {
                             return std::string(Commands[std::get<0>(info.param)].name) +
                                    (std::get<1>(info.param) == Cut::Unplug ? "Unplugged" : "Silent");
                         });
