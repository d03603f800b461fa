#pragma once

#include <QRect>
#include <QSize>
#include <QString>

class Prompts;
class Settings;

// The main window's share of the settings file: what start-up reads and what exit writes.

enum class OpenTab { Comment, W, Grad };

struct MainWindowSettings
{
    QRect normalGeometry; // size and position in the normal (not maximised) state
    bool maximized = false;
    // The tables' heights above their comment boxes; 0 when none is stored, and then each table takes
    // its page's default share.
    int heightStringGridW = 0;
    int heightStringGridGrad = 0;
    OpenTab openTab = OpenTab::Comment;
    bool reportAddProjComment = true;
    bool reportAddComments = false;
    bool reportAutoWidth = false;
    bool eepromVisible = false;
};

// Reads the entries and fits the stored geometry to a screen of `screen` (origin at its top left).
MainWindowSettings readMainWindowSettings(const Settings &settings, const QRect &screen);

struct MainWindowState
{
    QRect normalGeometry;
    bool maximized = false;
    QSize statusWindowSize;
    int heightStringGridW = 0;
    int heightStringGridGrad = 0;
    OpenTab openTab = OpenTab::Comment;
};

// Writes what the main window keeps across runs; a maximised window keeps its previous normal
// geometry in the file.
void saveMainWindowSettings(Settings &settings, const MainWindowState &state);

// The folder offered by the project dialogs: the stored one when it exists, else the folder
// "Project" of the program folder, created when missing (a failure is shown and start-up goes on).
QString prepareProjectsFolder(Settings &settings, const QString &programFolder, Prompts &prompts,
                              const QString &caption, quint8 lang);

// Counts this start; returns the new count.
int countUse(Settings &settings);

// The settings keys of the three report options (section Config).
inline constexpr char KeyReportAddProjComment[] = "ReportAddProjComment";
inline constexpr char KeyReportAddComments[] = "ReportAddComments";
inline constexpr char KeyReportAutoWidth[] = "ReportAutoWidth";
