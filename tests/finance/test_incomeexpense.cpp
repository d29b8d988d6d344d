/*
 * Drives the income and expense sub-pages of the finance page through their own widgets and checks
 * the lists, status-bar totals, messages, database rows and exported files that result. init
 * builds a new test folder and main window for every test function and takes the finance page from
 * the main form; cleanup stops the recording seams and deletes both again. side() bundles one
 * sub-page's filter edits, buttons, query, grid and status bar, so most tests run the same steps
 * once per side. Answers to message boxes and file dialogs are scripted through seams before the
 * click that raises them, and modal forms are driven in callbacks given to
 * MessageSeam::ExpectDialog.
 */
#include "finance/tabfinance.h"
#include "platform/widgets/dbgrid.h"
#include "platform/system/desktop.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/widgets/panelstatusbar.h"
#include "platform/widgets/pickerbutton.h"
#include "shell/brdateform.h"
#include "shell/datamod.h"
#include "shell/formdckhxx.h"
#include "app/formmain.h"
#include "support/appfolder.h"
#include "support/mainwindow.h"
#include "support/xlscells.h"

#include <QCalendarWidget>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabBar>
#include <QtTest>

// The income and expense sub-pages of the finance page: listing with totals, the date range
// buttons, the pickers of the filters, delete and export.
class IncomeExpenseTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each test starts with its own folder, a newly started
    // main window and no recorded messages.
    void init();
    // Stops the file dialog and desktop recording that some tests start, then deletes the window
    // fixture and the folder in reverse order of creation. The pointers are reset so a failed init
    // leaves nothing dangling for the next test.
    void cleanup();

    // Checks the field and title of every column on both grids, the grid kind and the labels and
    // width of the status-bar panels.
    void gridsShowTheirColumns();
    void listingByPeriodWithTotals_data();
    // Runs one filter on both sub-pages and checks each list, its grid row count and its totals
    // against one data row.
    void listingByPeriodWithTotals();
    // Making the finance page current lists income on its own, with no click on the query button.
    void showingThePageListsIncome();
    // Switching sub-pages lists the one shown and closes the other list; the statement sub-page
    // closes neither.
    void subPageChangeListsOneAndClosesTheOther();
    void rangeButtonsChangeOnlyTheDates_data();
    // The month and year radio buttons rewrite the date edits but do not list again.
    void rangeButtonsChangeOnlyTheDates();
    void badRangeDateRefused_data();
    // An invalid date in either range edit raises a message and leaves the list and its totals as
    // they were.
    void badRangeDateRefused();
    void deleteAsksFirst_data();
    // Delete asks first; No keeps the row and Yes removes it from the list, the totals and the
    // table.
    void deleteAsksFirst();
    void deleteGivesTheAmountBackToItsDocument_data();
    // Deleting an income record that names a document in qkdh moves its amount from that
    // document's paid column back to its unpaid column.
    void deleteGivesTheAmountBackToItsDocument();
    // A delete refused by the database leaves the document header, the table and the list as they
    // were.
    void deleteThatFailsChangesNothing();
    // Delete and export on a closed list or an empty list show no message and no file dialog.
    void deleteOrExportWithoutRowsDoesNothing();
    void exportWritesTheList_data();
    // Export writes the titles and the listed rows to the chosen file and then opens its folder.
    void exportWritesTheList();
    void filterPartyPicker_data();
    // The party picker beside the name filter fills the name directly on one match and shows the
    // picker form on several.
    void filterPartyPicker();
    void rangeDateButtons_data();
    // Each picker button of a range date edit fills its edit from the calendar form.
    void rangeDateButtons();

private:
    // One sub-page's widgets and data, in the order side() fills them: name, start and end filter
    // edits, then the query, delete and export buttons, the list query, its grid and the status
    // bar holding its totals.
    struct Side {
        QLineEdit *name, *from, *to;
        QPushButton *query, *remove, *exportButton;
        Query *list;
        DbGrid *grid;
        PanelStatusBar *totals;
    };
    // Any text but "income" gives the expense side.
    Side side(const QString &which);
    void showSubPage(QWidget *page) { m_page->PageControl2->setCurrentWidget(page); }
    // The page and the side's sub-page made current, as the operator's clicks on their tabs do.
    void showSide(const QString &which);
    // A closed query yields the single entry "<closed>", so a list that was never opened compares
    // unequal to one that was opened and found no rows.
    static QStringList listed(Query *q, const QString &field = QStringLiteral("zddh"));
    // Panels 1, 3 and 5 hold the values whose labels sit in panels 0, 2 and 4: total income, total
    // expense and the balance.
    static QStringList totals(const PanelStatusBar *bar);
    // Inserts four income and two expense records, in the order shown at its definition.
    void addRecords();
    // Shows the main form and waits until it is the active window; the focus checks in the picker
    // tests rely on it.
    bool activateMainWindow();

    // Created in init and deleted in cleanup; it runs the SQL the tests use to set up data and to
    // read it back.
    TestAppFolder *m_folder = nullptr;
    MainWindowFixture *m_windows = nullptr;
    // Taken from the main form in init and not deleted here.
    TTabFinance *m_page = nullptr;
};

// The finance page is read only after the main window has started, since init takes it from
// Formmain.
void IncomeExpenseTest::init()
{
    m_folder = new TestAppFolder();
    m_windows = new MainWindowFixture;
    QVERIFY(m_windows->startAsSuperUser());
    m_page = Formmain->page<TTabFinance>();
    // Messages recorded during start-up are dropped, so each test compares only the texts its own
    // clicks raise.
    MessageSeam::Clear();
}

void IncomeExpenseTest::cleanup()
{
    // Both seams are stopped even for tests that never started them.
    FileDialogSeam::StopRecording();
    Desktop::StopRecording();
    delete m_windows;
    m_windows = nullptr;
    delete m_folder;
    m_folder = nullptr;
}

IncomeExpenseTest::Side IncomeExpenseTest::side(const QString &which)
{
    // Only the exact text "income" selects the income widgets; every other text falls through to
    // the expense set below.
    if (which == QLatin1String("income"))
        return {m_page->Edit75, m_page->Edit76, m_page->Edit77, m_page->BitBtn92, m_page->BitBtn95,
                m_page->BitBtn96, DemoDM->qsrcx, m_page->DBGridEh2, m_page->sbcw1};
    return {m_page->Edit78, m_page->Edit79, m_page->Edit80, m_page->BitBtn101, m_page->BitBtn104,
            m_page->BitBtn105, DemoDM->qzccx, m_page->DBGridEh3, m_page->sbcw2};
}

void IncomeExpenseTest::showSide(const QString &which)
{
    Formmain->pg1->setCurrentWidget(m_page);
    showSubPage(which == QLatin1String("income") ? m_page->TabSheet21 : m_page->TabSheet22);
}

QStringList IncomeExpenseTest::listed(Query *q, const QString &field)
{
    QStringList values;
    // Returns before the loop, so a closed query is never asked for its rows.
    if (!q->isActive())
        return {QStringLiteral("<closed>")};
    // Reads every row through displayText of the given field, so the values compare as text in the
    // query's own row order.
    for (int r = 0; r < q->recordCount(); ++r)
        values << Query::displayText(q->cell(r, q->fieldIndex(field)));
    return values;
}

QStringList IncomeExpenseTest::totals(const PanelStatusBar *bar)
{
    return {bar->panelText(1), bar->panelText(3), bar->panelText(5)};
}

// Stored out of number order, so the lists show their own order.
void IncomeExpenseTest::addRecords()
{
    // Income (应收款) holds 30 on 02-28, 100 on 03-01, 50.5 on 03-10 and 7 on 04-01; expense (应付款)
    // holds 40 on 03-05 and 20.25 on 03-12. Both months' records sit outside March, so a March
    // range lists only two rows on each side.
    m_folder->exec(QStringLiteral(
        "insert into x_hkb(zddh,khmc,hkje,djrq,bz,czy) values"
        " ('HK24031000100001','李四诊所',50.5,'2024-03-10','应收款','001'),"
        " ('HK24030100100001','张三药店',100,'2024-03-01','应收款','001'),"
        " ('HK24022800100001','张三药店',30,'2024-02-28','应收款','001'),"
        " ('HK24031200100001','王五医药',20.25,'2024-03-12','应付款','001'),"
        " ('HK24030500100001','张氏医药',40,'2024-03-05','应付款','001'),"
        " ('HK24040100100001','张三药店',7,'2024-04-01','应收款','001')"));
}

bool IncomeExpenseTest::activateMainWindow()
{
    // Showing the form alone is not enough: it must also be made active before
    // qWaitForWindowActive can succeed.
    Formmain->show();
    QApplication::setActiveWindow(Formmain);
    return QTest::qWaitForWindowActive(Formmain);
}

void IncomeExpenseTest::gridsShowTheirColumns()
{
    // Joins each column's field and title, so the field binding and the header text are checked in
    // one comparison.
    auto titles = [](const DbGrid *grid) {
        QStringList t;
        for (const GridColumn &c : grid->columns())
            t << c.field + QLatin1Char(' ') + c.title;
        return t;
    };
    QCOMPARE(titles(m_page->DBGridEh2),
             (QStringList{"zddh 自动编号", "khmc 客户名称", "lxdh 联系电话", "zy 摘要", "hkje 收款金额",
                          "djrq 日期", "sddh 手工单号"}));
    QCOMPARE(titles(m_page->DBGridEh3),
             (QStringList{"zddh 自动编号", "khmc 供应商名称", "lxdh 联系电话", "zy 摘要", "hkje 付款金额",
                          "djrq 日期", "sddh 手工单据号"}));
    // Both grids are expected to be sortable.
    QCOMPARE(m_page->DBGridEh2->kind(), DbGrid::Kind::Sortable);
    QCOMPARE(m_page->DBGridEh3->kind(), DbGrid::Kind::Sortable);
    // Both status bars carry the same six panels; the values sit in panels 1, 3 and 5 between the
    // labels.
    for (const PanelStatusBar *bar : {m_page->sbcw1, m_page->sbcw2}) {
        QCOMPARE(bar->panelCount(), 6);
        QCOMPARE(bar->panelText(0), QStringLiteral("合计收入"));
        QCOMPARE(bar->panelText(2), QStringLiteral("合计支出"));
        QCOMPARE(bar->panelText(4), QStringLiteral("结余金额"));
        QCOMPARE(bar->panelWidth(1), 120);
    }
}

void IncomeExpenseTest::listingByPeriodWithTotals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QStringList>("income");
    QTest::addColumn<QStringList>("expense");
    QTest::addColumn<QStringList>("sums"); // panels 1, 3 and 5 on both sub-pages

    // March 2024 range: income 100 + 50.5 = 150.5, expense 40 + 20.25 = 60.25, balance 150.5 −
    // 60.25 = 90.25. Both lists come out in number order, not in insert order.
    QTest::newRow("this month") << "" << "2024-03-01" << "2024-03-31"
                                << QStringList{"HK24030100100001", "HK24031000100001"}
                                << QStringList{"HK24030500100001", "HK24031200100001"}
                                << QStringList{"150.5", "60.25", "90.25"};
    // The name filter counts in all three totals.
    QTest::newRow("name and month") << "张" << "2024-03-01" << "2024-03-31"
                                    << QStringList{"HK24030100100001"} << QStringList{"HK24030500100001"}
                                    << QStringList{"100", "40", "60"};
    // "药店" matches only 张三药店, so income is 30 + 100 + 7 = 137 with no date limit and the expense
    // side lists nothing, leaving a balance of 137 − 0 = 137.
    QTest::newRow("name anywhere, no dates") << "药店" << "" << ""
                                             << QStringList{"HK24022800100001", "HK24030100100001", "HK24040100100001"}
                                             << QStringList{} << QStringList{"137", "0", "137"};
    // Empty filters list every record: income 30 + 100 + 50.5 + 7 = 187.5, expense 60.25, balance
    // 127.25.
    QTest::newRow("everything") << "" << "" << ""
                                << QStringList{"HK24022800100001", "HK24030100100001", "HK24031000100001",
                                               "HK24040100100001"}
                                << QStringList{"HK24030500100001", "HK24031200100001"}
                                << QStringList{"187.5", "60.25", "127.25"};
    // "2024-3-10" is accepted without leading zeros and the start day is inclusive: income 50.5 +
    // 7 = 57.5, expense 20.25, balance 37.25.
    QTest::newRow("start only, typed short") << "" << "2024-3-10" << ""
                                             << QStringList{"HK24031000100001", "HK24040100100001"}
                                             << QStringList{"HK24031200100001"}
                                             << QStringList{"57.5", "20.25", "37.25"};
    // An end date of 2024-03-01 keeps the record of that day, giving income 30 + 100 = 130; the
    // first expense record falls on 03-05, so expense is 0.
    QTest::newRow("end only") << "" << "" << "2024-03-01"
                              << QStringList{"HK24022800100001", "HK24030100100001"} << QStringList{}
                              << QStringList{"130", "0", "130"};
    // With no match both lists are open but empty, and every total shows "0" rather than staying
    // blank.
    QTest::newRow("nothing matches") << "无此客户" << "" << "" << QStringList{} << QStringList{}
                                     << QStringList{"0", "0", "0"};
}

void IncomeExpenseTest::listingByPeriodWithTotals()
{
    QFETCH(QString, name);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QStringList, income);
    QFETCH(QStringList, expense);
    QFETCH(QStringList, sums);
    addRecords();
    // The same filter is entered on both sides, and each side's status bar shows income, expense
    // and balance for the pair of lists, so one sums row checks both.
    for (const QString &which : {QStringLiteral("income"), QStringLiteral("expense")}) {
        const Side s = side(which);
        s.name->setText(name);
        s.from->setText(from);
        s.to->setText(to);
        s.query->click();
        QCOMPARE(listed(s.list), which == QLatin1String("income") ? income : expense);
        // Also compares the grid's row count, so the grid shows every row the query holds.
        QCOMPARE(s.grid->model()->rowCount(), (which == QLatin1String("income") ? income : expense).size());
        QCOMPARE(totals(s.totals), sums);
    }
    // None of these filters, short dates and empty edits included, is expected to raise a message.
    QCOMPARE(MessageSeam::Texts(), QStringList());
}

void IncomeExpenseTest::showingThePageListsIncome()
{
    addRecords();
    // The income list is still closed after the records are added; it opens only when the page is
    // made current on the next line.
    QVERIFY(!DemoDM->qsrcx->isActive());
    Formmain->pg1->setCurrentWidget(m_page);
    // The default range is March 2024, the same range the month button writes, so only the two
    // March income records are listed.
    QCOMPARE(listed(DemoDM->qsrcx), (QStringList{"HK24030100100001", "HK24031000100001"}));
    // Grid column 1 is khmc by the column order checked in gridsShowTheirColumns, and row 0 holds
    // the lowest number.
    QCOMPARE(m_page->DBGridEh2->cellText(0, 1), QStringLiteral("张三药店"));
    QCOMPARE(totals(m_page->sbcw1), (QStringList{"150.5", "60.25", "90.25"}));
}

void IncomeExpenseTest::subPageChangeListsOneAndClosesTheOther()
{
    addRecords();
    Formmain->pg1->setCurrentWidget(m_page);
    showSubPage(m_page->TabSheet22);
    // Showing the expense sub-page closed the income list that the page itself had opened.
    QVERIFY(!DemoDM->qsrcx->isActive());
    QCOMPARE(listed(DemoDM->qzccx), (QStringList{"HK24030500100001", "HK24031200100001"}));
    // The expense status bar carries the same three totals as the income one, which proves it sums
    // both sides.
    QCOMPARE(totals(m_page->sbcw2), (QStringList{"150.5", "60.25", "90.25"}));
    // The statement pages list nothing and close nothing.
    showSubPage(m_page->TabSheet23);
    QVERIFY(DemoDM->qzccx->isActive());
    // Returning to income closes the expense list that the statement sub-page had left open, and
    // lists income again.
    showSubPage(m_page->TabSheet21);
    QVERIFY(!DemoDM->qzccx->isActive());
    QCOMPARE(listed(DemoDM->qsrcx), (QStringList{"HK24030100100001", "HK24031000100001"}));
}

void IncomeExpenseTest::rangeButtonsChangeOnlyTheDates_data()
{
    QTest::addColumn<QString>("which");
    QTest::newRow("income") << "income";
    QTest::newRow("expense") << "expense";
}

// Run once per side, so the radio buttons of one sub-page are checked against that sub-page's own
// edits.
void IncomeExpenseTest::rangeButtonsChangeOnlyTheDates()
{
    QFETCH(QString, which);
    addRecords();
    const bool income = which == QLatin1String("income");
    const Side s = side(which);
    QRadioButton *month = income ? m_page->rbsr1 : m_page->rbzc1;
    QRadioButton *year = income ? m_page->rbsr2 : m_page->rbzc2;
    // Month is the checked choice from the start.
    QVERIFY(month->isChecked());
    s.query->click();
    const QStringList before = listed(s.list);

    // The year range of 2024 would list the February and April records, so an unchanged list
    // proves the button did not query again.
    year->click();
    QCOMPARE(s.from->text(), QStringLiteral("2024-01-01"));
    QCOMPARE(s.to->text(), QStringLiteral("2024-12-31"));
    QCOMPARE(listed(s.list), before);

    // A start typed by hand is overwritten by the next range choice.
    s.from->setText(QStringLiteral("2020-1-1"));
    month->click();
    QCOMPARE(s.from->text(), QStringLiteral("2024-03-01"));
    QCOMPARE(s.to->text(), QStringLiteral("2024-03-31"));
    QCOMPARE(listed(s.list), before);
    // The other sub-page's range is its own.
    const Side other = side(income ? QStringLiteral("expense") : QStringLiteral("income"));
    // This test never set the other side's edits, so its start still holds the default month start
    // after this side's year click.
    year->click();
    QCOMPARE(other.from->text(), QStringLiteral("2024-03-01"));
}

void IncomeExpenseTest::badRangeDateRefused_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // April has 30 days, so 2024-04-31 is refused even though it has the right form; the message
    // names the edit and repeats the text as typed.
    QTest::newRow("income end") << "income" << "2024-03-01" << "2024-04-31" << "到“2024-04-31”不是有效的日期！";
    // Text that is not a date at all is refused by the start edit, with its own message prefix.
    QTest::newRow("expense start") << "expense" << "三月" << "2024-03-31" << "日期从“三月”不是有效的日期！";
}

void IncomeExpenseTest::badRangeDateRefused()
{
    QFETCH(QString, which);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    addRecords();
    const Side s = side(which);
    // The first listing runs with the default March range, which the totals check confirms before
    // the bad date is entered.
    s.query->click();
    const QStringList rows = listed(s.list);
    const QStringList sums = totals(s.totals);
    QCOMPARE(sums, (QStringList{"150.5", "60.25", "90.25"}));

    // A record that the next listing would show, were it made.
    m_folder->exec(QStringLiteral("insert into x_hkb(zddh,khmc,hkje,djrq,bz) values"
                                  " ('HK24031500100009','新客户',1,'2024-03-15','应收款'),"
                                  " ('HK24031500100010','新供应商',1,'2024-03-15','应付款')"));
    // Only one of the two edits is bad in each row, so the refusal comes from that edit alone.
    s.from->setText(from);
    s.to->setText(to);
    s.query->click();
    // Exactly one message, so no second listing reports anything after the refusal.
    QCOMPARE(MessageSeam::Texts(), QStringList{message});
    // The 03-15 records fall in March and would change this list and its totals had the query run
    // again.
    QCOMPARE(listed(s.list), rows);
    QCOMPARE(totals(s.totals), sums);
}

void IncomeExpenseTest::deleteAsksFirst_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QStringList>("left");
    QTest::addColumn<QStringList>("sums");
    // Deleting 50.5 from income leaves 150.5 − 50.5 = 100 and a balance of 100 − 60.25 = 39.75.
    QTest::newRow("income") << "income" << "HK24031000100001" << QStringList{"HK24030100100001"}
                            << QStringList{"100", "60.25", "39.75"};
    // Deleting 40 from expense leaves 60.25 − 40 = 20.25 and a balance of 150.5 − 20.25 = 130.25.
    QTest::newRow("expense") << "expense" << "HK24030500100001" << QStringList{"HK24031200100001"}
                             << QStringList{"150.5", "20.25", "130.25"};
}

void IncomeExpenseTest::deleteAsksFirst()
{
    QFETCH(QString, which);
    QFETCH(QString, number);
    QFETCH(QStringList, left);
    QFETCH(QStringList, sums);
    addRecords();
    showSide(which);
    const Side s = side(which);
    s.query->click();
    const QStringList before = listed(s.list);
    // Delete acts on the current row, so the record is first made current by its number.
    QVERIFY(s.list->locate(QStringLiteral("zddh"), number));

    // The scripted answer is taken by the next message box, here the delete question.
    MessageSeam::ScriptAnswers({MsgResult::No});
    s.remove->click();
    // Exactly one message: the question is the only thing shown before the answer No is acted on.
    QCOMPARE(MessageSeam::Messages().size(), 1);
    const MessageRecord question = MessageSeam::Messages().first();
    QCOMPARE(question.caption, QStringLiteral("询问"));
    QCOMPARE(question.text, QStringLiteral("您确定要删除你选择的这条记录吗？"));
    QCOMPARE(question.buttons, MsgButtons::YesNo);
    QCOMPARE(question.icon, MsgIcon::Question);
    QCOMPARE(listed(s.list), before);
    // No leaves all six records in the table as well as in the list.
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_hkb")), QStringLiteral("6"));

    MessageSeam::ScriptAnswers({MsgResult::Yes});
    s.remove->click();
    QCOMPARE(listed(s.list), left);
    QCOMPARE(totals(s.totals), sums);
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_hkb where zddh='%1'").arg(number)),
             QStringLiteral("0"));
    // Yes removes only the chosen record: the count falls from 6 to 5.
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_hkb")), QStringLiteral("5"));
}

void IncomeExpenseTest::deleteGivesTheAmountBackToItsDocument_data()
{
    QTest::addColumn<QString>("settles");
    QTest::addColumn<QString>("header");
    // A record that settles a stored document gives its amount back to what is still owed.
    QTest::newRow("settles a document") << "XS240301000001" << "50.0|50.0";
    // Records entered on the finance page settle no document; no header changes.
    QTest::newRow("settles none") << "" << "80.0|20.0";
}

void IncomeExpenseTest::deleteGivesTheAmountBackToItsDocument()
{
    QFETCH(QString, settles);
    QFETCH(QString, header);
    // Two documents for the same customer, so the unchanged second one shows that only the
    // document named in qkdh is touched, not any document of that party.
    m_folder->exec(QStringLiteral("insert into x_djhzb(djh,djlx,khmc,zje,yfkje,wfkje) values"
                                  " ('XS240301000001','出库单','张三药店',100,80,20),"
                                  " ('XS240301000002','出库单','张三药店',100,80,20)"));
    // The record falls on 2024-03-02, inside the default March range, so it is the only listed row
    // and is current without a locate.
    m_folder->exec(QStringLiteral("insert into x_hkb(zddh,qkdh,khmc,hkje,djrq,bz) values"
                                  " ('HK24030200100001','%1','张三药店',30,'2024-03-02','应收款')")
                       .arg(settles));
    showSide(QStringLiteral("income"));
    const Side s = side(QStringLiteral("income"));
    s.query->click();
    MessageSeam::ScriptAnswers({MsgResult::Yes});
    s.remove->click();
    QCOMPARE(listed(s.list), QStringList());
    // yfkje and wfkje come back with ".0" when joined as text, so the expected strings carry it.
    QCOMPARE(m_folder->column(QStringLiteral("select yfkje||'|'||wfkje from x_djhzb where djh='XS240301000001'")),
             QStringList{header});
    QCOMPARE(m_folder->column(QStringLiteral("select yfkje||'|'||wfkje from x_djhzb where djh='XS240301000002'")),
             QStringList{QStringLiteral("80.0|20.0")});
}

void IncomeExpenseTest::deleteThatFailsChangesNothing()
{
    m_folder->exec(QStringLiteral("insert into x_djhzb(djh,djlx,khmc,zje,yfkje,wfkje) values"
                                  " ('XS240301000001','出库单','张三药店',100,80,20)"));
    m_folder->exec(QStringLiteral("insert into x_hkb(zddh,qkdh,khmc,hkje,djrq,bz) values"
                                  " ('HK24030200100001','XS240301000001','张三药店',30,'2024-03-02','应收款')"));
    // The record's removal is refused after the document has been given its amount back.
    m_folder->exec(QStringLiteral("create trigger keep_records before delete on x_hkb"
                                  " begin select raise(abort, 'records are kept'); end"));
    const Side s = side(QStringLiteral("income"));
    s.query->click();
    MessageSeam::ScriptAnswers({MsgResult::Yes});
    s.remove->click();
    // Two messages: the question answered Yes, then the error.
    QCOMPARE(MessageSeam::Messages().size(), 2);
    QVERIFY(MessageSeam::Texts().at(1).contains(QStringLiteral("records are kept")));
    QCOMPARE(MessageSeam::Messages().at(1).icon, MsgIcon::Error);
    // The header is back at 80|20, so giving the amount back to the document does not outlast the
    // refused delete.
    QCOMPARE(m_folder->column(QStringLiteral("select yfkje||'|'||wfkje from x_djhzb")),
             QStringList{QStringLiteral("80.0|20.0")});
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_hkb")), QStringLiteral("1"));
    // The list still shows the record, so the refused delete leaves it in the list as well as in
    // the table.
    QCOMPARE(listed(s.list), QStringList{QStringLiteral("HK24030200100001")});
}

void IncomeExpenseTest::deleteOrExportWithoutRowsDoesNothing()
{
    addRecords();
    FileDialogSeam::StartRecording();
    // Never listed: the expense list is closed.
    m_page->BitBtn104->click();
    m_page->BitBtn105->click();
    // Listed, but empty.
    m_page->Edit75->setText(QStringLiteral("无此客户"));
    // The income list is opened by this query but holds no rows.
    m_page->BitBtn92->click();
    QCOMPARE(DemoDM->qsrcx->recordCount(), 0);
    // BitBtn95 and BitBtn96 are the income delete and export buttons.
    m_page->BitBtn95->click();
    m_page->BitBtn96->click();
    QCOMPARE(MessageSeam::Messages().size(), 0);
    // Export raises no file dialog, so no file is asked for when there is nothing to write.
    QCOMPARE(FileDialogSeam::Requests().size(), 0);
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_hkb")), QStringLiteral("6"));
}

void IncomeExpenseTest::exportWritesTheList_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QStringList>("titles");
    QTest::addColumn<QString>("firstNumber");
    QTest::addColumn<QString>("firstParty");
    QTest::addColumn<double>("firstAmount");
    QTest::newRow("income") << "income"
                            << QStringList{"自动编号", "客户名称", "联系电话", "摘要", "收款金额", "日期", "手工单号"}
                            << "HK24030100100001" << "张三药店" << 100.0;
    QTest::newRow("expense") << "expense"
                             << QStringList{"自动编号", "供应商名称", "联系电话", "摘要", "付款金额", "日期", "手工单据号"}
                             << "HK24030500100001" << "张氏医药" << 40.0;
}

void IncomeExpenseTest::exportWritesTheList()
{
    QFETCH(QString, which);
    QFETCH(QStringList, titles);
    QFETCH(QString, firstNumber);
    QFETCH(QString, firstParty);
    QFETCH(double, firstAmount);
    addRecords();
    const Side s = side(which);
    s.query->click();
    // The file lies inside the test folder, and the scripted dialog answer returns its path.
    const QString file = m_folder->file(QStringLiteral("收支.xls"));
    FileDialogSeam::StartRecording();
    FileDialogSeam::ScriptAnswers({file});
    Desktop::StartRecording();
    s.exportButton->click();

    // The completion message is the only message raised.
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("数据导出完毕！")});
    const XlsCells cells = ReadXlsCells(file);
    QVERIFY(cells.ok);
    // One title row plus the two March records of the listed side.
    QCOMPARE(cells.rowCount(), 3);
    QStringList row0;
    // The titles match the grid's column titles, in the grid's order.
    for (int c = 0; c < titles.size(); ++c)
        row0 << cells.at(0, c).toString();
    QCOMPARE(row0, titles);
    QCOMPARE(cells.at(1, 0).toString(), firstNumber);
    QCOMPARE(cells.at(1, 1).toString(), firstParty);
    // The amount column is read as a number, not as text.
    QCOMPARE(cells.at(1, 4).toDouble(), firstAmount);
    // After writing, the folder holding the file is opened, not the file itself.
    QCOMPARE(Desktop::Opened(), QStringList{QFileInfo(file).absolutePath()});
}

void IncomeExpenseTest::filterPartyPicker_data()
{
    QTest::addColumn<QString>("which");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QStringList>("offered"); // empty: the picker is not shown
    QTest::addColumn<QString>("pick");        // empty: the picker is left by "取消"
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("focusAfter"); // empty: not checked
    // Only 李四诊所 contains "四", so the name is filled with no picker form and focus moves on to the
    // start date.
    QTest::newRow("one customer") << "income" << "四" << QStringList() << "" << "李四诊所" << "Edit76";
    // "wwy" matches only the initials wwyy of 王五医药, not its name.
    QTest::newRow("one supplier by initials") << "expense" << "wwy" << QStringList() << "" << "王五医药" << "Edit79";
    // Two customers contain "诊所", so the picker form is shown with both and the chosen one is
    // written to the name edit.
    QTest::newRow("customers anywhere in the name") << "income" << "诊所" << QStringList{"李四诊所", "张家诊所"}
                                                    << "李四诊所" << "李四诊所" << "Edit76";
    // Among the parties with "张" only 张氏医药 is a supplier, so the expense side fills it directly
    // and the customers are left out.
    QTest::newRow("suppliers only") << "expense" << "张" << QStringList() << "" << "张氏医药" << "Edit79";
    // With no match the typed text stays and focus still moves to the start date.
    QTest::newRow("no match moves on") << "income" << "无此客户" << QStringList() << "" << "无此客户" << "Edit76";
    // Declining the picker keeps the typed "张" in the edit, and focus is not checked.
    QTest::newRow("declined stays") << "income" << "张" << QStringList{"张家诊所", "张三药店"} << ""
                                    << "张" << "";
}

void IncomeExpenseTest::filterPartyPicker()
{
    QFETCH(QString, which);
    QFETCH(QString, typed);
    QFETCH(QStringList, offered);
    QFETCH(QString, pick);
    QFETCH(QString, result);
    QFETCH(QString, focusAfter);
    // Three customers and two suppliers, told apart by bz, with initials in pyzjh.
    m_folder->exec(QStringLiteral(
        "insert into x_khmcb(khmc,khdh,pyzjh,bz) values"
        " ('张三药店','111','zsyd','客户'), ('张家诊所','222','zjzs','客户'), ('李四诊所','333','lszs','客户'),"
        " ('张氏医药','444','zsyy','供应商'), ('王五医药','555','wwyy','供应商')"));
    const bool income = which == QLatin1String("income");
    Formmain->pg1->setCurrentWidget(m_page);
    showSubPage(income ? m_page->TabSheet21 : m_page->TabSheet22);
    QVERIFY(activateMainWindow());
    const Side s = side(which);
    PickerButton *button = income ? m_page->BitBtn97 : m_page->BitBtn98;
    Formmain->pg1->tabBar()->setFocus(); // the page's first field had it: away first
    // The picker button shows only while its name edit has focus.
    QVERIFY(button->isHidden());
    s.name->setFocus();
    QVERIFY(button->isVisible());
    s.name->setText(typed);

    QStringList shown;
    if (!offered.isEmpty()) {
        // Set up only when a picker is expected, so an unexpected picker form is left for
        // PendingDialogs and the shown check to catch.
        MessageSeam::ExpectDialog([&](QDialog *dialog) {
            auto *picker = qobject_cast<TFormdckhxx *>(dialog);
            // -1 is returned for any dialog that is not the picker form.
            if (!picker)
                return -1;
            shown = listed(picker->query(), QStringLiteral("khmc"));
            if (pick.isEmpty()) {
                // BitBtn2 is the 取消 button and leaves the form with the name edit unchanged.
                picker->BitBtn2->click();
            } else {
                // The choice is made current by name before BitBtn1 confirms it.
                picker->query()->locate(QStringLiteral("khmc"), pick);
                picker->BitBtn1->click();
            }
            return picker->result();
        });
    }
    QTest::mouseClick(button, Qt::LeftButton);
    // No expected dialog is left over, so the picker form was shown whenever one was expected.
    QCOMPARE(MessageSeam::PendingDialogs(), 0);
    QCOMPARE(shown, offered);
    QCOMPARE(s.name->text(), result);
    if (!focusAfter.isEmpty())
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focusAfter);
    // The picker's list is closed afterwards on every path: direct fill, choice, cancel and no
    // match.
    QVERIFY(!DemoDM->qdckh->isActive());
    QCOMPARE(MessageSeam::Texts(), QStringList());
}

void IncomeExpenseTest::rangeDateButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("focusAfter"); // empty: not checked
    // Only the start buttons are expected to move focus on, to the end date edit of the same side.
    QTest::newRow("income start") << "BitBtn75" << "Edit76" << "Edit77";
    QTest::newRow("income end") << "BitBtn91" << "Edit77" << "";
    QTest::newRow("expense start") << "BitBtn99" << "Edit79" << "Edit80";
    QTest::newRow("expense end") << "BitBtn100" << "Edit80" << "";
}

void IncomeExpenseTest::rangeDateButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, focusAfter);
    auto *picker = m_page->findChild<PickerButton *>(button);
    auto *dateEdit = m_page->findChild<QLineEdit *>(edit);
    // Each button must belong to the named edit, so a wrong pairing in the data stops the test
    // early.
    QVERIFY(picker && dateEdit && picker->edit() == dateEdit);
    Formmain->pg1->setCurrentWidget(m_page);
    // The sub-page holding the edit is shown, since the button shows only while its edit has
    // focus.
    showSubPage(m_page->TabSheet21->isAncestorOf(dateEdit) ? m_page->TabSheet21 : m_page->TabSheet22);
    QVERIFY(activateMainWindow());
    dateEdit->setFocus();
    QVERIFY(picker->isVisible());
    MessageSeam::ExpectDialog([&](QDialog *dialog) {
        auto *form = qobject_cast<TBrDateForm *>(dialog);
        if (!form)
            return -1;
        // The chosen day is written as yyyy-MM-dd, so 1 December 2023 becomes 2023-12-01.
        form->Calendar->setSelectedDate(QDate(2023, 12, 1));
        form->OKBtn->click();
        return form->result();
    });
    QTest::mouseClick(picker, Qt::LeftButton);
    QCOMPARE(dateEdit->text(), QStringLiteral("2023-12-01"));
    // The button hides after the pick, because its edit no longer has focus.
    QVERIFY(picker->isHidden());
    if (!focusAfter.isEmpty())
        QCOMPARE(QApplication::focusWidget() ? QApplication::focusWidget()->objectName() : QString(), focusAfter);
}

QTEST_MAIN(IncomeExpenseTest)
#include "test_incomeexpense.moc"
