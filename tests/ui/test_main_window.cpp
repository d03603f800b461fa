#include "ui/main/TForm1.h"

#include <QtTest>

class MainWindowTest : public QObject
{
    Q_OBJECT

private Q_SLOTS:
    void opensAndCloses()
    {
        TForm1 window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(window.close());
    }
};

QTEST_MAIN(MainWindowTest)
#include "test_main_window.moc"
