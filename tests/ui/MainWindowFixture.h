#pragma once

#include "WhenShown.h"
#include "WindowPart.h"
#include "support/ScriptedPrompts.h"

#include "core/app/ProgramEnvironment.h"
#include "core/project/ProjectView.h"
#include "core/settings/Settings.h"
#include "core/tables/GridModel.h"
#include "ui/main/MainWindow.h"
#include "ui/tables/ReadCountsDialog.h"

#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTabWidget>
#include <QTableView>
#include <QTimer>

#include <QDir>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// Closes the counts dialog each time it shows, noting what it said.
struct CountsDialogCloser
{
    QStringList seen;
    WhenShown<ReadCountsDialog> watch{[this](ReadCountsDialog *dialog) {
        seen << dialog->m_readMoisture->text() + "/" + dialog->m_readCalibration->text();
        dialog->accept();
    }};
};

// A program folder of its own for each test, with the language already chosen unless told. Message
// boxes nobody scripted are answered with Ok and dialogs nobody scripted are cancelled.
struct MainWindowFixture
{
    QTemporaryDir dir;
    ProgramEnvironment environment;
    ScriptedPrompts prompts{ScriptedPrompts::Mode::Lenient};
    QList<int> exitCodes;
    QStringList steps;
    int languageDialogs = 0;

    QString iniPath() const { return dir.filePath("Hygo.ini"); }
    void setEntry(const char *section, const char *key, const QString &value)
    {
        Settings(iniPath()).writeString(section, key, value);
    }
    QString entry(const char *section, const char *key) const
    {
        return Settings(iniPath()).readString(section, key, QStringLiteral("<none>"));
    }

    MainWindow::Options options(quint8 firstStartChoice = 1)
    {
        MainWindow::Options o;
        o.environment = &environment;
        o.programFolder = dir.path();
        // The working folder too stays inside the test's own folder, and goes with it.
        QDir(dir.path()).mkdir(QStringLiteral("work"));
        o.workingFolderParent = dir.filePath(QStringLiteral("work"));
        o.prompts = &prompts;
        o.chooseLanguage = [this, firstStartChoice](MainWindow &form) {
            ++languageDialogs;
            if (firstStartChoice == 0)
                form.switchToRussian();
            else if (firstStartChoice == 1)
                form.switchToEnglish();
        };
        o.openUrl = [this](const QUrl &url) {
            steps << "open " + url.toLocalFile();
            return true;
        };
        o.hooks.exitProcess = [this](int code) { exitCodes << code; };
        return o;
    }

    std::unique_ptr<MainWindow> make(quint8 firstStartChoice = 1)
    {
        auto form = std::make_unique<MainWindow>(options(firstStartChoice));
        form->createHistoryWindow();
        return form;
    }
};
