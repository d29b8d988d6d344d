/*
 * Drives the receivables and payables statement windows, both used as TStatementWindow, from a
 * fresh TestAppFolder per slot. It checks the scratch tables x_cwhzb and x_cwmxb a build writes,
 * the grid query DemoDM->qcwhzbd that lists them, the print buffers tb_mxb and tb_khb, and what
 * the message, file dialog, desktop, report and progress seams record. Most slots seed documents
 * and money records through the support helpers, open a window, fill the party and period edits,
 * press the build button and then act on the result. Modal dialogs are answered by handlers given
 * to MessageSeam::ExpectDialog before the click that opens them, and cleanup also stops the
 * file-dialog and desktop recording some slots start.
 */
#include "finance/statementbuild.h"
#include "finance/statementwindow.h"
#include "finance/tabfinance.h"
#include "platform/widgets/dbgrid.h"
#include "platform/database/dbquery.h"
#include "platform/system/desktop.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/widgets/pickerbutton.h"
#include "platform/widgets/workprogress.h"
#include "platform/report/reportseam.h"
#include "shell/brdateform.h"
#include "shell/datamod.h"
#include "shell/formdckhxx.h"
#include "app/formmain.h"
#include "shell/global.h"
#include "support/appfolder.h"
#include "support/mainwindow.h"
#include "support/reporttemplates.h"
#include "support/statementdata.h"
#include "support/xlscells.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QFileInfo>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QTimer>
#include <QtTest>

// The period statement windows (today is 2024-03-15): opening them, the checks of the build,
// the grid's order, the picker, delete, export and what a print writes into the print buffers.
namespace {

// The party of the seeded history; the build looks it up as a customer.
const QString kParty = QStringLiteral("仁和药店");
// The question a delete on the statement page asks first.
const QString kDeleteQuestion = QStringLiteral("您确定要删除当前对账数据吗？");

} // namespace

// Each private slot is a test function, and a _data slot supplies rows to the slot of the same
// name; one window and one folder exist at a time.
class StatementWindowTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void opensFromTheFinancePage_data();
    void opensFromTheFinancePage();
    void buildRefusedBeforeAnythingIsWritten_data();
    void buildRefusedBeforeAnythingIsWritten();
    void buildShowsStatementOrder();
    void everyColumnInSightOnTheSmallestScreen();
    void longBuildRepaintsTheBarOnlyWhenItChanges();
    void barMovesOnTheScreenDuringTheBuild();
    void partyPicker_data();
    void partyPicker();
    void dateButtons_data();
    void dateButtons();
    void deleteAsksFirst_data();
    void deleteAsksFirst();
    void noStatementNothingHappens();
    void printFillsTheBuffers();
    void printWithoutDocumentLines();
    void longPrintShowsItsProgressUnderTheHourglass();
    void printAndDesignUseTheWindowsTemplate_data();
    void printAndDesignUseTheWindowsTemplate();
    void exportWritesTheStatement();

private:
    // A customer who paid more than he bought before February; February and March sales, a
    // receipt of 20.125 in February.
    void addCustomerHistory();
    // 2,000 sales lines of the customer from January to March and a receipt of 30 in February.
    void addLongHistory();
    // Income opens the receivables window, any other kind the payables one; the window is stored
    // in m_window and returned.
    TStatementWindow *openWindow(MoneyKind kind = MoneyKind::Income);
    // Fills the party and the period and presses build with no answers scripted, so a build that
    // asked anything would have its question recorded.
    void build(const QString &start, const QString &end)
    {
        m_window->Edit1->setText(kParty);
        m_window->Edit2->setText(start);
        m_window->Edit3->setText(end);
        m_window->BitBtn1->click();
    }
    // Focus checks need the window active; returns false when it does not become active in time.
    bool activate();

    TestAppFolder *m_folder = nullptr;
    TStatementWindow *m_window = nullptr;
};

void StatementWindowTest::addLongHistory()
{
    // Rows i = 0..1999 give djh XS0..XS199, ten lines each; the month is 1 + i/1000, and the day
    // is '1' followed by i%9, so i = 1234 becomes XS123 on 2024-02-11. Each line sells 1 at 2, so
    // the lines total 4000.
    m_folder->exec(QStringLiteral(
        "with recursive n(i) as (select 0 union all select i+1 from n where i<1999) "
        "insert into x_djmxb(djh,khmc,drq,spmc,xhgg,dw,dj,sl,je,djlx) "
        "select 'XS'||(i/10),'%1','2024-0'||(1+i/1000)||'-1'||(i%9),'药品'||i,'10片','盒',2,1,2,'出库单' from n")
                       .arg(kParty));
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-02-10"), 30);
}

void StatementWindowTest::init()
{
    // Templates are installed so prints and designs find their files; the current user is what the
    // header's czy expects.
    m_folder = new TestAppFolder();
    InstallReportTemplates(*m_folder);
    MessageSeam::StartRecording();
    ReportSeam::StartRecording();
    CurrentUserName = QStringLiteral("张会计");
}

// Stops every seam a slot may have started; the window goes before the folder it reads.
void StatementWindowTest::cleanup()
{
    delete m_window;
    m_window = nullptr;
    FileDialogSeam::StopRecording();
    Desktop::StopRecording();
    ReportSeam::StopRecording();
    MessageSeam::StopRecording();
    delete m_folder;
    m_folder = nullptr;
}

void StatementWindowTest::addCustomerHistory()
{
    // Over February to March: before February 50 was sold and 80 received, an opening overpayment
    // of 30. Sales are 100 + 40 = 140 and the receipt of 20.125 prints as 20.12, so the total's
    // balance is 140 − 20.125 − 30 = 89.875, shown 89.88.
    AddParty(*m_folder, kParty, QStringLiteral("0571-8888"));
    AddStoredDocument(*m_folder, QStringLiteral("XS0"), kParty, QStringLiteral("2024-01-05"), 50);
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-01-10"), 80);
    AddStoredDocument(*m_folder, QStringLiteral("XS1"), kParty, QStringLiteral("2024-02-08"), 100,
                      QStringLiteral("出库单"), QStringLiteral("阿莫西林胶囊"), 8);
    AddMoneyRecord(*m_folder, QStringLiteral("HK2"), kParty, QStringLiteral("2024-02-20"), 20.125);
    AddStoredDocument(*m_folder, QStringLiteral("XS2"), kParty, QStringLiteral("2024-03-05"), 40,
                      QStringLiteral("出库单"), QStringLiteral("板蓝根颗粒"), 4);
}

TStatementWindow *StatementWindowTest::openWindow(MoneyKind kind)
{
    if (kind == MoneyKind::Income)
        m_window = new TFormcwskgl;
    else
        m_window = new TFormcwskgl_fk;
    m_window->show();
    return m_window;
}

// The window must be active for focus to move to it.
bool StatementWindowTest::activate()
{
    QApplication::setActiveWindow(m_window);
    return QTest::qWaitForWindowActive(m_window);
}

void StatementWindowTest::opensFromTheFinancePage_data()
{
    QTest::addColumn<bool>("receivables");
    QTest::addColumn<QStringList>("texts");
    // Expected title, tab caption, party label, the grid's column 7 and 8 titles and the hint, in
    // that order.
    QTest::newRow("customers") << true
                               << QStringList{"财务应收账期对账管理", "财务应收款账期对账管理", "客户名称", "销售金额",
                                              "收款金额", "提示：最后一行总的\"欠款\"=上期欠款“加”最后一行总的销售金额“减”最后一行总的收款金额"};
    QTest::newRow("suppliers") << false
                               << QStringList{"财务应付款对账管理(和供应商对账)", "财务应付款账期对账管理", "供应商名",
                                              "购货金额", "付款金额",
                                              "提示：最后一行总的\"欠款\"=上期欠款“加”最后一行总的销售金额“减”最后一行总的付款金额"};
}

// Either window opens on the statement the last build left, in the order its rows were written,
// whichever window built it; closing it closes its lists.
void StatementWindowTest::opensFromTheFinancePage()
{
    QFETCH(bool, receivables);
    QFETCH(QStringList, texts);
    // Starts the main window as super user so the finance page and its buttons exist.
    MainWindowFixture windows;
    QVERIFY(windows.startAsSuperUser());
    AddStoredDocument(*m_folder, QStringLiteral("XS1"), kParty, QStringLiteral("2024-01-15"), 100);
    AddStoredDocument(*m_folder, QStringLiteral("XS2"), kParty, QStringLiteral("2024-03-08"), 60);
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-02-10"), 30);
    // Built directly, not through a window, so the window opens on a statement already written.
    BuildPeriodStatement(MoneyKind::Income, kParty, QDate(2024, 1, 1), QDate(2024, 3, 31));
    MessageSeam::Clear();

    TTabFinance *page = Formmain->page<TTabFinance>();
    QStringList seen, defaults, rows;
    QString focused;
    bool historyHidden = false, hiddenButtons = false, instanceSet = false;
    // Runs while the window is shown modally from the finance page; it records what shows and
    // closes the window with BitBtn6.
    MessageSeam::ExpectDialog([&](QDialog *d) {
        auto *w = qobject_cast<TStatementWindow *>(d);
        if (!w)
            return -1;
        // While shown, the global instance pointer of its kind is the window.
        instanceSet = receivables ? static_cast<QWidget *>(Formcwskgl) == w : static_cast<QWidget *>(Formcwskgl_fk) == w;
        seen << w->windowTitle() << w->pgc->tabText(0) << w->Label1->text()
             << w->DBGridEh2->columns().at(7).title << w->DBGridEh2->columns().at(8).title << w->Label4->text();
        defaults << w->Edit1->text() << w->Edit2->text() << w->Edit3->text() << w->Edit6->text() << w->Edit7->text();
        focused = w->focusWidget() ? w->focusWidget()->objectName() : QString();
        rows = ListedColumn(DemoDM->qcwhzbd, QStringLiteral("strdrq"));
        // The history page is hidden and only the statement page's caption is visible.
        historyHidden = !w->pgc->isPageVisible(w->TabSheet2) && w->pgc->visibleCaptions().size() == 1;
        // Save and both return buttons are hidden on this page.
        hiddenButtons = w->BitBtn3->isHidden() && w->btnfh->isHidden() && w->btnfh2->isHidden();
        w->BitBtn6->click(); // 返回
        return w->result();
    });
    (receivables ? page->BitBtn94 : page->BitBtn78)->click();

    QCOMPARE(MessageSeam::PendingDialogs(), 0);
    QCOMPARE(seen, texts);
    // Default party empty; the two period and two history dates are derived from today.
    QCOMPARE(defaults, (QStringList{"", "2024-02-14", "2024-03-15", "2024-01-15", "2024-03-15"}));
    QCOMPARE(focused, QStringLiteral("Edit1")); // the party, where the clerk starts
    // Written order, whichever window opens.
    QCOMPARE(rows, (QStringList{"上期余额(欠款)", "2024-01-15", "小计", "2024-03-08", "2024-02-10", "小计", "总计"}));
    QVERIFY(historyHidden);
    QVERIFY(hiddenButtons);
    QVERIFY(instanceSet);
    // Closing clears both instance pointers and closes the grid query.
    QVERIFY(!Formcwskgl && !Formcwskgl_fk);
    QVERIFY(!DemoDM->qcwhzbd->isActive());
    QCOMPARE(MessageSeam::Texts(), QStringList());
}

void StatementWindowTest::buildRefusedBeforeAnythingIsWritten_data()
{
    QTest::addColumn<bool>("receivables");
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QString>("message");
    // Checks run in order: party, empty start, empty end, valid dates, start before end, then
    // whether the party is known.
    QTest::newRow("no customer") << true << "" << "" << "" << "客户名称不能为空！";
    QTest::newRow("no supplier") << false << "" << "2024-03-01" << "2024-03-31" << "供应商名称不能为空！";
    QTest::newRow("no start") << true << kParty << "" << "" << "账期开始日期不能为空！";
    // The payables window's empty end message, the same wording as the receivables window's.
    QTest::newRow("no end") << false << kParty << "2024-03-01" << "" << "账期截止日期不能为空！";
    // 2024 has 29 days in February, so 2024-02-30 is refused.
    QTest::newRow("start no date") << true << kParty << "2024-02-30" << "2024-03-31"
                                   << "账期开始日期“2024-02-30”不是有效的日期！";
    QTest::newRow("end no date") << true << kParty << "2024-03-01" << "三月底" << "账期截止日期“三月底”不是有效的日期！";
    QTest::newRow("start after end") << true << kParty << "2024-03-31" << "2024-03-01" << "账期开始日期不能大于截止日期！";
    // Neither a customer nor the name on any outbound document or receipt.
    QTest::newRow("unknown customer") << true << "仁和" << "2024-03-01" << "2024-03-31" << "没有找到客户“仁和”！";
    // 仁和药店 is known as a customer only.
    QTest::newRow("not a supplier") << false << kParty << "2024-03-01" << "2024-03-31" << "没有找到供应商“仁和药店”！";
}

void StatementWindowTest::buildRefusedBeforeAnythingIsWritten()
{
    QFETCH(bool, receivables);
    QFETCH(QString, party);
    QFETCH(QString, start);
    QFETCH(QString, end);
    addCustomerHistory();
    // A February statement is built first; its rows, by iid, must survive every refusal.
    BuildPeriodStatement(MoneyKind::Income, kParty, QDate(2024, 2, 1), QDate(2024, 2, 29));
    const QStringList before = StatementRows(*m_folder, QStringLiteral("iid"));
    // Money records are marked 001 so a refused build that rewrote czy would show.
    m_folder->exec(QStringLiteral("update x_hkb set czy='001'"));
    openWindow(receivables ? MoneyKind::Income : MoneyKind::Expense);
    m_window->Edit1->setText(party);
    m_window->Edit2->setText(start);
    m_window->Edit3->setText(end);
    m_window->BitBtn1->click();

    QFETCH(QString, message);
    QCOMPARE(MessageSeam::Texts(), QStringList{message});
    // The refusal comes before anything is written: the rows are the same rows.
    QCOMPARE(StatementRows(*m_folder, QStringLiteral("iid")), before);
    QCOMPARE(m_folder->column(QStringLiteral("select distinct czy from x_hkb")), QStringList{"001"});
    // The grid still shows the statement it showed.
    QCOMPARE(DemoDM->qcwhzbd->recordCount(), before.size());
}

// Right after a build the grid lists the rows in statement order; the window opened again
// lists them as they were written. Amounts show with two decimals.
void StatementWindowTest::buildShowsStatementOrder()
{
    AddStoredDocument(*m_folder, QStringLiteral("XS1"), kParty, QStringLiteral("2024-01-15"), 100);
    AddStoredDocument(*m_folder, QStringLiteral("XS2"), kParty, QStringLiteral("2024-03-08"), 60);
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-02-10"), 30);
    openWindow();
    // Set to 40 so the reset to 0 after the build shows.
    m_window->pgg1->setValue(40);
    // Both forms are accepted and stored as 2024-01-01 and 2024-03-31.
    build(QStringLiteral("2024-1-1"), QStringLiteral("2024/3/31")); // typed without leading zeros
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(ListedColumn(DemoDM->qcwhzbd, QStringLiteral("strdrq")),
             (QStringList{"上期余额(欠款)", "2024-01-15", "小计", "2024-03-08", "小计", "2024-02-10", "总计"}));
    QCOMPARE(m_folder->column(QStringLiteral("select distinct ksrq||'|'||jsrq from x_cwmxb")),
             QStringList{"2024-01-01|2024-03-31"});
    // The total row: sales 160.00, receipts 30.00, balance 130.00.
    QCOMPARE(m_window->DBGridEh2->cellText(6, 7), QStringLiteral("160.00"));
    QCOMPARE(m_window->DBGridEh2->cellText(6, 8), QStringLiteral("30.00"));
    QCOMPARE(m_window->DBGridEh2->cellText(6, 9), QStringLiteral("130.00"));
    QCOMPARE(m_window->pgg1->value(), 0);

    // Closing the window closes the grid query.
    m_window->close();
    QVERIFY(!DemoDM->qcwhzbd->isActive());
    delete m_window;
    // The payables window lists the customer statement in written order, the February receipt
    // before the second subtotal.
    openWindow(MoneyKind::Expense);
    QCOMPARE(ListedColumn(DemoDM->qcwhzbd, QStringLiteral("strdrq")),
             (QStringList{"上期余额(欠款)", "2024-01-15", "小计", "2024-03-08", "2024-02-10", "小计", "总计"}));
}

// On a 1366×768 laptop the statement shows every column, the remarks last, without scrolling
// sideways.
void StatementWindowTest::everyColumnInSightOnTheSmallestScreen()
{
    addCustomerHistory();
    openWindow();
    // Leaves any maximized state so the resize applies.
    m_window->setWindowState(Qt::WindowNoState);
    m_window->resize(1366, 740); // the screen less the title bar
    build(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"));
    QCOMPARE(MessageSeam::Texts(), QStringList());
    // Lets the grid lay out before its sizes are read.
    QCoreApplication::processEvents();
    DbGrid *grid = m_window->DBGridEh2;
    QVERIFY(grid->model()->rowCount() > 0);
    // A maximum of 0 means nothing to scroll sideways.
    QCOMPARE(grid->horizontalScrollBar()->maximum(), 0);
    const int remarks = grid->model()->columnCount() - 1;
    QCOMPARE(grid->columns().at(remarks).title, QStringLiteral("备注说明"));
    // The remarks column ends within the viewport.
    QVERIFY(grid->columnViewportPosition(remarks) + grid->horizontalHeader()->sectionSizeHint(remarks)
            <= grid->viewport()->width());
}

namespace {

// Counts the paints of a widget and remembers the cursor the application shows meanwhile.
class PaintWatch : public QObject {
public:
    int paints = 0;
    QList<Qt::CursorShape> cursors;
    // Counts paints of the watched widget and notes the override cursor, or an arrow when none is
    // set; it returns false so each paint still goes through.
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint) {
            ++paints;
            const QCursor *cursor = QGuiApplication::overrideCursor();
            cursors << (cursor ? cursor->shape() : Qt::ArrowCursor);
        }
        return false;
    }
};

} // namespace

// A statement of 2,000 lines: the bar is told of every line but repainted only when the shown
// percentage moves (and never more than about 20 times a second), under the wait cursor; the
// rows are those of a plain build.
void StatementWindowTest::longBuildRepaintsTheBarOnlyWhenItChanges()
{
    addLongHistory();
    openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    PaintWatch watch;
    // Watches the bar only, so its paints are counted.
    m_window->pgg1->installEventFilter(&watch);
    build(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"));
    QCOMPARE(MessageSeam::Texts(), QStringList());
    // 2,000 lines told to the bar give at most 120 paints, so it is repainted only when the shown
    // value moves.
    QVERIFY2(watch.paints <= 120, qPrintable(QString::number(watch.paints)));
    // At least two paints: the build's and the reset.
    QVERIFY2(watch.paints >= 2, qPrintable(QString::number(watch.paints)));
    // Every paint during the build shows the wait cursor; the reset after it does not.
    QVERIFY(!watch.cursors.mid(0, watch.cursors.size() - 1).contains(Qt::ArrowCursor));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QCOMPARE(m_window->pgg1->value(), 0);
    // Counts document lines only; the opening, subtotal and total rows have an empty djh.
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_cwmxb where djh<>''")), QStringLiteral("2000"));
    QCOMPARE(ListedColumn(DemoDM->qcwhzbd, QStringLiteral("strdrq")).last(), QStringLiteral("总计"));
    // 2000 lines × 2 = 4000.00 sales; the balance is 4000 − 30 = 3970.00.
    QCOMPARE(m_window->DBGridEh2->cellText(DemoDM->qcwhzbd->recordCount() - 1, 7), QStringLiteral("4000.00"));
    QCOMPARE(m_window->DBGridEh2->cellText(DemoDM->qcwhzbd->recordCount() - 1, 9), QStringLiteral("3970.00"));
}

// The build runs without the program's event loop: what it paints on the bar reaches the screen
// only when the window system's events run meanwhile. A timer of the event loop, firing during
// the build, finds the bar moved; after the build it stands at 0 again.
void StatementWindowTest::barMovesOnTheScreenDuringTheBuild()
{
    addLongHistory();
    openWindow();
    QVERIFY(QTest::qWaitForWindowExposed(m_window));
    // Sampled only when the event loop runs during the build.
    QList<int> seen; // the bar's share, in percent, each time the event loop ran
    QTimer timer;
    // Interval 0 fires whenever the event loop gets to run.
    timer.setInterval(0);
    connect(&timer, &QTimer::timeout, this, [&] {
        // Computed in 64 bits so value × 100 cannot overflow, and qMax keeps a zero maximum from
        // dividing by zero.
        seen << int(qint64(m_window->pgg1->value()) * 100 / qMax(1, m_window->pgg1->maximum()));
    });
    timer.start();
    build(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"));
    timer.stop();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    // One sample strictly between 0 and 100 shows the bar moving on screen mid-build.
    QVERIFY2(std::any_of(seen.begin(), seen.end(), [](int percent) { return percent > 0 && percent < 100; }),
             qPrintable(QString::number(seen.size())));
    // Back at 0 afterwards.
    QCOMPARE(m_window->pgg1->value(), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_cwmxb where djh<>''")), QStringLiteral("2000"));
}

void StatementWindowTest::partyPicker_data()
{
    QTest::addColumn<bool>("receivables");
    QTest::addColumn<QString>("typed");
    // Each row gives the window kind, the text typed, the list offered, the pick, the resulting
    // party and where focus ends.
    QTest::addColumn<QStringList>("offered"); // empty: no list is shown
    QTest::addColumn<QString>("pick");        // empty: the list is left by "取消"
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("focus");
    // One customer contains 四, so the name is filled with no list and focus moves to the start
    // date.
    QTest::newRow("one customer") << true << "四" << QStringList() << "" << "李四诊所" << "Edit2";
    // wwy is found in the supplier's initials wwyy.
    QTest::newRow("one supplier by initials") << false << "wwy" << QStringList() << "" << "王五医药" << "Edit2";
    QTest::newRow("several customers") << true << "诊所" << QStringList{"李四诊所", "张家诊所"} << "李四诊所"
                                       << "李四诊所" << "Edit2";
    // 张 matches two customers, the supplier 张氏医药 not; cancelling keeps the typed text and the
    // focus on the button.
    QTest::newRow("declined") << true << "张" << QStringList{"张家诊所", "张三药店"} << "" << "张" << "BitBtn9";
    // No match in the receivables window puts focus back on the name; in the payables window it
    // stays on the button.
    QTest::newRow("no customer: back to the name") << true << "无此客户" << QStringList() << "" << "无此客户" << "Edit1";
    QTest::newRow("no supplier: focus stays") << false << "无此供应商" << QStringList() << "" << "无此供应商"
                                              << "BitBtn9";
}

void StatementWindowTest::partyPicker()
{
    QFETCH(bool, receivables);
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QFETCH(QString, pick);
    // Three customers and two suppliers, told apart by bz.
    m_folder->exec(QStringLiteral(
        "insert into x_khmcb(khmc,khdh,pyzjh,bz) values"
        " ('张三药店','111','zsyd','客户'), ('张家诊所','222','zjzs','客户'), ('李四诊所','333','lszs','客户'),"
        " ('张氏医药','444','zsyy','供应商'), ('王五医药','555','wwyy','供应商')"));
    openWindow(receivables ? MoneyKind::Income : MoneyKind::Expense);
    QVERIFY(activate());
    m_window->Edit1->setFocus();
    // The picker button is visible once the name edit has focus.
    QVERIFY(m_window->BitBtn9->isVisible());
    m_window->Edit1->setText(typed);
    m_window->BitBtn9->setFocus();

    QStringList shown;
    // Starts at !receivables so rows with no list still pass; when a list shows, the handler reads
    // PartyLookupMode instead.
    bool suppliers = !receivables;
    if (!offered.isEmpty()) {
        MessageSeam::ExpectDialog([&](QDialog *d) {
            auto *picker = qobject_cast<TFormdckhxx *>(d);
            if (!picker)
                return -1;
            suppliers = PartyLookupMode;
            shown = ListedColumn(picker->query(), QStringLiteral("khmc"));
            if (pick.isEmpty()) {
                picker->BitBtn2->click();
            } else {
                // Moves to the picked row before OK.
                picker->query()->locate(QStringLiteral("khmc"), pick);
                picker->BitBtn1->click();
            }
            return picker->result();
        });
    }
    m_window->BitBtn9->click();
    QCOMPARE(MessageSeam::PendingDialogs(), 0);
    QCOMPARE(shown, offered);
    QCOMPARE(suppliers, !receivables);
    QTEST(m_window->Edit1->text(), "result");
    QTEST(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), "focus");
    QCOMPARE(MessageSeam::Texts(), QStringList());
}

void StatementWindowTest::dateButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("focus");
    // The start date button fills Edit2 and moves focus to the end date; the end buttons' focus is
    // not compared.
    QTest::newRow("start") << "BitBtn7" << "Edit2" << "Edit3";
    QTest::newRow("end") << "BitBtn8" << "Edit3" << "BitBtn8";
    QTest::newRow("history start") << "BitBtn14" << "Edit6" << "Edit7";
    QTest::newRow("history end") << "BitBtn15" << "Edit7" << "BitBtn15";
}

void StatementWindowTest::dateButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    openWindow();
    auto *picker = m_window->findChild<PickerButton *>(button);
    auto *dateEdit = m_window->findChild<QLineEdit *>(edit);
    QVERIFY(picker && dateEdit);
    // Edits of the history page need the page shown and active.
    if (edit == QLatin1String("Edit6") || edit == QLatin1String("Edit7")) {
        // The history page is never shown in the program; here it is, to reach its edits.
        m_window->pgc->setPageVisible(m_window->TabSheet2, true);
        m_window->pgc->setActivePage(m_window->TabSheet2);
    }
    QVERIFY(activate());
    dateEdit->setFocus();
    QVERIFY(picker->isVisible());
    picker->setFocus();
    MessageSeam::ExpectDialog([](QDialog *d) {
        auto *form = qobject_cast<TBrDateForm *>(d);
        if (!form)
            return -1;
        // Picks a date that is no default, so a filled edit shows the pick.
        form->Calendar->setSelectedDate(QDate(2023, 12, 1));
        form->OKBtn->click();
        return form->result();
    });
    picker->click();
    QCOMPARE(dateEdit->text(), QStringLiteral("2023-12-01"));
    // The button hides after the pick.
    QVERIFY(picker->isHidden());
    QFETCH(QString, focus);
    if (focus != button) // the end date's button keeps the focus it had
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focus);
}

void StatementWindowTest::deleteAsksFirst_data()
{
    QTest::addColumn<bool>("yes");
    QTest::newRow("no keeps the statement") << false;
    QTest::newRow("yes deletes it") << true;
}

// Deleting the statement empties both scratch tables.
void StatementWindowTest::deleteAsksFirst()
{
    QFETCH(bool, yes);
    addCustomerHistory();
    openWindow();
    build(QStringLiteral("2024-02-01"), QStringLiteral("2024-03-31"));
    // The rows by iid, compared after a no.
    const QStringList rows = StatementRows(*m_folder, QStringLiteral("iid"));
    MessageSeam::Clear();
    MessageSeam::ScriptAnswers({yes ? MsgResult::Yes : MsgResult::No});
    m_window->BitBtn4->click();

    // The question has the question caption, icon and Yes/No buttons.
    QCOMPARE(MessageSeam::Messages().first().caption, QStringLiteral("询问"));
    QCOMPARE(MessageSeam::Messages().first().icon, MsgIcon::Question);
    QCOMPARE(MessageSeam::Messages().first().buttons, MsgButtons::YesNo);
    if (yes) {
        QCOMPARE(MessageSeam::Texts(), (QStringList{kDeleteQuestion, "数据删除成功！"}));
        QCOMPARE(StatementRows(*m_folder), QStringList());
        QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_cwhzb")), QStringLiteral("0"));
        // After a yes the grid stays open, with no rows.
        QVERIFY(DemoDM->qcwhzbd->isActive());
        QCOMPARE(DemoDM->qcwhzbd->recordCount(), 0);
    } else {
        QCOMPARE(MessageSeam::Texts(), QStringList{kDeleteQuestion});
        QCOMPARE(StatementRows(*m_folder, QStringLiteral("iid")), rows);
        QCOMPARE(DemoDM->qcwhzbd->recordCount(), rows.size());
    }
    // Neither the build nor the delete touched the money records.
    QCOMPARE(m_folder->column(QStringLiteral("select zddh||'|'||czy from x_hkb order by zddh")),
             (QStringList{"HK1|001", "HK2|001"}));
}

// Without a statement on the screen, export, print and delete do nothing and say nothing.
void StatementWindowTest::noStatementNothingHappens()
{
    // A header from an earlier print, which nothing here may replace.
    m_folder->exec(QStringLiteral("insert into tb_khb(khmc) values('上一次')"));
    openWindow();
    QCOMPARE(DemoDM->qcwhzbd->recordCount(), 0);
    FileDialogSeam::StartRecording();
    // Export, print and delete, in that order.
    m_window->BitBtn5->click();
    m_window->BitBtn17->click();
    m_window->BitBtn4->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(FileDialogSeam::Requests().size(), 0);
    QVERIFY(ReportSeam::Records().isEmpty());
    QCOMPARE(m_folder->column(QStringLiteral("select khmc from tb_khb")), QStringList{"上一次"});
}

// One buffer line per statement row in the order written, amounts in cents, one header for the
// statement's one voucher id (the first document number on the screen followed by "_1"). The
// header prints the party, period and contact of the statement built, not the edits changed
// since.
void StatementWindowTest::printFillsTheBuffers()
{
    addCustomerHistory();
    // Company name, phone and address, expected in the header.
    GlobalSettings->str_gsmc = QStringLiteral("康民大药房");
    GlobalSettings->str_gsdh = QStringLiteral("0571-1234");
    GlobalSettings->str_gsdz = QStringLiteral("文三路1号");
    // A stale buffer line, absent from the expected list, so the print empties the buffer first.
    m_folder->exec(QStringLiteral("insert into tb_mxb(khmc) values('上一次')"));
    openWindow();
    build(QStringLiteral("2024-02-01"), QStringLiteral("2024-03-31"));
    // Changed after the build: the header prints 王经理, read from x_cwhzb at print time.
    m_folder->exec(QStringLiteral("update x_cwhzb set lxr='王经理'"));
    // The grid leaves its first row; after the print it is back on row 0.
    DemoDM->qcwhzbd->last();
    // Edits typed after the build, which must not reach the print.
    m_window->Edit1->setText(QStringLiteral("别家药店"));
    m_window->Edit2->setText(QStringLiteral("2025-01-01"));
    m_window->Edit3->setText(QStringLiteral("二月底"));
    m_window->BitBtn17->click();

    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(m_folder->column(QStringLiteral("select distinct zdjh from x_cwmxb")), QStringList{"XS1_1"});
    QCOMPARE(DemoDM->qcwhzbd->currentRow(), 0);
    // Prints a null as '-' and a number with %g, so null and 0 tell apart.
    auto amount = [](const char *column) {
        return QStringLiteral("(case when %1 is null then '-' else printf('%g',%1) end)").arg(QString::fromLatin1(column));
    };
    // The opening row shows 50.00 sold, 80 received, 0 owed and 30 over; the receipt of 20.125
    // shows 20.12; the total owes 140 − 20.125 − 30 = 89.875, shown 89.88, with 0 over.
    QCOMPARE(m_folder->column(QStringLiteral("select ixh||'|'||strdrq||'|'||ddbh||'|'||spmc||'|'||xhgg||'|'||dw||'|'||ddsl"
                                             "||'|'||dj||'|'||ddje||'|'||%1||'|'||%2||'|'||%3||'|'||bzsm||'|'||zdjh"
                                             "||'|'||khbh||'|'||khmc||'|'||drq from tb_mxb order by iid")
                                  .arg(amount("yfkje"), amount("qkje"), amount("ye"))),
             (QStringList{
                 "1|上期余额(欠款)|||||||50.00|80|0|30||XS1_1|仁和药店|仁和药店|2024-03-15",
                 "2|2024-02-08|XS1|阿莫西林胶囊|0.25g*24|盒|8|12.5|100.00|-|-|-||XS1_1|仁和药店|仁和药店|2024-03-15",
                 "3|2024-02-20||客户付款||||||20.12|-|-|货款|XS1_1|仁和药店|仁和药店|2024-03-15",
                 "4|小计|||||||100.00|20.12|-|-||XS1_1|仁和药店|仁和药店|2024-03-15",
                 "5|2024-03-05|XS2|板蓝根颗粒|0.25g*24|盒|4|10|40.00|-|-|-||XS1_1|仁和药店|仁和药店|2024-03-15",
                 "6|小计|||||||40.00|0|-|-||XS1_1|仁和药店|仁和药店|2024-03-15",
                 "7|总计|||||||140.00|20.12|89.88|0||XS1_1|仁和药店|仁和药店|2024-03-15"}));
    // The header concatenates several empty columns; it shows the edited contact, the party's
    // phone, quantity and amount 0, today, the user, the built period, the voucher id and the
    // company fields.
    QCOMPARE(m_folder->column(QStringLiteral("select ddbh||'|'||khbh||'|'||khmc||'|'||khdz||pyzjh||ywy||htbh||ddzt||jedx"
                                             "||'|'||lxr||'|'||lxdh||'|'||ddsl||'|'||ddje||'|'||drq||'|'||czy||'|'||bzsm"
                                             "||'|'||zdjh||'|'||gsmc||'|'||gsdh||'|'||gsdz from tb_khb")),
             QStringList{"|仁和药店|仁和药店||王经理|0571-8888|0|0|2024-03-15|张会计|账期：2024-02-01 到 2024-03-31|XS1_1"
                         "|康民大药房|0571-1234|文三路1号"});

    // The statement template shows what the buffers hold.
    QCOMPARE(ReportSeam::Records().size(), 1);
    const ReportSeam::Record preview = ReportSeam::Records().first();
    QCOMPARE(preview.action, ReportSeam::Action::Preview);
    QCOMPARE(preview.templateFile, m_folder->file(QStringLiteral("report/sdgck2w_dz.rmf")));
    QCOMPARE(preview.pages.size(), 1);
    // The preview page shows the buffers' values.
    for (const char *shown : {"仁和药店", "王经理", "账期：2024-02-01 到 2024-03-31", "XS1_1", "上期余额(欠款)", "板蓝根颗粒",
                              "140.00", "89.88"})
        QVERIFY2(preview.pages.first().contains(QString::fromUtf8(shown)), shown);
    // The February receipt prints before the March line, in written order.
    QVERIFY(preview.pages.first().indexOf(QStringLiteral("2024-02-20")) < preview.pages.first().indexOf(QStringLiteral("2024-03-05")));
    for (const char *typed : {"别家药店", "2025-01-01", "二月底"})
        QVERIFY2(!preview.pages.first().contains(QString::fromUtf8(typed)), typed);
}

void StatementWindowTest::printWithoutDocumentLines()
{
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-03-02"), 10);
    openWindow();
    build(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
    m_window->BitBtn17->click();
    // With no document number on the screen the voucher id is just "_1".
    QCOMPARE(m_folder->column(QStringLiteral("select distinct zdjh from tb_mxb")), QStringList{"_1"});
    QCOMPARE(m_folder->column(QStringLiteral("select zdjh from tb_khb")), QStringList{"_1"});
    // Only the total prints a credit column without a credit.
    QCOMPARE(m_folder->column(QStringLiteral("select strdrq||'|'||ifnull(ye,'null') from tb_mxb order by ixh")),
             (QStringList{"上期余额(欠款)|null", "2024-03-02|null", "小计|null", "总计|10.0"}));
}

// A statement of 2,000 rows: the buffers and the pages are made under the hourglass, each
// step in a window that says what it does and moves with the rows.
void StatementWindowTest::longPrintShowsItsProgressUnderTheHourglass()
{
    // The same 2,000 lines as addLongHistory, without the receipt.
    m_folder->exec(QStringLiteral(
        "with recursive n(i) as (select 0 union all select i+1 from n where i<1999) "
        "insert into x_djmxb(djh,khmc,drq,spmc,xhgg,dw,dj,sl,je,djlx) "
        "select 'XS'||(i/10),'%1','2024-0'||(1+i/1000)||'-1'||(i%9),'药品'||i,'10片','盒',2,1,2,'出库单' from n")
                       .arg(kParty));
    AddParty(*m_folder, kParty, QStringLiteral("0571-8888"));
    openWindow();
    build(QStringLiteral("2024-01-01"), QStringLiteral("2024-03-31"));
    // Recorded only around the print, so the build's progress is left out.
    WorkProgressSeam::StartRecording();
    m_window->BitBtn17->click();
    const QList<WorkProgressSeam::Window> windows = WorkProgressSeam::RecordedWindows();
    WorkProgressSeam::StopRecording();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(ReportSeam::Records().size(), 1);
    QStringList labels;
    for (const WorkProgressSeam::Window &window : windows) {
        labels << window.label;
        // Each progress window runs under the wait cursor, moves more than ten times and ends at
        // 100.
        QVERIFY2(window.waitCursor, qPrintable(window.label));
        QVERIFY2(window.values.size() > 10, qPrintable(window.label));
        QCOMPARE(window.values.last(), 100);
    }
    QCOMPARE(labels, (QStringList{"正在准备对账单，请稍候……", "正在生成报表，请稍候……"}));
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    // Every statement row prints, numbered in the order written, its amount in cents.
    const QStringList rows = m_folder->column(QStringLiteral(
        "select strdrq||'|'||djh||'|'||spmc||'|'||ifnull(printf('%.2f',je),'') from x_cwmxb order by iid"));
    QCOMPARE(rows.size(), 1 + 2000 + 2 + 1); // the opening, the lines, two months' subtotals, the total
    QStringList numbered;
    // ixh counts from 1 in written order.
    for (int i = 0; i < rows.size(); ++i)
        numbered << QString::number(i + 1) + QLatin1Char('|') + rows[i];
    QCOMPARE(m_folder->column(QStringLiteral("select ixh||'|'||strdrq||'|'||ddbh||'|'||spmc||'|'||ddje from tb_mxb order by iid")),
             numbered);
}

void StatementWindowTest::printAndDesignUseTheWindowsTemplate_data()
{
    QTest::addColumn<bool>("receivables");
    QTest::addColumn<QString>("button");
    QTest::addColumn<ReportSeam::Action>("action");
    QTest::addColumn<QString>("file");
    // Print previews and design opens the designer, each with the template of its window kind.
    QTest::newRow("customer print") << true << "BitBtn17" << ReportSeam::Action::Preview << "sdgck2w_dz.rmf";
    QTest::newRow("supplier print") << false << "BitBtn17" << ReportSeam::Action::Preview << "sdgck2w_dzf.rmf";
    QTest::newRow("customer design") << true << "BitBtn2" << ReportSeam::Action::Design << "sdgck2w_dz.rmf";
    QTest::newRow("supplier design") << false << "BitBtn2" << ReportSeam::Action::Design << "sdgck2w_dzf.rmf";
}

void StatementWindowTest::printAndDesignUseTheWindowsTemplate()
{
    QFETCH(bool, receivables);
    QFETCH(QString, button);
    QFETCH(QString, file);
    // An outbound document for customers, an inbound one for suppliers, so each window knows the
    // party.
    AddStoredDocument(*m_folder, QStringLiteral("RK1"), kParty, QStringLiteral("2024-03-02"), 10,
                      receivables ? QStringLiteral("出库单") : QStringLiteral("入库单"));
    openWindow(receivables ? MoneyKind::Income : MoneyKind::Expense);
    build(QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"));
    m_window->findChild<QPushButton *>(button)->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(ReportSeam::Records().size(), 1);
    QTEST(ReportSeam::Records().first().action, "action");
    QCOMPARE(ReportSeam::Records().first().templateFile, m_folder->file(QStringLiteral("report/") + file));
}

void StatementWindowTest::exportWritesTheStatement()
{
    addCustomerHistory();
    openWindow();
    build(QStringLiteral("2024-02-01"), QStringLiteral("2024-03-31"));
    const QString file = m_folder->file(QStringLiteral("对账.xls"));
    FileDialogSeam::StartRecording();
    // The save dialog's answer is scripted to this file.
    FileDialogSeam::ScriptAnswers({file});
    // Records the folder opened instead of opening it.
    Desktop::StartRecording();
    m_window->BitBtn5->click();

    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("数据导出完毕！")});
    const XlsCells cells = ReadXlsCells(file);
    QVERIFY(cells.ok);
    // A title row and the seven statement rows of February to March.
    QCOMPARE(cells.rowCount(), 8);
    QStringList titles;
    for (int c = 0; c < 12; ++c)
        titles << cells.at(0, c).toString();
    QCOMPARE(titles, (QStringList{"日期", "单据号", "商品名称", "规格", "单位", "数量", "单价", "销售金额", "收款金额",
                                  "欠款", "余款", "备注说明"}));
    QCOMPARE(cells.at(7, 0).toString(), QStringLiteral("总计"));
    // Total sales 100 + 40 = 140.
    QCOMPARE(cells.at(7, 7).toDouble(), 140.0);
    // The folder of the written file is opened.
    QCOMPARE(Desktop::Opened(), QStringList{QFileInfo(file).absolutePath()});
}

// QTEST_MAIN runs the slots; the moc include is needed for the Q_OBJECT class in this .cpp.
QTEST_MAIN(StatementWindowTest)
#include "test_statementwindow.moc"
