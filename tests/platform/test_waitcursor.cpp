#include "platform/widgets/waitcursor.h"

#include <QtTest>

// Steps that show the hourglass also run where there is no GUI application: the command-line
// database tool and the GUI-less test programs. There a wait cursor must leave the application
// alone; setting a cursor on a QCoreApplication writes past its private data, which a normal
// build does not notice and the sanitized build (make sanitize) stops at.
class WaitCursorWithoutGuiTest : public QObject {
    Q_OBJECT
private slots:
    void waitCursorLeavesACoreApplicationAlone();
};

void WaitCursorWithoutGuiTest::waitCursorLeavesACoreApplicationAlone()
{
    QVERIFY(qobject_cast<QGuiApplication *>(QCoreApplication::instance()) == nullptr);
    const QString name = QCoreApplication::applicationName();
    {
        const WaitCursor outer;
        const WaitCursor inner;
    }
    QCOMPARE(QCoreApplication::applicationName(), name);
}

QTEST_GUILESS_MAIN(WaitCursorWithoutGuiTest)
#include "test_waitcursor.moc"
