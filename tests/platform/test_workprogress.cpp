#include "platform/widgets/workprogress.h"

#include <QApplication>
#include <QProgressBar>
#include <QProgressDialog>
#include <QPushButton>
#include <QtTest>

namespace {

QProgressDialog *shownWindow()
{
    for (QWidget *w : QApplication::topLevelWidgets()) {
        if (auto *d = qobject_cast<QProgressDialog *>(w); d && d->objectName() == QLatin1String("WorkProgress"))
            return d;
    }
    return nullptr;
}

// Counts the paintings of a widget.
class PaintCounter : public QObject {
public:
    int paints = 0;
    bool eventFilter(QObject *, QEvent *e) override
    {
        if (e->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

} // namespace

class WorkProgressTest : public QObject {
    Q_OBJECT
private slots:
    void init() { WorkProgressSeam::StartRecording(); }
    void cleanup() { WorkProgressSeam::StopRecording(); }

    void windowShowsLabelAndShareDoneWithoutTakingClicks();
    void barIsPaintedOnlyWhenItsValueChanges();
    void nothingReportedNothingShown();
    void noWindowClosesWhileTheStepRuns();
    void captionOfTheWindowItRunsForIsNotCut();
};

// The window says what runs and how far it has come; it has no cancel button and leaves the
// program's windows usable; it goes with the step.
void WorkProgressTest::windowShowsLabelAndShareDoneWithoutTakingClicks()
{
    {
        WorkProgress progress(QStringLiteral("正在导出数据，请稍候……"));
        progress.show(1, 4);
        QProgressDialog *window = shownWindow();
        QVERIFY(window);
        QVERIFY(window->isVisible());
        QCOMPARE(window->labelText(), QStringLiteral("正在导出数据，请稍候……"));
        QCOMPARE(window->value(), 25);
        QCOMPARE(window->windowModality(), Qt::NonModal);
        QVERIFY(window->findChildren<QPushButton *>().isEmpty());
        // More bytes than an int counts: a backup of a few gigabytes.
        progress.show(Q_INT64_C(6000000000), Q_INT64_C(6000000000));
        QCOMPARE(window->value(), 100);
    }
    QVERIFY(!shownWindow());
    QCOMPARE(WorkProgressSeam::Recorded(),
             (QList<WorkProgressSeam::Shown>{{QStringLiteral("正在导出数据，请稍候……"), 100}}));
}

// A step reports after every one of its 20,000 rows; the bar shows at most 101 values.
void WorkProgressTest::barIsPaintedOnlyWhenItsValueChanges()
{
    WorkProgress progress(QStringLiteral("正在备份数据，请稍候……"));
    progress.show(0, 20000);
    QProgressBar *bar = shownWindow()->findChild<QProgressBar *>();
    QVERIFY(bar);
    PaintCounter counter;
    bar->installEventFilter(&counter);
    for (int row = 1; row <= 20000; ++row)
        progress.show(row, 20000);
    QCOMPARE(bar->value(), 100);
    QVERIFY2(counter.paints >= 1 && counter.paints <= 101, qPrintable(QString::number(counter.paints)));
}

void WorkProgressTest::nothingReportedNothingShown()
{
    {
        WorkProgress progress(QStringLiteral("正在备份数据，请稍候……"));
        QVERIFY(!shownWindow());
    }
    QVERIFY(WorkProgressSeam::Recorded().isEmpty());
}

// Closing the main window while the bar runs would take the database from under the step: the
// close is refused until the step is done.
void WorkProgressTest::noWindowClosesWhileTheStepRuns()
{
    QWidget main;
    main.show();
    {
        WorkProgress progress(QStringLiteral("正在备份数据，请稍候……"));
        progress.show(1, 2);
        QVERIFY(!main.close());
        QVERIFY(main.isVisible());
        QVERIFY(!shownWindow()->close());
        progress.show(2, 2);
    }
    QVERIFY(main.close());
    QVERIFY(!main.isVisible());
}

// The bar's window carries the caption of the window it runs over; its title bar shows it whole.
void WorkProgressTest::captionOfTheWindowItRunsForIsNotCut()
{
    QWidget main;
    main.setWindowTitle(QStringLiteral("财务应付款对账管理(和供应商对账)"));
    main.show();
    QApplication::setActiveWindow(&main);
    QVERIFY(QTest::qWaitForWindowActive(&main));
    WorkProgress progress(QStringLiteral("正在生成报表，请稍候……"));
    progress.show(1, 2);
    QProgressDialog *window = shownWindow();
    QVERIFY(window);
    QCOMPARE(window->windowTitle(), main.windowTitle());
    QFont bold = window->font();
    bold.setBold(true);
    QVERIFY2(window->width() > QFontMetrics(bold).horizontalAdvance(main.windowTitle()) + 100,
             qPrintable(QString::number(window->width())));
}

QTEST_MAIN(WorkProgressTest)
#include "test_workprogress.moc"
