/*
 * Builds the main window and carries it from start-up to close. The constructor settles on an
 * environment and prompts, makes the widgets, then the logic that works on them, and last reads
 * the settings, which decide the language and the geometry. Status texts go through one method
 * that also feeds the message history once that window exists. Resizes and moves keep the column
 * widths and an attached history window in step. A close can be refused and finished later, when
 * the editors or device requests that still wait have ended.
 */
#include "ui/main/MainWindow.h"

#include "core/app/DockRule.h"
#include "core/app/ProgramEnvironment.h"
#include "core/app/ProgramFolder.h"
#include "core/commands/ArchiveRead.h"
#include "core/commands/HistoryCommands.h"
#include "core/commands/ProjectCommands.h"
#include "core/commands/ScreenRequest.h"
#include "core/device/DeviceLink.h"
#include "core/device/PresenceTexts.h"
#include "core/lang/LangIndex.h"
#include "core/project/ApplicationTitle.h"
#include "core/project/ProjectStore.h"
#include "core/project/ProjectTexts.h"
#include "core/settings/MainSettings.h"
#include "core/settings/Settings.h"
#include "core/tables/ArchiveIntake.h"
#include "core/tables/GridHeadings.h"
#include "core/tables/GridModel.h"
#include "core/tables/TableRows.h"
#include "ui/common/QtPrompts.h"
#include "ui/common/TextBoxKeys.h"
#include "ui/lang/LanguageDialog.h"
#include "ui/main/MainActions.h"
#include "ui/main/MainCommandsView.h"
#include "ui/main/MainDeviceView.h"
#include "ui/main/MainPages.h"
#include "ui/main/MainProjectView.h"
#include "ui/main/MainStatusLine.h"
#include "ui/main/MessageHistoryWindow.h"
#include "ui/materials/CoefficientsEditor.h"
#include "ui/materials/NamesEditor.h"

#include <QAction>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QFrame>
#include <QMenu>
#include <QMenuBar>
#include <QScreen>
#include <QShortcut>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

namespace {

const TextPair RecordCommentCaption{"Комментарий к выбранной записи", "Comment to the selected record"};

} // namespace

MainWindow::MainWindow(QWidget *parent)
    : MainWindow(Options{}, parent)
{}

MainWindow::MainWindow(Options options, QWidget *parent)
    : QMainWindow(parent)
    , m_options(std::move(options))
{
    setObjectName(QStringLiteral("Form1"));
    setWindowTitle(QStringLiteral("HYGO"));
    setMinimumSize(300, 200);
    // An environment passed in stays the caller's; otherwise m_ownEnvironment owns one. Either way
    // m_env is a plain pointer that must not be deleted. The prompts below follow the same rule.
    if (m_options.environment) {
        m_env = m_options.environment;
    } else {
        m_ownEnvironment = std::make_unique<ProgramEnvironment>();
        m_env = m_ownEnvironment.get();
    }
    if (m_options.prompts) {
        m_prompts = m_options.prompts;
    } else {
        m_ownPrompts = std::make_unique<QtPrompts>(this);
        m_prompts = m_ownPrompts.get();
    }
    // The widgets come first: the project view is built on the pages and the actions, and the
    // store on that view.
    createParts();
    m_projectView = std::make_unique<MainProjectView>(*this, *m_pages, *m_actions);
    m_store = std::make_unique<ProjectStore>(*m_prompts, *m_projectView, m_env->texts());
    if (!m_options.workingFolderParent.isEmpty())
        m_store->setTempFolder(m_options.workingFolderParent);
    // Only hooks that the caller left empty are filled in. The lambda looks m_commands up when it
    // runs, so it can be set here while that pointer is still null.
    if (!m_options.hooks.askSaveChanges)
        m_options.hooks.askSaveChanges = [this] {
            return m_commands->askSaveChanges() != Prompts::Button::Cancel;
        };
    if (!m_options.hooks.removeWorkFolder)
        m_options.hooks.removeWorkFolder = [this] { m_store->removeWorkFolder(); };
    createProjectCommands();
    createDeviceLink();
    createContents();
}

MainWindow::~MainWindow()
{
    // The material editors hold the device link's tables and flags: they go before the link does,
    // not with the window's other children after it.
    delete m_coefWindow;
    // Both members are QPointers: an editor that is already destroyed reads as null, and deleting
    // null does nothing.
    delete m_namesWindow;
}

TextCatalogue &MainWindow::texts()
{
    return m_env->texts();
}

void MainWindow::createParts()
{
    m_actions = std::make_unique<MainActions>(this);
    m_actions->fillMenuBar(menuBar());
    // m_pages and m_statusLine are still null at this point, so connecting the commands must not
    // use them at once, only inside handlers that run later.
    connectCommands();

    auto *client = new QWidget(this);
    auto *column = new QVBoxLayout(client);
    column->setContentsMargins(0, 0, 0, 0);
    column->setSpacing(0);
    column->addWidget(m_actions->makeToolbar(client));
    m_pages = new MainPages(client);
    auto *pageBox = new QVBoxLayout;
    pageBox->setContentsMargins(6, 7, 4, 5);
    pageBox->addWidget(m_pages);
    column->addLayout(pageBox);
    setCentralWidget(client);
    // QMenu::popup takes global coordinates, so the signal has to carry a screen position and not
    // one inside the table.
    connect(m_pages, &MainPages::tableMenuRequested, m_actions->tableMenu(),
            [this](const QPoint &pos) { m_actions->tableMenu()->popup(pos); });
    // aboutToShow comes before the menu is drawn, so its items are brought up to date at each
    // opening.
    connect(m_actions->tableMenu(), &QMenu::aboutToShow, this, &MainWindow::prepareContextMenu);
    m_actions->addTableKeys(m_pages->table(ProjectTable::W));
    m_actions->addTableKeys(m_pages->table(ProjectTable::Grad));
    auto *commentKeys =
        new TextBoxKeys(m_actions->m_undoAction->shortcuts() + m_actions->m_redoAction->shortcuts(), this);
    for (const CommentMemo memo : {CommentMemo::Project, CommentMemo::W, CommentMemo::Grad})
        commentKeys->watch(m_pages->memo(memo));

    m_statusLine = new MainStatusLine(this);
    setStatusBar(m_statusLine);
    connect(m_statusLine, &MainStatusLine::textClicked, this, &MainWindow::toggleMessageHistory);
    connect(m_statusLine, &MainStatusLine::cancelClicked, this, &MainWindow::cancelRead);
    // Esc works only while the read runs, so it takes the key from no one else.
    m_cancelReadKey = new QShortcut(QKeySequence(Qt::Key_Escape), this);
    m_cancelReadKey->setEnabled(false);
    connect(m_cancelReadKey, &QShortcut::activated, this, &MainWindow::cancelRead);

    m_commentTimer = new QTimer(this);
    m_commentTimer->setObjectName(QStringLiteral("TimerWriteComment"));
    // Together with the single shot, each start() gives one timeout after five seconds, and a
    // start() while it runs begins the five seconds anew. An active timer therefore stands for
    // comments not yet written, which exportCsv checks.
    m_commentTimer->setInterval(5000);
    m_commentTimer->setSingleShot(true);
}

void MainWindow::createContents()
{
    // A folder from the options wins, then one the environment already has; only without both is
    // it chosen from the executable's folder. It must be settled before the file paths below are
    // made from it.
    if (!m_options.programFolder.isEmpty())
        m_env->setProgramFolder(m_options.programFolder);
    else if (m_env->programFolder().isEmpty())
        m_env->setProgramFolder(chooseProgramFolder(QCoreApplication::applicationDirPath()));
    m_settings = std::make_unique<Settings>(m_env->settingsFile());
    m_pages->setSettings(m_settings.get());
    if (m_device)
        m_device->setEepromFile(m_env->programFolder() + QStringLiteral("/EEPROM.bin"));
    createRecentProjects();
    m_env->beginUsbLog();
    loadSettings();
    retranslate();
    // Waits until loadSettings has chosen the language, because the refusal of the settings file
    // is asked for in that language.
    sayFilesTooLarge();
    fillLastOpened();
    m_pages->clearSelection(ProjectTable::W);
    m_pages->clearSelection(ProjectTable::Grad);
    // Comes last, so that a worker started here finds the settings, the language and the tables
    // ready.
    if (m_options.hooks.startWorker)
        m_options.hooks.startWorker();
}

void MainWindow::sayFilesTooLarge()
{
    for (const QString &text : {m_settings->refusal(texts().language()), texts().refusal()}) {
        if (!text.isEmpty())
            m_prompts->ask({.caption = windowTitle(), .text = text, .icon = Prompts::Icon::Warning});
    }
}

void MainWindow::createHistoryWindow()
{
    // A second call keeps the existing window. The height read below needs m_settings, so this can
    // run only after createContents has opened it.
    if (m_historyWindow)
        return;
    m_historyWindow = new MessageHistoryWindow(this, m_settings->readInteger("frmStatus", "Height", 150));
    m_historyWindow->setWindowTitle(texts().message(QStringLiteral("frmStatusCaption")));
}

void MainWindow::loadSettings()
{
    // A missing key reads as "First" and leads to the question. Both switch functions write the
    // key, so once a language is set the next start no longer asks. Any value other than "First"
    // and "Rus" means English.
    const QString langId = m_settings->readString("Config", "LangId", QStringLiteral("First"));
    if (langId == QLatin1String("First")) {
        if (m_options.chooseLanguage) {
            m_options.chooseLanguage(*this);
        } else {
            LanguageDialog dialog([this](quint8 lang) { applyLanguage(lang); }, [this] { openHelp(); });
            dialog.exec();
        }
        // Closed without a choice: English, as when the dialog cannot be shown, rather than no texts.
        if (texts().languageFile().isEmpty())
            switchToEnglish();
    } else if (langId == QLatin1String("Rus")) {
        switchToRussian();
    } else {
        switchToEnglish();
    }
    // The language switch has just put its restart message in the status line; at start-up it is
    // cleared again.
    m_statusLine->setText(QString());

    const QScreen *screen = this->screen();
    const MainWindowSettings s = readMainWindowSettings(*m_settings, screen->geometry());
    // The normal rectangle is set before the maximized state, so that leaving that state brings
    // the window back to it.
    setGeometry(s.normalGeometry);
    if (s.maximized)
        setWindowState(windowState() | Qt::WindowMaximized);
    m_pages->setTableHeight(ProjectTable::W, s.heightStringGridW);
    m_pages->setTableHeight(ProjectTable::Grad, s.heightStringGridGrad);
    m_pages->setOpenPage(s.openTab == OpenTab::W      ? PageW
                         : s.openTab == OpenTab::Grad ? PageGrad
                                                      : PageComment);
    m_actions->m_reportProjectCommentAction->setChecked(s.reportAddProjComment);
    m_actions->m_reportCommentsAction->setChecked(s.reportAddComments);
    m_actions->m_reportAutoWidthAction->setChecked(s.reportAutoWidth);
    // Exactly 1 turns this on; a missing key, read as 0, or any other number leaves it off.
    m_actions->m_readOnPlugAction->setChecked(m_settings->readInteger(PresenceSection, KeyReadOnPlug, 0) ==
                                              1);
    m_actions->setEepromVisible(s.eepromVisible);

    // Follows the choice of language, because the call gets the language along with the prompts it
    // may ask through.
    m_env->setProjectsFolder(prepareProjectsFolder(*m_settings, m_env->programFolder(), *m_prompts,
                                                   windowTitle(), m_env->language()));
    countUse(*m_settings);
}

void MainWindow::saveSettings()
{
    MainWindowState state;
    state.maximized = isMaximized();
    // While maximized, geometry() is the enlarged rectangle; normalGeometry() is the one to return
    // to, and that is what the next start needs.
    state.normalGeometry = state.maximized ? normalGeometry() : geometry();
    // Without a history window this is an invalid size. One of the steps in closeEvent sets the
    // pointer to null, so the settings have to be saved before that step for the size to be kept.
    state.statusWindowSize = m_historyWindow ? m_historyWindow->size() : QSize();
    state.heightStringGridW = m_pages->tableHeight(ProjectTable::W);
    state.heightStringGridGrad = m_pages->tableHeight(ProjectTable::Grad);
    const ProjectPage page = m_pages->openPage();
    state.openTab = page == PageW ? OpenTab::W : page == PageGrad ? OpenTab::Grad : OpenTab::Comment;
    saveMainWindowSettings(*m_settings, state);
}

void MainWindow::closeEvent(QCloseEvent *event)
{
    // After a close sequence that succeeded, a further close event is accepted at once, so the
    // questions and the saving do not run a second time.
    if (m_closing) {
        event->accept();
        return;
    }
    if (closeWaitingEditors()) {
        event->ignore();
        return;
    }
    if (reading() || m_deviceWaits > 0) {
        // A request is still waiting on this window: stop it first; the window closes when it ends.
        m_closeAfterRead = true;
        // The flag is set before cancelling, so that a read ending during this call already sees
        // that the window is to close.
        cancelRead();
        event->ignore();
        return;
    }
    // Works on a copy, so the default exit put in below does not stay in m_options.
    ShellHooks hooks = m_options.hooks;
    if (!hooks.exitProcess)
        hooks.exitProcess = [](int code) { QCoreApplication::exit(code); };
    const bool closing = runCloseSequence(
        hooks, [this] { saveSettings(); },
        [this] {
            // The history window lets go of this window before it is hidden. With the pointer null
            // afterwards, relayout, moveEvent and setStatusBarGeneral pass it by.
            if (m_historyWindow) {
                m_historyWindow->forgetMainWindow();
                m_historyWindow->hide();
            }
            m_historyWindow = nullptr;
        });
    // Stays false when the sequence was refused, so the window remains usable and the next close
    // runs through all the checks again.
    m_closing = closing;
    if (closing)
        event->accept();
    else
        event->ignore();
}

void MainWindow::exitProgram()
{
    // Goes through closeEvent, so the Exit command meets the same checks and waits as closing the
    // window itself.
    close();
}

void MainWindow::applyLanguage(quint8 lang)
{
    // Any value other than LangEnglish selects Russian, the reverse of loadSettings, where an
    // unknown value gives English.
    if (lang == LangEnglish)
        switchToEnglish();
    else
        switchToRussian();
}

void MainWindow::switchToRussian()
{
    // The language is set first, because retranslate at the end takes the captions from the
    // environment's texts. The "Rus" stored in between is the very string loadSettings compares at
    // the next start.
    m_env->setLanguage(LangRussian, m_env->languageFile(LangRussian));
    m_actions->showLanguage(true);
    setStatusBarGeneral(QStringLiteral("Выбран русский язык. Перезапустите программу"));
    m_settings->writeString("Config", "LangId", QStringLiteral("Rus"));
    retranslate();
}

void MainWindow::switchToEnglish()
{
    m_env->setLanguage(LangEnglish, m_env->languageFile(LangEnglish));
    m_actions->showLanguage(false);
    setStatusBarGeneral(QStringLiteral("English is selected. Restart the program"));
    m_settings->writeString("Config", "LangId", QStringLiteral("Eng"));
    retranslate();
}

QString MainWindow::newApplicationTitle()
{
    // Uses m_store, so retranslate, which begins here, must not run before the constructor has
    // made the store.
    setWindowTitle(applicationTitle(
        texts().message(QStringLiteral("Title")), m_store->projectFile(), m_store->isModified(),
        m_store->isReadOnly() ? texts().text(ProjectTexts::ReadOnlyMark) : QString()));
    return projectDisplayName(m_store->projectFile());
}

void MainWindow::retranslate()
{
    newApplicationTitle();
    const auto text = [this](const QString &key) { return texts().message(key); };
    m_actions->setCaptions(text, m_env->language());
    m_pages->setCaptions(text(QStringLiteral("TabComment")), text(QStringLiteral("TabW")),
                         text(QStringLiteral("TabGrad")), texts().text(RecordCommentCaption));
    setGridHeadings(*gridModel(ProjectTable::W), *gridModel(ProjectTable::Grad), text);

    if (m_historyWindow)
        m_historyWindow->setWindowTitle(texts().message(QStringLiteral("frmStatusCaption")));
    // The column widths are applied last, after the new headings are in the models.
    relayout();
}

// More than a setter: timers, repaints and queued calls can run before it returns. A caller must
// not be halfway through a change that such a handler could see or disturb.
void MainWindow::setStatusBarGeneral(const QString &text)
{
    m_statusLine->setText(text);
    // Until createHistoryWindow has run, and again once the window is closing, texts go to the
    // status line alone.
    if (m_historyWindow)
        m_historyWindow->addHistoryLine(text);
    // Shows the text during long operations; user input waits, so no command can start in between.
    QCoreApplication::processEvents(QEventLoop::ExcludeUserInputEvents);
}

void MainWindow::printErrorToStatusBar(const QString &text)
{
    m_statusLine->setText(text);
    // An error ends what the bar was measuring, so the bar goes with it.
    m_statusLine->hideProgress();
}

QString MainWindow::statusText() const
{
    return m_statusLine->text();
}

void MainWindow::relayout()
{
    m_pages->applyColumnWidths();
    // State 0 means the history window stands free. Only an attached one is placed again when this
    // window's size or columns change.
    if (m_historyWindow && m_historyWindow->attachState() != 0)
        m_historyWindow->savePlacement();
}

void MainWindow::resizeEvent(QResizeEvent *event)
{
    QMainWindow::resizeEvent(event);
    relayout();
}

QPoint MainWindow::lastMouseDown() const
{
    return m_pages->lastMouseDown();
}

ProjectPage MainWindow::openPage() const
{
    return m_pages->openPage();
}

void MainWindow::setOpenPage(ProjectPage page)
{
    m_pages->setOpenPage(page);
}

void MainWindow::toggleMessageHistory()
{
    if (!m_historyWindow)
        return;
    if (m_historyWindow->isVisible()) {
        m_historyWindow->hide();
        // relayout looks at this state and not at visibility, so without the reset a resize would
        // go on placing the hidden window.
        m_historyWindow->setAttachState(0);
        return;
    }
    const DockPlacement placed =
        placeBesideMain(m_historyWindow->frameGeometry(), frameGeometry(), screen()->geometry().height());
    m_historyWindow->placeFrame(placed.rect);
    m_historyWindow->setAttachState(placed.state);
    m_historyWindow->savePlacement();
    m_historyWindow->show();
    // Its frame is known only once it is shown: snap again so the outer bounds line up.
    m_historyWindow->savePlacement();
}

void MainWindow::moveEvent(QMoveEvent *event)
{
    QMainWindow::moveEvent(event);
    if (!m_historyWindow || !m_historyWindow->isVisible())
        return;
    m_historyWindow->armTimer();
    // A free history window is not carried along; the move only calls for a new check of whether
    // the two are docked.
    if (m_historyWindow->attachState() == 0) {
        m_historyWindow->checkDockedState();
        return;
    }
    // pos() leaves out the window frame while placeFrame takes the outer rectangle, but only the
    // difference is used. A move from (100, 50) to (130, 40) gives (30, -10), so a history frame
    // at (100, 650) goes to (130, 640).
    const QPoint delta = event->pos() - event->oldPos();
    m_historyWindow->placeFrame(m_historyWindow->frameGeometry().translated(delta));
}
