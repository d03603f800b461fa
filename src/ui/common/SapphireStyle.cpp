/*
 * Restyles the whole application in three layers: a base widget style, a palette over it, and a
 * style sheet for details such as menus, headers and progress bars. The base style is created
 * first, and if that fails the function returns its message with the application's look untouched.
 */
#include "ui/common/SapphireStyle.h"

#include <QApplication>
#include <QPalette>
#include <QStyle>
#include <QStyleFactory>

namespace {

// These values have no alpha byte. QColor's constructor from QRgb ignores alpha, so the colours
// still come out opaque.
constexpr QRgb Sapphire = 0x0F52BA;
constexpr QRgb SapphireLight = 0xD6E4F7;
constexpr QRgb Window = 0xF4F6FA;
constexpr QRgb Text = 0x1B2433;

QPalette sapphirePalette()
{
    QPalette p;
    p.setColor(QPalette::Window, QColor(Window));
    p.setColor(QPalette::WindowText, QColor(Text));
    p.setColor(QPalette::Base, Qt::white);
    p.setColor(QPalette::AlternateBase, QColor(0xEEF3FB));
    p.setColor(QPalette::Text, QColor(Text));
    p.setColor(QPalette::Button, QColor(0xE9EEF6));
    p.setColor(QPalette::ButtonText, QColor(Text));
    p.setColor(QPalette::Highlight, QColor(Sapphire));
    p.setColor(QPalette::HighlightedText, Qt::white);
    p.setColor(QPalette::ToolTipBase, QColor(SapphireLight));
    p.setColor(QPalette::ToolTipText, QColor(Text));
    p.setColor(QPalette::Link, QColor(Sapphire));
    // The calls above set their colour for every state of a widget, disabled included. These greys
    // must therefore come after them, or they would be overwritten.
    p.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x8A93A3));
    p.setColor(QPalette::Disabled, QPalette::Text, QColor(0x8A93A3));
    p.setColor(QPalette::Disabled, QPalette::ButtonText, QColor(0x8A93A3));
    return p;
}

// The sheet repeats some of the constants above as text, such as #0F52BA and #D6E4F7, so a change
// of accent has to be made in both places. It is read as Latin-1, so keep it to plain ASCII.
const char StyleSheet[] = R"(
QMenuBar { background: #E3EBF7; border-bottom: 1px solid #B8C8E2; }
QMenuBar::item:selected, QMenu::item:selected { background: #0F52BA; color: white; }
QMenu { border: 1px solid #8FA7CF; }
QMenu::separator { height: 1px; background: #C5D3EA; margin: 3px 6px; }
QTabBar::tab:selected { color: #0F52BA; }
QHeaderView::section { background: #E3EBF7; border: 0; border-right: 1px solid #C5D3EA;
                       border-bottom: 1px solid #C5D3EA; padding: 2px 4px; }
QToolButton:hover { background: #D6E4F7; border: 1px solid #8FA7CF; border-radius: 2px; }
QSplitter::handle { background: #DCE5F3; }
QProgressBar { border: 1px solid #8FA7CF; border-radius: 2px; text-align: center; background: white; }
QProgressBar::chunk { background: #0F52BA; }
)";

} // namespace

QString applySapphireKamri(QApplication &app, const QString &baseStyle)
{
    QStyle *style = QStyleFactory::create(baseStyle);
    // create() returns null for a style name it does not know. The message is in both languages at
    // once, as no language is passed in.
    if (!style)
        return QStringLiteral("Не удалось применить стиль оформления \"Sapphire Kamri\".\n"
                              "The visual style \"Sapphire Kamri\" could not be applied.");
    // The application takes ownership of the style, so it is not deleted here.
    QApplication::setStyle(style);
    QApplication::setPalette(sapphirePalette());
    app.setStyleSheet(QString::fromLatin1(StyleSheet));
    return {};
}
