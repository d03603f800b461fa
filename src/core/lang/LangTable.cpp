/*
 * Keeps the built-in interface texts as a constant table and serves it in two ways. langTable()
 * hands out the whole table: writeLangFile walks it to fill the language files, and TextCatalogue
 * takes its set of known keys from it. langTableText() picks one text by key, which
 * TextCatalogue::message relies on when the language file is too large to be read. The rows hold
 * pointers to string literals, so the span and its entries stay valid for the whole run.
 */
#include "core/lang/LangTable.h"

#include "core/lang/LangIndex.h"

namespace {

// Keys must differ by more than ASCII case: the INI reader and TextCatalogue's key set ignore it,
// so "Save" and "SAVE" would share one entry in a file. Line breaks stand here as real ones;
// encodeLangText stores the one that opens ErrSaveFile2 as a backslash and an "n". The blank that
// ends ErrSaveFile1 is part of the text, since a file name can follow it, and it survives in the
// file because encodeLangText quotes such a value.
constexpr LangEntry Table[] = {
    {"Title", "HYGO", "HYGO"},
    {"File", "Файл", "File"},
    {"NewProj", "Новый проект", "New project"},
    {"Open", "Открыть проект...", "Open project..."},
    {"Reopen", "Открыть последний...", "Last opened project..."},
    {"ClrLast", "Очистка списка", "Clearing the list"},
    {"Save", "Сохранить проект", "Save project"},
    {"SaveAs", "Сохранить проект как...", "Save project as..."},
    {"Close", "Закрыть проект", "Close project"},
    {"DelProj", "Удаление проекта", "Delete project"},
    {"Report", "Печать отчета...", "Print Report..."},
    {"Exit", "Выход", "Exit"},
    {"Device", "Прибор", "Device"},
    {"GaugeRd", "Считать", "Read"},
    {"Screenshot", "Скриншот", "Screenshot"},
    {"MaterialCoefEdit", "Редактирование коэффициентов материалов", "Editing coefficients of materials"},
    {"MaterialNamesEdit", "Редактирование имен материалов", "Editing names of materials"},
    {"EEPROMRead", "Чтение EEPROM", "EEPROM read"},
    {"Edit", "Правка", "Edit"},
    {"Undo", "Отменить", "Undo"},
    {"Redo", "Вернуть", "Redo"},
    {"UndoHint", "Отмена последнего действия", "Undo the last action"},
    {"RedoHint", "Отмена отмены", "Redo"},
    {"Param", "Параметры", "Parameters"},
    {"RepParam", "Отчет", "Report"},
    {"AddProjCmnt", "Добавлять комментарий проекта", "Add a comment project"},
    {"AddCmnts", "Добавлять комментарии результатов", "Add comments results"},
    {"AutoWidth", "Автоопределение ширины столбцов", "Auto detection of the width of columns"},
    {"Language", "Язык (Language)", "Language (Язык)"},
    {"LangRus", "Русский (Russian)", "Russian (Русский)"},
    {"LangEng", "Английский (English)", "English (Английский)"},
    {"Help", "Помощь", "Help"},
    {"HelpChm", "Помощь", "Help"},
    {"About", "О программе...", "About..."},
    {"CopyAll", "Копировать таблицу в буфер", "Copy table to clipboard"},
    {"CopySel", "Копировать выделенное в буфер", "Copy selected to clipboard"},
    {"SortUp", "Сортировка таблицы в порядке возрастания", "Sort table ascending"},
    {"SortDn", "Сортировка таблицы в порядке убывания", "Sort table descending"},
    {"SortBlUp", "Сортировка выделенного в порядке возрастания", "Sort block ascending"},
    {"SortBlDn", "Сортировка выделенного в порядке убывания", "Sort block descending"},
    {"DelLines", "Удалить выделенные строки", "Delete selected rows"},
    {"TabComment", "Описание проекта", "Comments to project"},
    {"TabW", "Измерения влажности", "Humidity measurements"},
    {"TabGrad", "Режим градуировки", "Graduation mode"},
    {"Date", "Дата", "Date"},
    {"Time", "Время", "Time"},
    {"Num", "Номер", "Number"},
    {"Material", "Материал", "Material"},
    {"W", "Влажность, %", "Humidity, %"},
    {"DT", "Дельта T, мкс", "Delta T, mks"},
    {"Sensor", "Датчик", "Sensor"},
    {"AverageNum", "Измерений", "Measurements"},
    {"T", "T,град.", "T,degree"},
    {"Rh", "Rh, %", "Rh, %"},
    {"Comment", "Комментарий", "Comment"},
    {"ReportTitleW", "HYGO-2. Измеренные значения влажностей. ", "The measured moisture value. "},
    {"ReportTitleGrad", "HYGO-2. Значения измерений в режиме градуировки. ",
     "The measured values in the calibration mode. "},
    {"ParReaded", "Параметры считаны", "Param Readed"},
    {"ParWrited", "Параметры записаны", "Param Writed"},
    {"NoData", "Нет данных для копирования", "No data to copy"},
    {"ErrReadFile", "Ошибка чтения файла архива", "Read error"},
    {"ErrWriteFile", "Ошибка записи файла архива", "Write error"},
    {"ResDeleted", "Выделенные результаты удалены", "The selected results deleted"},
    {"RdEEPROM", "Чтение содержимого EEPROM", "Reading the contents of EEPROM"},
    {"EEPROMReaded", "Чтение содержимого EEPROM завершено", "Reading the contents of EEPROM is complete"},
    {"ErrSaveFile1", "Программе не удалось сохранить файл ", "Can't save file "},
    {"ErrSaveFile2", "\nПовторить попытку записи?", "\nRetry write attempt?"},
    {"frmStatusCaption", "История сообщений в статус-строке", "History of posts in the status bar"},
};

// Adding or removing a row stops the build until this count is changed with it.
static_assert(std::size(Table) == 68);

} // namespace

std::span<const LangEntry> langTable()
{
    return Table;
}

// Scans the table from the start and returns the first match. The comparison is exact, unlike a
// lookup in the language file: "Save" is found, "save" gives an empty string. Any language other
// than LangEnglish gets the Russian text.
QString langTableText(const QString &key, quint8 lang)
{
    for (const LangEntry &e : langTable()) {
        // The keys are plain ASCII, so they can be compared as Latin-1 without building a QString
        // for each row; the texts are UTF-8 and need the conversion.
        if (key == QLatin1String(e.key))
            return QString::fromUtf8(lang == LangEnglish ? e.en : e.ru);
    }
    return {};
}
