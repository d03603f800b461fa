#pragma once

#include "core/commands/MaterialsEditorContext.h"
#include "ui/materials/MaterialEditorHost.h"

#include <QWidget>

#include <functional>

struct TextPair;
class QLabel;
class QPushButton;

// What the two material editors' windows share: a modeless window of fixed size, deleted when it
// closes, placed from and saving to its settings section; F1 opens the help; a button's operation
// may wait for the meter while the window stays live, and a close meanwhile gives the search for the
// meter up and closes the window once the operation has returned.
class MaterialEditorWindow : public QWidget
{
    Q_OBJECT

public:
    // `windowOpen` is the editor's flag, kept with the material tables; it goes off when the
    // window closes.
    MaterialEditorWindow(MaterialEditorHost host, bool &windowOpen, const char *objectName, QSize size,
                         const char *settingsSection);
    ~MaterialEditorWindow() override;

    // An operation is under way and returns into this window (a device request may be waiting).
    bool waiting() const { return m_busy > 0; }

    QPushButton *m_fromMeterButton, *m_toMeterButton, *m_fromFileButton, *m_toFileButton, *m_defaultButton,
        *m_closeButton;

protected:
    // The editor's context: the host's prompts, settings, status line and device link.
    MaterialsEditorContext context();
    // The six buttons, the transfer buttons in their fixed places (Close closes the window).
    void makeButtons(QPoint defaultPlace, QPoint closePlace);
    void fillButtonCaptions();
    // A built-in text in the interface language.
    QString text(const TextPair &pair) const;
    // The heading of a grid.
    static QLabel *makePanel(const QString &name, QWidget *parent);
    // Places the window from its settings, or centred on the program's window (createContents).
    void placeWindow();
    // Runs a button's operation, then shows the cells.
    void run(const std::function<void()> &operation);
    // The editor's closing question; false keeps the window open.
    virtual bool confirmClose() = 0;
    virtual void showCells() = 0;

    void closeEvent(QCloseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;

    MaterialEditorHost m_host;

private:
    bool &m_windowOpen;
    const char *m_section;
    int m_busy = 0;
    bool m_closeAfterRequest = false;
};
