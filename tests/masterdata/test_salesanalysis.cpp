/*
 * Checks the sales-analysis and profit pages against the six stored lines in kLines, which init
 * inserts into x_djmxb before starting MainWindowFixture. start logs in, as the super user unless
 * told otherwise, and clears messages. The tests then set grouping radios, date fields and picker
 * buttons, and click the query and export buttons. They compare grid rows, status-bar totals,
 * file-dialog and desktop requests, written workbooks and messages. cleanup deletes the fixture
 * before the folder, the reverse of creation. Every expected figure follows from the table of
 * lines above.
 */
#include "masterdata/tabanalysis.h"
#include "masterdata/tabprofit.h"
#include "platform/widgets/dbgrid.h"
#include "platform/system/desktop.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/widgets/panelstatusbar.h"
#include "platform/widgets/pickerbutton.h"
#include "shell/brdateform.h"
#include "shell/datamod.h"
#include "app/formmain.h"
#include "shell/global.h"
#include "shell/passwords.h"
#include "support/appfolder.h"
#include "support/dbwatch.h"
#include "support/mainwindow.h"
#include "support/xlscells.h"

#include <QApplication>
#include <QCalendarWidget>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QTabBar>
#include <QtTest>

// Stored lines (today is 2024-03-15; the analysis starts on 2024-02-14 .. 2024-03-15):
//   date        kind    customer  goods (initials)        price  qty  amount  purchase  salesman  profit
//   2024-02-01  出库单  人民医院  阿莫西林胶囊 (AMXLJN)  5      100  500     3         王丽      200   (before the range)
//   2024-03-01  出库单  人民医院  阿莫西林胶囊            5      10   50      3         王丽      20
//   2024-03-01  出库单  人民医院  板蓝根颗粒 (BLGKL)     2      5    10      2.5       王丽      -2.5  (below cost)
//   2024-03-05  入库单  供应商甲  阿莫西林胶囊            3      50   150     3         王丽      (inbound: never counts)
//   2024-03-10  出库单  中心药店  阿莫西林胶囊            4.2    3    12.6    0         李强      12.6  (no purchase price)
//   2024-03-15  出库单  中心药店  维生素C片 (WSSCP)      1      7    7       0.5       (none)    3.5   (last day)
// Texts sort by their character codes: 中 < 人, 板 < 维 < 阿, 李 < 王.
namespace {

// One stored line; its fields follow the order of the insert's column list in init.
struct Line {
    const char *date, *kind, *customer, *goods, *initials, *spec;
    double price, quantity, amount, purchase;
    const char *salesman;
};

// Each amount is price × quantity, e.g. 4.2 × 3 = 12.6. Each profit in the table is amount −
// purchase × quantity, e.g. 50 − 3 × 10 = 20 and 10 − 2.5 × 5 = −2.5. An empty salesman is stored
// as ''.
const Line kLines[] = {
    {"2024-02-01", "出库单", "人民医院", "阿莫西林胶囊", "AMXLJN", "0.25g*24", 5, 100, 500, 3, "王丽"},
    {"2024-03-01", "出库单", "人民医院", "阿莫西林胶囊", "AMXLJN", "0.25g*24", 5, 10, 50, 3, "王丽"},
    {"2024-03-01", "出库单", "人民医院", "板蓝根颗粒", "BLGKL", "10g*20", 2, 5, 10, 2.5, "王丽"},
    {"2024-03-05", "入库单", "供应商甲", "阿莫西林胶囊", "AMXLJN", "0.25g*24", 3, 50, 150, 3, "王丽"},
    {"2024-03-10", "出库单", "中心药店", "阿莫西林胶囊", "AMXLJN", "0.25g*24", 4.2, 3, 12.6, 0, "李强"},
    {"2024-03-15", "出库单", "中心药店", "维生素C片", "WSSCP", "0.1g*100", 1, 7, 7, 0.5, ""},
};

// Shown once for each refused profit action.
const QString kNotSuperUser = QStringLiteral("您不是001操作员不能使用本功能！");

// The rows a grid shows, cells joined by "|".
QStringList shownRows(const DbGrid *grid, int columns)
{
    QStringList rows;
    // Reads the cell texts as the grid formats them, so rounding shows up. A missing or closed
    // query gives an empty list.
    const Query *q = grid->query();
    for (int row = 0; q && q->isActive() && row < q->recordCount(); ++row) {
        QStringList cells;
        for (int column = 0; column < columns; ++column)
            cells << grid->cellText(row, column);
        rows << cells.join(QLatin1Char('|'));
    }
    return rows;
}

std::function<int(QDialog *)> PickDay(const QDate &day)
{
    return [day](QDialog *d) {
        // The cast is not checked, so the handler must only be queued for a TBrDateForm.
        auto *calendar = static_cast<TBrDateForm *>(d);
        calendar->Calendar->setSelectedDate(day);
        calendar->OKBtn->click();
        // Clicking OK closes the calendar, so result() reports the accept back to whatever opened
        // it.
        return calendar->result();
    };
}

} // namespace

class SalesAnalysisTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void analysisByGrouping_data();
    void analysisByGrouping();
    void emptyRangeShowsZeroTotals();
    void analysisRefusesMissingOrBadDates_data();
    void analysisRefusesMissingOrBadDates();
    void changingTheGroupingClosesTheGridKeepsTotals();
    void analysisExport_data();
    void analysisExport();
    void dateButtonsOfBothPages_data();
    void dateButtonsOfBothPages();

    void profitRefusedToOtherOperators();
    void profitPerGoods_data();
    void profitPerGoods();
    void profitRoundedInGridExactInTotals();
    void profitRefusesADateTextThatIsNoDate();
    void profitExportForTheSuperUser();
    void queriesRunUnderTheWaitCursor();
    void amountsStandBesideTheirNamesOnAWideScreen();

private:
    void start(const QString &number = kSuperUserNo, const QString &password = TestAppFolder::kAdminPassword);
    TTabSalesAnalysis *analysis() const { return Formmain->page<TTabSalesAnalysis>(); }
    TTabProfit *profit() const { return Formmain->page<TTabProfit>(); }

    // Holds the seeded lines; it is deleted after m_windows, which is created after it.
    TestAppFolder *m_folder = nullptr;
    MainWindowFixture *m_windows = nullptr;
};

void SalesAnalysisTest::init()
{
    m_folder = new TestAppFolder();
    int number = 0;
    for (const Line &l : kLines) {
        // The lines are numbered D1 to D6 by ++number. QString::arg(double) uses its shortest
        // form, so 4.2 becomes 4.2 and 100 becomes 100 in the statement.
        m_folder->exec(QStringLiteral("insert into x_djmxb(djh,drq,djlx,khmc,spmc,spzjh,xhgg,dw,dj,sl,je,jhdj,ywy) "
                                      "values ('D%1','%2','%3','%4','%5','%6','%7','盒',%8,%9,%10,%11,'%12')")
                           .arg(++number)
                           .arg(QString::fromUtf8(l.date), QString::fromUtf8(l.kind), QString::fromUtf8(l.customer),
                                QString::fromUtf8(l.goods), QString::fromUtf8(l.initials), QString::fromUtf8(l.spec))
                           .arg(l.price)
                           .arg(l.quantity)
                           .arg(l.amount)
                           .arg(l.purchase)
                           .arg(QString::fromUtf8(l.salesman)));
    }
    m_windows = new MainWindowFixture;
}

void SalesAnalysisTest::cleanup()
{
    delete m_windows;
    m_windows = nullptr;
    delete m_folder;
    m_folder = nullptr;
}

void SalesAnalysisTest::start(const QString &number, const QString &password)
{
    QVERIFY(m_windows->start(number, password));
    MessageSeam::Clear();
}

void SalesAnalysisTest::analysisByGrouping_data()
{
    QTest::addColumn<QString>("grouping");
    QTest::addColumn<QString>("grid");
    QTest::addColumn<QStringList>("rows");
    // Names in pinyin order in every grouping: 人 (ren) before 中 (zhong), which code points reverse.
    QTest::newRow("per customer") << "rb1" << "DBGrid8" << QStringList{"人民医院|15|60", "中心药店|10|19.6"};
    QTest::newRow("per goods") << "rb2" << "DBGrid9"
                               << QStringList{"阿莫西林胶囊|13|62.6", "板蓝根颗粒|5|10", "维生素C片|7|7"};
    // The line with no salesman forms an empty group, listed first.
    QTest::newRow("per salesman") << "rb5" << "DBGrid16" << QStringList{"|7|7", "李强|3|12.6", "王丽|15|60"};
}

void SalesAnalysisTest::analysisByGrouping()
{
    QFETCH(QString, grouping);
    QFETCH(QString, grid);
    start();
    Formmain->pg1->setCurrentWidget(analysis());
    // The grouping radio is found by its object name.
    analysis()->findChild<QRadioButton *>(grouping)->setChecked(true);
    analysis()->BitBtn32->click();
    QVERIFY(MessageSeam::Texts().isEmpty());
    // Only the grid of the checked grouping is visible.
    for (DbGrid *g : {analysis()->DBGrid8, analysis()->DBGrid9, analysis()->DBGrid16})
        QCOMPARE(g->isVisibleTo(analysis()), g->objectName() == grid);
    QTEST(shownRows(analysis()->findChild<DbGrid *>(grid), 3), "rows");
    // The start-up's range, with its last day; inbound lines and earlier sales never count.
    QCOMPARE(analysis()->sb4->panelText(0), QStringLiteral("总数量"));
    // 15 + 10 = 25 pieces, and 60 + 19.6 = 79.6 as the amount.
    QCOMPARE(analysis()->sb4->panelText(1), QStringLiteral("25"));
    QCOMPARE(analysis()->sb4->panelText(2), QStringLiteral("总金额"));
    QCOMPARE(analysis()->sb4->panelText(3), QStringLiteral("79.6"));
}

void SalesAnalysisTest::emptyRangeShowsZeroTotals()
{
    start();
    analysis()->Edit34->setText(QStringLiteral("2024-03-02"));
    // No outbound line falls in 03-02..03-09, since the 03-05 line is inbound. The month typed
    // without a leading zero is accepted.
    analysis()->Edit35->setText(QStringLiteral("2024-3-9"));
    analysis()->BitBtn32->click();
    QVERIFY(DemoDM->qfx->isActive());
    QCOMPARE(DemoDM->qfx->recordCount(), 0);
    QCOMPARE(analysis()->sb4->panelText(1), QStringLiteral("0"));
    QCOMPARE(analysis()->sb4->panelText(3), QStringLiteral("0"));
}

void SalesAnalysisTest::analysisRefusesMissingOrBadDates_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    QTest::newRow("first empty") << "" << "2024-03-15" << "日期不能为空！";
    QTest::newRow("last empty") << "2024-02-14" << "" << "日期不能为空！";
    QTest::newRow("no such day") << "2024-02-30" << "2024-03-15" << "日期格式不对！";
    QTest::newRow("words") << "2024-02-14" << "今天" << "日期格式不对！";
}

void SalesAnalysisTest::analysisRefusesMissingOrBadDates()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    start();
    // The first query sets the totals to 25, so the check below can show they survive.
    analysis()->BitBtn32->click();
    analysis()->rb2->setChecked(true); // closes the grid's query
    MessageSeam::Clear();
    analysis()->Edit34->setText(from);
    analysis()->Edit35->setText(to);
    analysis()->BitBtn32->click();
    // Exactly one message: the check stops at the first bad field.
    QCOMPARE(MessageSeam::Texts().size(), 1);
    QTEST(MessageSeam::Texts().first(), "message");
    // Nothing was queried: the grid stays closed, the totals are those of the last query.
    QVERIFY(!DemoDM->qfx->isActive());
    QCOMPARE(analysis()->sb4->panelText(1), QStringLiteral("25"));
}

void SalesAnalysisTest::changingTheGroupingClosesTheGridKeepsTotals()
{
    start();
    analysis()->BitBtn32->click();
    // Two rows, one for each customer.
    QCOMPARE(DemoDM->qfx->recordCount(), 2);
    analysis()->rb5->setChecked(true);
    QVERIFY(!DemoDM->qfx->isActive());
    QVERIFY(analysis()->DBGrid16->isVisibleTo(analysis()));
    QVERIFY(!analysis()->DBGrid8->isVisibleTo(analysis()));
    QCOMPARE(analysis()->sb4->panelText(1), QStringLiteral("25"));
    QCOMPARE(analysis()->sb4->panelText(3), QStringLiteral("79.6"));
}

void SalesAnalysisTest::analysisExport_data()
{
    QTest::addColumn<QString>("grouping");
    // The goods grouping opens the workbook itself with no message, while the other groupings open
    // the folder and report completion.
    QTest::addColumn<bool>("workbookOpened"); // else written and its folder opened
    QTest::addColumn<QString>("title");
    QTest::addColumn<QString>("firstGroup");
    QTest::newRow("per customer") << "rb1" << false << "购买单位" << "人民医院";
    QTest::newRow("per goods") << "rb2" << true << "药品名称" << "阿莫西林胶囊";
    // The empty salesman's group comes first.
    QTest::newRow("per salesman") << "rb5" << false << "业务员" << "";
}

void SalesAnalysisTest::analysisExport()
{
    QFETCH(QString, grouping);
    QFETCH(bool, workbookOpened);
    start();
    analysis()->findChild<QRadioButton *>(grouping)->setChecked(true);
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("分析"));
    FileDialogSeam::StartRecording();
    Desktop::StartRecording();
    // Nothing listed yet: nothing is exported.
    analysis()->BitBtn33->click();
    QVERIFY(FileDialogSeam::Requests().isEmpty());

    analysis()->BitBtn32->click();
    FileDialogSeam::ScriptAnswers({file});
    analysis()->BitBtn33->click();
    const QStringList opened = Desktop::Opened();
    Desktop::StopRecording();
    FileDialogSeam::StopRecording();
    // The name was given without an extension, and the workbook is written with .xls added.
    QCOMPARE(opened, QStringList{workbookOpened ? file + QStringLiteral(".xls") : dir.path()});
    QCOMPARE(MessageSeam::Texts(), workbookOpened ? QStringList{} : QStringList{QStringLiteral("数据导出完毕！")});
    const XlsCells cells = ReadXlsCells(file + QStringLiteral(".xls"));
    QVERIFY(cells.ok);
    QTEST(cells.at(0, 0).toString(), "title");
    QCOMPARE(cells.at(0, 2).toString(), QStringLiteral("总金额"));
    QTEST(cells.at(1, 0).toString(), "firstGroup");
}

void SalesAnalysisTest::dateButtonsOfBothPages_data()
{
    QTest::addColumn<int>("pageIndex"); // 0 analysis, 1 profit
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("edit");
    QTest::addColumn<QString>("focusAfter"); // empty: the focus is not moved on
    QTest::newRow("analysis from") << 0 << "BitBtn34" << "Edit34" << "Edit35";
    QTest::newRow("analysis to") << 0 << "BitBtn35" << "Edit35" << "";
    QTest::newRow("profit from") << 1 << "BitBtn49" << "Edit55" << "Edit56";
    QTest::newRow("profit to") << 1 << "BitBtn50" << "Edit56" << "";
}

void SalesAnalysisTest::dateButtonsOfBothPages()
{
    QFETCH(int, pageIndex);
    QFETCH(QString, button);
    QFETCH(QString, edit);
    QFETCH(QString, focusAfter);
    start();
    QWidget *page = pageIndex == 0 ? static_cast<QWidget *>(analysis()) : profit();
    Formmain->pg1->setCurrentWidget(page);
    Formmain->show();
    QApplication::setActiveWindow(Formmain);
    QVERIFY(QTest::qWaitForWindowActive(Formmain));
    auto *dateEdit = page->findChild<QLineEdit *>(edit);
    auto *picker = page->findChild<PickerButton *>(button);
    // The page's first field had focus, so focus is moved away first; otherwise setFocus below
    // would not be a change. The picker shows only while its date field has focus.
    Formmain->pg1->tabBar()->setFocus(); // the page's first field had it: away first
    QVERIFY(!picker->isVisible());
    dateEdit->setFocus();
    QVERIFY(picker->isVisible());
    MessageSeam::ExpectDialog(PickDay(QDate(2024, 1, 2)));
    picker->click();
    // The picked day is written with zero-padded month and day.
    QCOMPARE(dateEdit->text(), QStringLiteral("2024-01-02"));
    QVERIFY(!picker->isVisible());
    // Picking the first date moves the focus on to the second one; picking the second leaves it.
    if (!focusAfter.isEmpty())
        QVERIFY(page->findChild<QLineEdit *>(focusAfter)->hasFocus());
    Formmain->hide();
}

void SalesAnalysisTest::profitRefusedToOtherOperators()
{
    // Operator 002 is stored with a hashed password; start then logs in as it.
    m_folder->exec(QStringLiteral("insert into zgxxb(py,zgxm,mm,jqx) values ('002','王丽','%1','否')")
                       .arg(HashPassword(QStringLiteral("123"))));
    start(QStringLiteral("002"), QStringLiteral("123"));
    Formmain->pg1->setCurrentWidget(profit());
    QCOMPARE(profit()->Label84->text(), QStringLiteral("提示:只有001操作员能查利润！"));
    FileDialogSeam::StartRecording();
    profit()->BitBtn47->click();
    profit()->BitBtn48->click();
    // Neither button asks for a file name, and each shows kNotSuperUser once.
    QVERIFY(FileDialogSeam::Requests().isEmpty());
    FileDialogSeam::StopRecording();
    QCOMPARE(MessageSeam::Texts(), (QStringList{kNotSuperUser, kNotSuperUser}));
    QVERIFY(!DemoDM->qllcx->isActive());
    QVERIFY(profit()->sbb1->panelText(1).isEmpty());
    QVERIFY(profit()->sbb1->panelText(3).isEmpty());
}

void SalesAnalysisTest::profitPerGoods_data()
{
    QTest::addColumn<QString>("goods");
    QTest::addColumn<QString>("customer");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("salesman");
    QTest::addColumn<QStringList>("rows"); // name|spec|unit|quantity|amount|profit as the grid shows them
    QTest::addColumn<QString>("amount");
    QTest::addColumn<QString>("profitTotal");
    const QString monthAgo = QStringLiteral("2024-02-14"), today = QStringLiteral("2024-03-15");
    // The grid rounds: 62.6 shows as 63, profit 20 + 12.6 = 32.6 as 33, −2.5 as −3 and 3.5 as 4.
    // The totals stay exact: 79.6 and 32.6 − 2.5 + 3.5 = 33.6.
    QTest::newRow("everything sold in the range")
        << "" << "" << monthAgo << today << ""
        << QStringList{"阿莫西林胶囊|0.25g*24|盒|13|63|33", "板蓝根颗粒|10g*20|盒|5|10|-3", "维生素C片|0.1g*100|盒|7|7|4"}
        << "79.6" << "33.6";
    QTest::newRow("name from its start") << "阿莫" << "" << monthAgo << today << ""
                                         << QStringList{"阿莫西林胶囊|0.25g*24|盒|13|63|33"} << "62.6" << "32.6";
    // Goods match the initials as well as the name, both from their start: "wss" finds WSSCP.
    QTest::newRow("initials from their start") << "wss" << "" << monthAgo << today << ""
                                               << QStringList{"维生素C片|0.1g*100|盒|7|7|4"} << "7" << "3.5";
    // Text inside a name matches nothing, so the totals read 0.
    QTest::newRow("not inside the name") << "莫西" << "" << monthAgo << today << "" << QStringList{} << "0" << "0";
    QTest::newRow("whole customer name")
        << "" << "人民医院" << monthAgo << today << ""
        << QStringList{"阿莫西林胶囊|0.25g*24|盒|10|50|20", "板蓝根颗粒|10g*20|盒|5|10|-3"} << "60" << "17.5";
    // The customer must be the whole name; a part finds nothing.
    QTest::newRow("part of a customer name") << "" << "人民" << monthAgo << today << "" << QStringList{} << "0" << "0";
    QTest::newRow("salesman") << "" << "" << monthAgo << today << "李强"
                              << QStringList{"阿莫西林胶囊|0.25g*24|盒|3|13|13"} << "12.6" << "12.6";
    // Empty dates include the 02-01 line: 100 + 10 + 3 = 113 pieces, 500 + 50 + 12.6 = 562.6, and
    // profit 200 + 20 + 12.6 = 232.6. The inbound line still does not count.
    QTest::newRow("without dates") << "阿莫" << "" << "" << "" << ""
                                   << QStringList{"阿莫西林胶囊|0.25g*24|盒|113|563|233"} << "562.6" << "232.6";
    QTest::newRow("only the last day") << "" << "" << today << today << ""
                                       << QStringList{"维生素C片|0.1g*100|盒|7|7|4"} << "7" << "3.5";
}

void SalesAnalysisTest::profitPerGoods()
{
    QFETCH(QString, goods);
    QFETCH(QString, customer);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, salesman);
    start();
    Formmain->pg1->setCurrentWidget(profit());
    profit()->Edit54->setText(goods);
    profit()->Edit53->setText(customer);
    profit()->Edit55->setText(from);
    profit()->Edit56->setText(to);
    profit()->ComboBox9->setEditText(salesman);
    profit()->BitBtn47->click();
    QVERIFY(MessageSeam::Texts().isEmpty());
    QTEST(shownRows(profit()->DBGrid12, 6), "rows");
    QCOMPARE(profit()->sbb1->panelText(0), QStringLiteral("总销售金额"));
    QTEST(profit()->sbb1->panelText(1), "amount");
    QCOMPARE(profit()->sbb1->panelText(2), QStringLiteral("总利润"));
    QTEST(profit()->sbb1->panelText(3), "profitTotal");
}

void SalesAnalysisTest::profitRoundedInGridExactInTotals()
{
    start();
    profit()->Edit53->setText(QStringLiteral("中心药店"));
    profit()->Edit54->setText(QStringLiteral("AMX"));
    profit()->BitBtn47->click();
    QCOMPARE(shownRows(profit()->DBGrid12, 6), QStringList{QStringLiteral("阿莫西林胶囊|0.25g*24|盒|3|13|13")});
    // The query keeps 12.6 while the grid shows 13, and the totals are taken from the exact value.
    QCOMPARE(DemoDM->qllcx->asFloat(QStringLiteral("je2")), 12.6);
    QCOMPARE(profit()->sbb1->panelText(1), QStringLiteral("12.6"));
    QCOMPARE(profit()->sbb1->panelText(3), QStringLiteral("12.6"));
}

void SalesAnalysisTest::profitRefusesADateTextThatIsNoDate()
{
    start();
    Formmain->pg1->setCurrentWidget(profit());
    profit()->BitBtn47->click();
    // With no filters, three goods are listed.
    QCOMPARE(DemoDM->qllcx->recordCount(), 3);
    for (QLineEdit *edit : {profit()->Edit55, profit()->Edit56}) {
        MessageSeam::Clear();
        profit()->Edit54->setText(QStringLiteral("阿莫"));
        // Month 13 is no date, so the query is refused before it runs.
        edit->setText(QStringLiteral("2024-13-01"));
        profit()->BitBtn47->click();
        QCOMPARE(MessageSeam::Texts(),
                 QStringList{QStringLiteral("日期格式不正确，请按“年-月-日”输入，例如 2024-03-05！")});
        // The grid and its totals stay as the last query left them.
        QCOMPARE(DemoDM->qllcx->recordCount(), 3);
        QCOMPARE(profit()->sbb1->panelText(1), QStringLiteral("79.6"));
        QCOMPARE(profit()->sbb1->panelText(3), QStringLiteral("33.6"));
        // The valid date is put back, so the next pass tests only the other field.
        edit->setText(QStringLiteral("2024-03-15"));
    }
}

void SalesAnalysisTest::profitExportForTheSuperUser()
{
    start();
    Formmain->pg1->setCurrentWidget(profit());
    profit()->BitBtn47->click();
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("利润.xls"));
    FileDialogSeam::StartRecording();
    FileDialogSeam::ScriptAnswers({file});
    Desktop::StartRecording();
    profit()->BitBtn48->click();
    Desktop::StopRecording();
    FileDialogSeam::StopRecording();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("数据导出完毕！")});
    const XlsCells cells = ReadXlsCells(file);
    QVERIFY(cells.ok);
    QCOMPARE(cells.at(0, 5).toString(), QStringLiteral("销售利润"));
    QCOMPARE(cells.at(1, 0).toString(), QStringLiteral("阿莫西林胶囊"));
    // The workbook holds the exact 32.6, not the grid's rounded 33.
    QCOMPARE(cells.at(1, 5).toDouble(), 32.6);
}

QTEST_MAIN(SalesAnalysisTest)

// Every statement over the stored lines of a page switch, the analysis and the profit query runs
// with the wait cursor showing; it is gone afterwards. (The entry page's check of its own unsaved
// lines, before the switch, may ask a question and runs without it.)
void SalesAnalysisTest::queriesRunUnderTheWaitCursor()
{
    start();
    // Records every statement run from here on, and whether the wait cursor was showing for each.
    DbWatch watch;
    Formmain->pg1->setCurrentWidget(analysis());
    analysis()->BitBtn32->click();
    Formmain->pg1->setCurrentWidget(profit());
    profit()->BitBtn47->click();
    QVERIFY(watch.statements(QStringLiteral("select")) >= 2);
    // Every statement touching x_djmxb ran under the wait cursor.
    QCOMPARE(watch.withoutWaitCursor().filter(QRegularExpression(QStringLiteral("\\bx_djmxb\\b"))), QStringList());
    // No override cursor remains once the queries are done.
    QCOMPARE(QGuiApplication::overrideCursor(), nullptr);
    QVERIFY(MessageSeam::Texts().isEmpty());
}

// On a 1920×1080 screen the totals and the profit stand beside the names they belong to, in
// the left half of the grid, not at its far edge.
void SalesAnalysisTest::amountsStandBesideTheirNamesOnAWideScreen()
{
    start();
    // A 1050-pixel height fits the window on a 1080-pixel screen.
    Formmain->resize(1920, 1050);
    Formmain->show();
    QVERIFY(QTest::qWaitForWindowExposed(Formmain));
    Formmain->pg1->setCurrentWidget(analysis());
    analysis()->BitBtn32->click();
    Formmain->pg1->setCurrentWidget(profit());
    profit()->BitBtn47->click();
    QVERIFY(MessageSeam::Texts().isEmpty());
    // Lets the layout settle before the column positions are read.
    QCoreApplication::processEvents();
    for (DbGrid *grid : {analysis()->DBGrid8, profit()->DBGrid12}) {
        QVERIFY(grid->model()->rowCount() > 0);
        const int last = grid->model()->columnCount() - 1;
        // end is the right edge of the last column; it must lie in the left half of the viewport.
        const int end = grid->columnViewportPosition(last) + grid->columnWidth(last);
        QVERIFY2(end < grid->viewport()->width() / 2,
                 qPrintable(grid->objectName() + QStringLiteral(" ends at %1 of %2").arg(end).arg(grid->viewport()->width())));
    }
}

#include "test_salesanalysis.moc"
