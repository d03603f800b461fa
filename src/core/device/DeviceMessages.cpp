/*
 * Holds the device texts in both interface languages. The numbered messages are looked up by
 * deviceMessageText(), while the named ones are used directly; several are only pieces of a
 * sentence that the user of the text completes.
 */
#include "core/device/DeviceMessages.h"

#include <array>

namespace {

// The row number is the DeviceMessage value, so rows must stay in the enum's order. The two empty
// rows hold their places: without them "Error writing the names of materials" would move from row
// 8 to row 6. The save error ends with a space, ready for a file name.
const std::array<TextPair, 13> DeviceMessages = {{
    {"Проверьте подключение", "Check Connection"},
    {"Данные из прибора считаны", "Data from the device read"},
    {"Чтение EEPROM-памяти прибора", "Reading the EEPROM-memory of the device"},
    {"EEPROM-память прибора считана в файл \"EEPROM.bin\"",
     "EEPROM-memory of the device is read to file \"EEPROM.bin\""},
    {"Образ экрана прибора считан в файл \"Screenshot.bmp\" и буфер обмена",
     "The image display device is read to file \"Screenshot.bmp\" and to clipboard"},
    {"Ошибка чтения имен материалов", "Error reading the names of materials"},
    {"", ""},
    {"", ""},
    {"Ошибка записи имен материалов", "Error writing the names of materials"},
    {"Ошибка чтения коэффициентов материалов", "Error reading coefficients of materials"},
    {"Ошибка записи коэффициентов материалов", "Error writing coefficients of materials"},
    {"Программе не удалось сохранить файл ", "Can't save file "},
    {"Чтение из прибора невозможно (возможно, устаревшая версия программы связи)",
     "Wrong version of the protocol, possibly an older version of programm"},
}};

} // namespace

const TextPair WrongProtocolVersionText{"Неверная версия протокола", "Wrong version of the protocol"};
const TextPair WrongRecordSizeText{"Не совпадает размер результата в архиве",
                                   "It does not match the size of the result in the archive"};
const TextPair TooManyRecordsText{"Количество записей превышает размер архива",
                                  "The number of entries exceeds the size of the archive"};
const TextPair WrongEepromLayoutText{"Прибор сообщил недопустимый размер EEPROM-памяти",
                                     "The device reported an invalid EEPROM layout"};
// %1 is the number of blocks received and %2 the number expected, as in "3 of 8 blocks received".
const TextPair EepromBrokenOffText{"Чтение EEPROM-памяти прервано: получено блоков %1 из %2",
                                   "Reading the EEPROM broke off: %1 of %2 blocks received"};
// Begins with a semicolon because it continues the text above; its own %1 is the file, not a block
// count.
const TextPair EepromPartKeptText{"; они сохранены в файле %1", "; they are kept in %1"};

namespace TransferStep {
// The first three steps are complete in their brackets and need nothing added.
const TextPair SendCommand{"(передача команды)", "(sending the command)"};
const TextPair ReadLength{"(чтение длины)", "(reading the length)"};
const TextPair WrongLength{"(не совпала длина)", "(the length does not match)"};
// From here on the texts stop after the number sign: the number and the closing bracket have to
// follow, as in "(reading names No. 5)".
const TextPair ReadName{"(чтение имен №", "(reading names No. "};
const TextPair SendName{"(передача имени №", "(sending name No. "};
const TextPair NameAcknowledgement{"(прием подтверждения имени №",
                                   "(receiving the acknowledgement of name No. "};
const TextPair ReadCoefs{"(чтение коэффициентов №", "(reading coefficients No. "};
const TextPair SendCoefs{"(передача коэффициентов материала №", "(sending the coefficients of material No. "};
const TextPair CoefsAcknowledgement{"(прием подтверждения коэффициентов материала №",
                                    "(receiving the acknowledgement of the coefficients of material No. "};
} // namespace TransferStep

// Neither index is checked, so message must be one of the table's rows, 0 to 12, and lang a
// language that TextPair has.
QString deviceMessageText(DeviceMessage message, quint8 lang)
{
    return DeviceMessages[size_t(message)][lang];
}
