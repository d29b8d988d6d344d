/*
 * Drives the reconciliation page through its widgets against a fresh app folder whose database is
 * seeded with outbound and inbound document lines and heads, then checks what the page shows and
 * leaves behind. It checks the query's listed rows, the status bar totals, the statement buffers
 * tb_mxb and tb_khb, and the recorded report, file dialog, progress and message events. Each test
 * starts from init, which builds the folder, templates, staff, settings, a super-user main window
 * and the documents; cleanup stops every recording and deletes the window before the folder. Most
 * tests fill the filter with setFilter, click the query button, then the print or export button,
 * and read the results back through listed, statementLines and statementHeads. The query has to
 * come first, because printing and exporting work from what the last query listed.
 */
#include "finance/tabreconciliation.h"
#include "platform/widgets/dbgrid.h"
#include "platform/system/desktop.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/widgets/panelstatusbar.h"
#include "platform/widgets/pickerbutton.h"
#include "platform/report/reportseam.h"
#include "platform/widgets/workprogress.h"
#include "shell/brdateform.h"
#include "shell/datamod.h"
#include "app/formmain.h"
#include "shell/global.h"
#include "shell/passwords.h"
#include "support/appfolder.h"
#include "support/mainwindow.h"
#include "support/reporttemplates.h"
#include "support/xlscells.h"

#include <QCalendarWidget>
#include <QComboBox>
#include <QFileInfo>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

// The document reconciliation page: the line query by party, number, dates, salesman and kind
// with its totals, the kind switch, the restricted operator's outbound-only page, and the
// statement print's buffers (one head per party, the listed lines).
class ReconciliationTest : public QObject {
    Q_OBJECT
private slots:
    // Runs before every test function, so each one sees the same seeded database, an empty message
    // log and report recording already on.
    void init();
    void cleanup();

    // Checks the grid layout, status bar labels, button captions and the filter the page starts
    // with.
    void gridShowsItsColumns();
    void queryListsLinesWithTotals_data();
    void queryListsLinesWithTotals();
    void salesmanFromThePickList();
    void kindSwitchEmptiesTheListAndRetitles();
    void badDateRefused_data();
    void badDateRefused();
    void restrictedOperatorWorksOnOutboundOnly();
    void statementBuffersPerParty_data();
    void statementBuffersPerParty();
    void statementRowsCarryEveryField();
    void statementPriceDecimals_data();
    void statementPriceDecimals();
    void statementWithoutListedLinesDoesNothing();
    void statementPrintsWhatTheQueryListed();
    void headTotalsThePartyWhateverTheCaseOfItsLetters();
    void statementThatFailsLeavesTheOldBuffers();
    void statementWithoutTemplateWritesNothing();
    void templateDesign_data();
    void templateDesign();
    void exportWritesTheList();
    void rangeDateButtons_data();
    void rangeDateButtons();

private:
    void addDocuments();
    void setFilter(const QString &party, const QString &number, const QString &from, const QString &to,
                   const QString &salesman, bool inbound);
    static QStringList listed();
    QStringList statementLines() const;
    QStringList statementHeads() const;

    // Owned by the test and rebuilt in init; it holds the database and the template files that
    // every query and print here reads.
    TestAppFolder *m_folder = nullptr;
    // Also rebuilt per test; restrictedOperatorWorksOnOutboundOnly replaces it to log in as a
    // different operator.
    MainWindowFixture *m_windows = nullptr;
    // Not owned: the main form supplies this page, so it must be fetched again whenever m_windows
    // is rebuilt.
    TTabReconciliation *m_page = nullptr;
};

void ReconciliationTest::init()
{
    m_folder = new TestAppFolder();
    // The templates must exist before any print or design test runs, because a missing template
    // makes both refuse.
    InstallReportTemplates(*m_folder);
    ReportSeam::StartRecording();
    // Two staff rows give the salesman combo box its entries, which salesmanFromThePickList
    // selects from; both names also appear as ywy in the seeded lines.
    m_folder->exec(QStringLiteral("insert into zgxxb(py,zgxm) values ('002','李明'),('003','王强')"));
    m_windows = new MainWindowFixture;
    QVERIFY(m_windows->startAsSuperUser());
    m_page = Formmain->page<TTabReconciliation>();
    // The company name, phone and address are set after the start, so the statement heads copy
    // these values whatever the start left there.
    GlobalSettings->str_gsmc = QStringLiteral("康宁大药房");
    GlobalSettings->str_gsdh = QStringLiteral("0571-1234");
    GlobalSettings->str_gsdz = QStringLiteral("解放路8号");
    // Price decimals for the statement: with "2", a price of 3.333 is written as 3.33;
    // statementPriceDecimals overrides this per row.
    GlobalSettings->s_xsw = QStringLiteral("2");
    addDocuments();
    // Cleared last, so that messages raised while the window starts up are not counted by the
    // tests' empty-message checks.
    MessageSeam::Clear();
}

void ReconciliationTest::cleanup()
{
    ReportSeam::StopRecording();
    FileDialogSeam::StopRecording();
    Desktop::StopRecording();
    // The window goes before the folder, so the page is torn down while the database it was
    // started on still exists.
    delete m_windows;
    m_windows = nullptr;
    delete m_folder;
    m_folder = nullptr;
}

// Lines stored out of number order, so the list shows its own order. 张三药店 has two documents
// in the month (the later one a return) and an old one; 张家诊所's manual number looks like a
// document number.
void ReconciliationTest::addDocuments()
{
    // Three kinds of rows matter: the outbound lines within the default window, one older outbound
    // document that only undated or wider queries reach, and two inbound documents (djlx 入库单) that
    // only the inbound side lists.
    m_folder->exec(QStringLiteral(
        "insert into x_djmxb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,xhgg,dw,dj,sl,je,ywy,sccj,jx,ph,scrq,djlx,sgdh,zdjh) values"
        " ('XS240310000003','张三药店','zsyd','111','东街1号','2024-03-10','钱七','感冒灵','10g*9','盒',5,-2,-10,'李明','三九','颗粒','G1','2023-05-01','出库单','A003','XS240310000003_1'),"
        " ('XS240301000001','张三药店','zsyd','111','东街1号','2024-03-01','王丽','阿莫西林','0.25g*24','盒',12.5,2,25,'李明','华北制药','胶囊','P1','2023-01-01','出库单','S001','XS240301000001_1'),"
        " ('XS240305000002','张家诊所','zjzs','222','西街2号','2024-03-05','赵敏','布洛芬','0.3g*20','盒',8,1,8,'王强','中美史克','片剂','B1','2023-02-01','出库单','XS24031B','XS240305000002_1'),"
        " ('XS240301000001','张三药店','zsyd','111','东街1号','2024-03-01','王丽','维生素C','100片','瓶',3.333,3,10,'李明','养生堂','片剂','V1','2023-03-01','出库单','S001','XS240301000001_1'),"
        " ('XS240312000004','李四诊所','lszs','333','南街3号','2024-03-12','王丽','板蓝根','10g*20','袋',10,4,40,'王强','白云山','颗粒','L1','2023-04-01','出库单','S004','XS240312000004_1'),"
        " ('XS240101000009','张三药店','zsyd','111','东街1号','2024-01-01','王丽','甘草片','100片','瓶',10,10,100,'李明','','片剂','C1','2022-12-01','出库单','S009',''),"
        " ('RK240302000001','张氏医药','zsyy','444','北街4号','2024-03-02','王丽','阿莫西林','0.25g*24','盒',10,10,100,'李明','华北制药','胶囊','P1','2023-01-01','入库单','R001',''),"
        " ('RK240311000002','王五医药','wwyy','555','中街5号','2024-03-11','王丽','维生素C','100片','瓶',2,5,10,'王强','养生堂','片剂','V1','2023-03-01','入库单','R002','')"));
    // One head per document, in the same documents as the lines; the statement heads are built
    // from these rows, while the lines come from x_djmxb.
    m_folder->exec(QStringLiteral(
        "insert into x_djhzb(djh,khmc,khzjh,khdh,khdz,drq,jsr,zsl,zje,ywy,djlx,sgdh,yfkje,wfkje) values"
        " ('XS240310000003','张三药店','zsyd','111','东街1号','2024-03-10','钱七',-2,-10,'李明','出库单','A003',0,-10),"
        " ('XS240301000001','张三药店','zsyd','111','东街1号','2024-03-01','王丽',5,35,'李明','出库单','S001',0,35),"
        " ('XS240305000002','张家诊所','zjzs','222','西街2号','2024-03-05','赵敏',1,8,'王强','出库单','XS24031B',0,8),"
        " ('XS240312000004','李四诊所','lszs','333','南街3号','2024-03-12','王丽',4,40,'王强','出库单','S004',0,40),"
        " ('XS240101000009','张三药店','zsyd','111','东街1号','2024-01-01','王丽',10,100,'李明','出库单','S009',50,50),"
        " ('RK240302000001','张氏医药','zsyy','444','北街4号','2024-03-02','王丽',10,100,'李明','入库单','R001',0,100),"
        " ('RK240311000002','王五医药','wwyy','555','中街5号','2024-03-11','王丽',5,10,'王强','入库单','R002',10,0)"));
}

void ReconciliationTest::setFilter(const QString &party, const QString &number, const QString &from,
                                   const QString &to, const QString &salesman, bool inbound)
{
    // The party field is matched against the start of the name or of the pinyin initials, as the
    // query rows show.
    m_page->ekhmc->setText(party);
    m_page->edjh->setText(number);
    m_page->erq1->setText(from);
    m_page->erq2->setText(to);
    // Sets the editable combo's text directly, so a partial name can be tried; an exact match is
    // needed to find anything.
    m_page->cbywy->setEditText(salesman);
    (inbound ? m_page->rbdz2 : m_page->rbdz1)->setChecked(true);
}

// The listed lines as "number goods", in the grid's order.
QStringList ReconciliationTest::listed()
{
    // Reads the data module's query behind the grid rather than the grid itself, so the test sees
    // the rows in the query's own order.
    Query *q = DemoDM->qdzcx;
    if (!q->isActive())
        return {QStringLiteral("<closed>")};
    QStringList rows;
    // Looks up the field index per row by name, so a change in column order does not affect the
    // result.
    for (int r = 0; r < q->recordCount(); ++r)
        rows << Query::displayText(q->cell(r, q->fieldIndex(QStringLiteral("djh")))) + QLatin1Char(' ')
                    + Query::displayText(q->cell(r, q->fieldIndex(QStringLiteral("spmc"))));
    return rows;
}

// The statement lines: number on the paper, party, price, quantity, amount, capitals.
QStringList ReconciliationTest::statementLines() const
{
    // Ordering by iid keeps the comparison in the buffer's own row order, which the expected lists
    // follow.
    return m_folder->column(QStringLiteral("select djh||'|'||khmc||'|'||dj||'|'||sl||'|'||je||'|'||jedx from tb_mxb order by iid"));
}

// The statement heads: party, number, date, handler, manual number, capitals, total, quantity.
QStringList ReconciliationTest::statementHeads() const
{
    // Heads are read the same way; the capitals (jedx) and totals come from the whole party, not
    // from one document.
    return m_folder->column(QStringLiteral(
        "select khmc||'|'||djh||'|'||drq||'|'||jsr||'|'||sgdh||'|'||jedx||'|'||zje||'|'||zsl from tb_khb order by iid"));
}

void ReconciliationTest::gridShowsItsColumns()
{
    QStringList titles;
    // Pairs each field with its title, so a column that is renamed or moved fails here together
    // with its field name.
    for (const GridColumn &c : m_page->DBGridkel->columns())
        titles << c.field + QLatin1Char(' ') + c.title;
    QCOMPARE(titles, (QStringList{"drq 日期", "djh 单据号", "khmc 客户名称", "khdh 电话", "khdz 地址", "spmc 商品名称",
                                  "xhgg 规格", "dw 单位", "scrq 生产日期", "yxrq 有效日期", "sccj 生产厂家", "jx 剂型",
                                  "ylk 储运方式", "djlx 单据类型", "ywy 业务员", "sl 数量", "dj 单价", "je 金额",
                                  "jsr 开票员", "ph 批号", "zl 批准文号", "sgdh 手工单号"}));
    QCOMPARE(m_page->DBGridkel->kind(), DbGrid::Kind::Sortable);
    // Panels 0 and 2 hold fixed labels, while panels 1 and 3 hold the quantity and amount values
    // the query writes.
    QCOMPARE(m_page->sbdz->panelText(0), QStringLiteral("总数量"));
    QCOMPARE(m_page->sbdz->panelText(2), QStringLiteral("总金额"));
    QCOMPARE(m_page->sbdz->panelWidth(1), 200);
    QCOMPARE(m_page->BitBtn84->text(), QStringLiteral("查询"));
    QCOMPARE(m_page->BitBtn85->text(), QStringLiteral("批量打印对账单"));
    QCOMPARE(m_page->BitBtn86->text(), QStringLiteral("导出到Excel"));
    QCOMPARE(m_page->BitBtn89->text(), QStringLiteral("对账单报表设计"));
    QVERIFY(m_page->BitBtn90->isHidden());
    // Start-up: the last 30 days, outbound, nothing listed.
    QCOMPARE(m_page->erq1->text(), QStringLiteral("2024-02-14"));
    QCOMPARE(m_page->erq2->text(), QStringLiteral("2024-03-15"));
    QVERIFY(m_page->rbdz1->isChecked());
    // No query runs at start-up, so listed() would give the closed marker until the query button
    // is clicked.
    QVERIFY(!DemoDM->qdzcx->isActive());
}

void ReconciliationTest::queryListsLinesWithTotals_data()
{
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("salesman");
    QTest::addColumn<bool>("inbound");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");

    const QString from = QStringLiteral("2024-02-14");
    const QString to = QStringLiteral("2024-03-15");
    // Five lines sorted by document number; the two lines of the shared number keep their entry
    // order. Quantity 2 + 3 + 1 - 2 + 4 = 8 and amount 25 + 10 + 8 - 10 + 40 = 73.
    QTest::newRow("outbound of the month, by number and entry")
        << "" << "" << from << to << "" << false
        << QStringList{"XS240301000001 阿莫西林", "XS240301000001 维生素C", "XS240305000002 布洛芬",
                       "XS240310000003 感冒灵", "XS240312000004 板蓝根"}
        << "8" << "73";
    // "zs" starts the first party's initials zsyd but not zjzs, so only that party's three lines
    // come: 25 + 10 - 10 = 25, quantity 2 + 3 - 2 = 3.
    QTest::newRow("party by pinyin initials")
        << "zs" << "" << from << to << "" << false
        << QStringList{"XS240301000001 阿莫西林", "XS240301000001 维生素C", "XS240310000003 感冒灵"} << "3" << "25";
    // Both outbound parties whose name begins with 张 match: 25 + 10 - 10 + 8 = 33, quantity 4.
    QTest::newRow("party by the start of the name")
        << "张" << "" << from << to << "" << false
        << QStringList{"XS240301000001 阿莫西林", "XS240301000001 维生素C", "XS240305000002 布洛芬",
                       "XS240310000003 感冒灵"}
        << "4" << "33";
    // The name is matched from its start only, so a character from the middle finds nothing and
    // the totals show 0.
    QTest::newRow("party in the middle of the name finds nothing")
        << "三" << "" << from << to << "" << false << QStringList{} << "0" << "0";
    // Only the document number counts here, never the manual number XS24031B.
    QTest::newRow("number from its start")
        << "" << "XS24031" << from << to << "" << false
        << QStringList{"XS240310000003 感冒灵", "XS240312000004 板蓝根"} << "2" << "30";
    // 8 + 40 = 48 and quantity 1 + 4 = 5 from the two lines of that salesman.
    QTest::newRow("salesman exactly") << "" << "" << from << to << "王强" << false
                                      << QStringList{"XS240305000002 布洛芬", "XS240312000004 板蓝根"} << "5" << "48";
    // The salesman is compared as a whole, unlike the party and number, which match a prefix.
    QTest::newRow("part of a salesman's name finds nothing")
        << "" << "" << from << to << "王" << false << QStringList{} << "0" << "0";
    // Empty date fields drop the date limit and add the older document: 73 + 100 = 173, quantity 8
    // + 10 = 18.
    QTest::newRow("no dates: every outbound line")
        << "" << "" << "" << "" << "" << false
        << QStringList{"XS240101000009 甘草片", "XS240301000001 阿莫西林", "XS240301000001 维生素C",
                       "XS240305000002 布洛芬", "XS240310000003 感冒灵", "XS240312000004 板蓝根"}
        << "18" << "173";
    // Unpadded month and day are accepted, and lines on both end days are listed: 8 - 10 = -2,
    // quantity 1 - 2 = -1.
    QTest::newRow("dates typed short, both ends included")
        << "" << "" << "2024-3-5" << "2024-3-10" << "" << false
        << QStringList{"XS240305000002 布洛芬", "XS240310000003 感冒灵"} << "-1" << "-2";
    // The inbound side lists only the inbound documents: 100 + 10 = 110, quantity 10 + 5 = 15.
    QTest::newRow("inbound") << "" << "" << from << to << "" << true
                             << QStringList{"RK240302000001 阿莫西林", "RK240311000002 维生素C"} << "15" << "110";
    // Party and salesman combine, so the other supplier, whose salesman differs, drops out,
    // leaving the single 100 line.
    QTest::newRow("inbound party and salesman")
        << "zs" << "" << from << to << "李明" << true << QStringList{"RK240302000001 阿莫西林"} << "10" << "100";
}

void ReconciliationTest::queryListsLinesWithTotals()
{
    QFETCH(QString, party);
    QFETCH(QString, number);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, salesman);
    QFETCH(bool, inbound);
    QFETCH(QStringList, lines);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    setFilter(party, number, from, to, salesman, inbound);
    // Every row starts from the filter set just above, so the only clicks are this query.
    m_page->BitBtn84->click();

    QCOMPARE(listed(), lines);
    // The grid's model must show as many rows as the query holds, so the grid is bound to the
    // query that listed() reads.
    QCOMPARE(m_page->DBGridkel->model()->rowCount(), lines.size());
    // The totals are shown without trailing decimals, e.g. "73" rather than "73.00".
    QCOMPARE(m_page->sbdz->panelText(1), quantity);
    QCOMPARE(m_page->sbdz->panelText(3), amount);
    QVERIFY(MessageSeam::Messages().isEmpty());
}

void ReconciliationTest::salesmanFromThePickList()
{
    // The start-up filled the list with the staff.
    QVERIFY(m_page->cbywy->findText(QStringLiteral("王强")) >= 0);
    // Picking from the list must filter like typing the same name exactly.
    m_page->cbywy->setCurrentIndex(m_page->cbywy->findText(QStringLiteral("王强")));
    m_page->BitBtn84->click();
    QCOMPARE(listed(), (QStringList{"XS240305000002 布洛芬", "XS240312000004 板蓝根"}));
}

void ReconciliationTest::kindSwitchEmptiesTheListAndRetitles()
{
    // The default filter is the outbound window, which lists five lines.
    m_page->BitBtn84->click();
    QCOMPARE(listed().size(), 5);
    // Switching to inbound closes the query instead of leaving outbound rows under an inbound
    // title.
    m_page->rbdz2->click();
    QCOMPARE(listed(), QStringList{QStringLiteral("<closed>")});
    QCOMPARE(m_page->DBGridkel->model()->rowCount(), 0);
    // Column 2 is retitled to supplier for the inbound side and back to customer for outbound.
    QCOMPARE(m_page->DBGridkel->columns().at(2).title, QStringLiteral("供应商"));
    // The totals wait for the next query.
    QCOMPARE(m_page->sbdz->panelText(3), QStringLiteral("73"));
    m_page->BitBtn84->click();
    QCOMPARE(listed(), (QStringList{"RK240302000001 阿莫西林", "RK240311000002 维生素C"}));
    // Switching back closes the inbound list in the same way.
    m_page->rbdz1->click();
    QCOMPARE(listed(), QStringList{QStringLiteral("<closed>")});
    QCOMPARE(m_page->DBGridkel->columns().at(2).title, QStringLiteral("客户名称"));
}

void ReconciliationTest::badDateRefused_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("message");
    // The message names which end of the range is wrong and quotes the text as typed.
    QTest::newRow("start") << "2024-13-01" << "2024-03-15" << "日期从“2024-13-01”不是有效的日期！";
    QTest::newRow("end") << "2024-02-14" << "昨天" << "到“昨天”不是有效的日期！";
}

void ReconciliationTest::badDateRefused()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, message);
    // A valid query runs first, so there is a list that the refused query must close.
    m_page->BitBtn84->click();
    QCOMPARE(listed().size(), 5);
    m_page->erq1->setText(from);
    m_page->erq2->setText(to);
    m_page->BitBtn84->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{message});
    // No list that the filter above it does not describe; the totals stay as they were.
    QCOMPARE(listed(), QStringList{QStringLiteral("<closed>")});
    QCOMPARE(m_page->sbdz->panelText(3), QStringLiteral("73"));
}

void ReconciliationTest::restrictedOperatorWorksOnOutboundOnly()
{
    // The window is rebuilt, so the restricted operator logs in fresh; the operator row needs the
    // hashed password that start checks.
    delete m_windows;
    // jqx '是' marks the operator that the page limits to the outbound side.
    m_folder->exec(QStringLiteral("insert into zgxxb(py,zgxm,mm,jqx) values ('004','赵敏','%1','是')")
                       .arg(HashPassword(QStringLiteral("123"))));
    m_windows = new MainWindowFixture;
    m_page = Formmain->page<TTabReconciliation>();
    // A previous run left the inbound side chosen.
    m_page->rbdz2->setChecked(true);
    // Logs in with the staff code and the plain password that was hashed into the row.
    QVERIFY(m_windows->start(QStringLiteral("004"), QStringLiteral("123")));

    // Start-up forces the outbound side back on, although inbound was chosen before login, and
    // hides the inbound choice.
    QVERIFY(m_page->rbdz1->isChecked());
    QVERIFY(m_page->rbdz2->isHidden());
    QCOMPARE(m_page->DBGridkel->columns().at(2).title, QStringLiteral("客户名称"));
    // The page itself stays reachable for this operator among the main form's tabs.
    QVERIFY(Formmain->pg1->visibleCaptions().contains(QStringLiteral("单据对帐管理")));

    // 张 would also find the supplier 张氏医药; only customers' lines and heads come.
    m_page->ekhmc->setText(QStringLiteral("张"));
    m_page->BitBtn84->click();
    QCOMPARE(listed(), (QStringList{"XS240301000001 阿莫西林", "XS240301000001 维生素C", "XS240305000002 布洛芬",
                                    "XS240310000003 感冒灵"}));
    QCOMPARE(m_page->sbdz->panelText(3), QStringLiteral("33"));
    // The print keeps the same limit: two customer heads and four lines (25, 10, 8, -10), with no
    // supplier rows.
    m_page->BitBtn85->click();
    QCOMPARE(m_folder->column(QStringLiteral("select khmc from tb_khb order by iid")),
             (QStringList{"张三药店", "张家诊所"}));
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from tb_mxb")), QStringLiteral("4"));
}

void ReconciliationTest::statementBuffersPerParty_data()
{
    QTest::addColumn<QString>("party");
    QTest::addColumn<QString>("number");
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("salesman");
    QTest::addColumn<bool>("inbound");
    QTest::addColumn<QStringList>("lines");
    QTest::addColumn<QStringList>("heads");

    const QString from = QStringLiteral("2024-02-14");
    const QString to = QStringLiteral("2024-03-15");
    // Each line shows its manual number; a party with two documents gets one head, from the
    // lower number, with the totals of all its lines.
    QTest::newRow("outbound of the month")
        << "" << "" << from << to << "" << false
        << QStringList{"S001|张三药店|12.50|2|25.00|贰拾伍元整", "S001|张三药店|3.33|3|10.00|壹拾元整",
                       "XS24031B|张家诊所|8.00|1|8.00|捌元整", "A003|张三药店|5.00|-2|-10.00|负壹拾元整",
                       "S004|李四诊所|10.00|4|40.00|肆拾元整"}
        << QStringList{"张三药店|XS240301000001|2024-03-01|王丽|S001|贰拾伍元整|25.00|3",
                       "张家诊所|XS240305000002|2024-03-05|赵敏|XS24031B|捌元整|8.00|1",
                       "李四诊所|XS240312000004|2024-03-12|王丽|S004|肆拾元整|40.00|4"};
    QTest::newRow("each party of the name filter its own statement")
        << "张" << "" << from << to << "" << false
        << QStringList{"S001|张三药店|12.50|2|25.00|贰拾伍元整", "S001|张三药店|3.33|3|10.00|壹拾元整",
                       "XS24031B|张家诊所|8.00|1|8.00|捌元整", "A003|张三药店|5.00|-2|-10.00|负壹拾元整"}
        << QStringList{"张三药店|XS240301000001|2024-03-01|王丽|S001|贰拾伍元整|25.00|3",
                       "张家诊所|XS240305000002|2024-03-05|赵敏|XS24031B|捌元整|8.00|1"};
    // The number filter matches the document number for the heads and totals as for the lines:
    // 张家诊所, whose manual number XS24031B begins alike, gets no head. 张三药店's head comes
    // from its listed return, whose total is negative.
    QTest::newRow("number filter: heads of the listed documents only")
        << "" << "XS24031" << from << to << "" << false
        << QStringList{"A003|张三药店|5.00|-2|-10.00|负壹拾元整", "S004|李四诊所|10.00|4|40.00|肆拾元整"}
        << QStringList{"张三药店|XS240310000003|2024-03-10|钱七|A003|负壹拾元整|-10.00|-2",
                       "李四诊所|XS240312000004|2024-03-12|王丽|S004|肆拾元整|40.00|4"};
    // Only the two lines of that salesman, one head each.
    QTest::newRow("salesman") << "" << "" << from << to << "王强" << false
                              << QStringList{"XS24031B|张家诊所|8.00|1|8.00|捌元整", "S004|李四诊所|10.00|4|40.00|肆拾元整"}
                              << QStringList{"张家诊所|XS240305000002|2024-03-05|赵敏|XS24031B|捌元整|8.00|1",
                                             "李四诊所|XS240312000004|2024-03-12|王丽|S004|肆拾元整|40.00|4"};
    // Inbound prints suppliers' heads and lines from the inbound documents.
    QTest::newRow("inbound: suppliers")
        << "" << "" << from << to << "" << true
        << QStringList{"R001|张氏医药|10.00|10|100.00|壹佰元整", "R002|王五医药|2.00|5|10.00|壹拾元整"}
        << QStringList{"张氏医药|RK240302000001|2024-03-02|王丽|R001|壹佰元整|100.00|10",
                       "王五医药|RK240311000002|2024-03-11|王丽|R002|壹拾元整|10.00|5"};
}

void ReconciliationTest::statementBuffersPerParty()
{
    QFETCH(QString, party);
    QFETCH(QString, number);
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, salesman);
    QFETCH(bool, inbound);
    QFETCH(QStringList, lines);
    QFETCH(QStringList, heads);
    // What an earlier print left goes.
    m_folder->exec(QStringLiteral("insert into tb_khb(khmc) values ('旧单位')"));
    m_folder->exec(QStringLiteral("insert into tb_mxb(khmc) values ('旧单位')"));
    setFilter(party, number, from, to, salesman, inbound);
    m_page->BitBtn84->click();
    // Recording starts just before the print, so only the print's progress windows are captured.
    WorkProgressSeam::StartRecording();
    m_page->BitBtn85->click();
    // The lines are written under a progress window that reaches its end.
    const QList<WorkProgressSeam::Shown> shown = WorkProgressSeam::Recorded();
    WorkProgressSeam::StopRecording();
    // The progress window must have been shown with this text at position 100, i.e. brought to its
    // end.
    QVERIFY(shown.contains(WorkProgressSeam::Shown{QStringLiteral("正在准备对账单，请稍候……"), 100}));

    QCOMPARE(statementLines(), lines);
    QCOMPARE(statementHeads(), heads);
    QVERIFY(MessageSeam::Messages().isEmpty());
    // The heads were listed on the document summary's query.
    QVERIFY(DemoDM->qdjhz->isActive());

    // One statement page per head, in the kind's template, each with its party's lines.
    QCOMPARE(ReportSeam::Records().size(), 1);
    const ReportSeam::Record &preview = ReportSeam::Records().first();
    QCOMPARE(preview.action, ReportSeam::Action::Preview);
    // The template follows the kind: sdgdzr for inbound and sdgdz for outbound.
    QCOMPARE(preview.templateFile,
             m_folder->file(inbound ? QStringLiteral("report/sdgdzr.rmf") : QStringLiteral("report/sdgdz.rmf")));
    // Page i belongs to head i, so the pages follow the heads' iid order.
    QCOMPARE(preview.pages.size(), heads.size());
    for (int i = 0; i < heads.size(); ++i) {
        const QString party = heads[i].section(QLatin1Char('|'), 0, 0);
        QVERIFY2(preview.pages[i].contains(party), qPrintable(party));
        // Each page must carry the amount of every line belonging to its party; lines of other
        // parties are not checked against it.
        for (const QString &line : lines) {
            const QString goodsParty = line.section(QLatin1Char('|'), 1, 1);
            const QString amount = line.section(QLatin1Char('|'), 4, 4);
            if (goodsParty == party)
                QVERIFY2(preview.pages[i].contains(amount), qPrintable(party + amount));
        }
    }
}

void ReconciliationTest::statementRowsCarryEveryField()
{
    // "李四" matches one party with a single line, so each buffer holds one row to compare field by
    // field.
    m_page->ekhmc->setText(QStringLiteral("李四"));
    m_page->BitBtn84->click();
    m_page->BitBtn85->click();
    // Price and amount carry two decimals under the seeded setting, and the capitals spell the
    // amount, 40.
    QCOMPARE(m_folder->column(QStringLiteral(
                 "select djh||'|'||khmc||'|'||khzjh||'|'||khdh||'|'||khdz||'|'||drq||'|'||jsr||'|'||spmc||'|'||xhgg||'|'||"
                 "dw||'|'||dj||'|'||sl||'|'||je||'|'||jedx||'|'||zdjh||'|'||scrq||'|'||sccj||'|'||jx||'|'||ph from tb_mxb")),
             QStringList{QStringLiteral("S004|李四诊所||333|南街3号|2024-03-12|王丽|板蓝根|10g*20|袋|10.00|4|40.00|肆拾元整|"
                                        "XS240312000004_1|2023-04-01|白云山|颗粒|L1")});
    // Each head copies the company name, phone and address from the settings set in init, along
    // with the party's totals.
    QCOMPARE(m_folder->column(QStringLiteral(
                 "select khmc||'|'||khdh||'|'||khdz||'|'||gsmc||'|'||jsr||'|'||drq||'|'||djh||'|'||gsdh||'|'||gsdz||'|'||"
                 "jedx||'|'||zdjh||'|'||zje||'|'||zsl||'|'||sgdh from tb_khb")),
             QStringList{QStringLiteral("李四诊所|333|南街3号|康宁大药房|王丽|2024-03-12|XS240312000004|0571-1234|"
                                        "解放路8号|肆拾元整||40.00|4|S004")});
}

void ReconciliationTest::statementPriceDecimals_data()
{
    QTest::addColumn<QString>("setting");
    // An empty list marks a setting the print refuses.
    QTest::addColumn<QStringList>("prices"); // empty: refused
    QTest::addColumn<QString>("settingAfter");
    QTest::newRow("two") << "2" << QStringList{"12.50", "3.33"} << "2";
    QTest::newRow("three") << "3" << QStringList{"12.500", "3.333"} << "3";
    QTest::newRow("empty becomes two") << "" << QStringList{"12.50", "3.33"} << "2";
    // A setting that is not a number is refused with a message and left as it was; an empty one is
    // written back as "2".
    QTest::newRow("not a number") << "两位" << QStringList{} << "两位";
}

void ReconciliationTest::statementPriceDecimals()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, prices);
    QFETCH(QString, settingAfter);
    GlobalSettings->s_xsw = setting;
    // A stale price proves that a refused print leaves the buffer unchanged.
    m_folder->exec(QStringLiteral("insert into tb_mxb(dj) values ('旧')"));
    // This prefix selects the one document with two lines, priced 12.5 and 3.333, which show as
    // 12.50/3.33 or 12.500/3.333.
    m_page->edjh->setText(QStringLiteral("XS240301"));
    m_page->BitBtn84->click();
    m_page->BitBtn85->click();

    QCOMPARE(GlobalSettings->s_xsw, settingAfter);
    if (prices.isEmpty()) {
        QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("单价小数位数“两位”不是数字，请重新设置！")});
        QCOMPARE(m_folder->column(QStringLiteral("select dj from tb_mxb")), QStringList{QStringLiteral("旧")});
        return;
    }
    QCOMPARE(m_folder->column(QStringLiteral("select dj from tb_mxb order by iid")), prices);
    // Amounts always carry two decimals.
    QCOMPARE(m_folder->column(QStringLiteral("select je from tb_mxb order by iid")), (QStringList{"25.00", "10.00"}));
}

void ReconciliationTest::statementWithoutListedLinesDoesNothing()
{
    // A stale head must survive both clicks below, because neither print has lines to write.
    m_folder->exec(QStringLiteral("insert into tb_khb(khmc) values ('旧单位')"));
    // Never queried.
    m_page->BitBtn85->click();
    // Queried, nothing found.
    m_page->ekhmc->setText(QStringLiteral("无此单位"));
    m_page->BitBtn84->click();
    QCOMPARE(DemoDM->qdzcx->recordCount(), 0);
    m_page->BitBtn85->click();
    QVERIFY(MessageSeam::Messages().isEmpty());
    QCOMPARE(m_folder->column(QStringLiteral("select khmc from tb_khb")), QStringList{QStringLiteral("旧单位")});
    // The head query is never opened when there is nothing to print.
    QVERIFY(!DemoDM->qdjhz->isActive());
}

// The statement prints the listed lines under the heads and totals of the same query, whatever
// the filter edits hold since: 张三药店's four lines from January on sum to 100 + 25 + 10 - 10 =
// 125.00 (quantity 10 + 2 + 3 - 2 = 13) under the head of its January document, also after
// 日期从 was moved to March (which alone would give a head of -10.00 from its return) and 到 no
// longer holds a date.
void ReconciliationTest::statementPrintsWhatTheQueryListed()
{
    setFilter(QStringLiteral("张三药店"), QString(), QStringLiteral("2024-01-01"), QStringLiteral("2024-03-15"),
              QString(), false);
    m_page->BitBtn84->click();
    // The status bar confirms the four lines of the wider range before the edits change.
    QCOMPARE(m_page->sbdz->panelText(3), QStringLiteral("125"));
    m_page->erq1->setText(QStringLiteral("2024-03-02"));
    // An impossible day in the end field; a print that re-read the filter would be refused here.
    m_page->erq2->setText(QStringLiteral("2024-02-30"));
    m_page->BitBtn85->click();

    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(statementLines(), (QStringList{"S009|张三药店|10.00|10|100.00|壹佰元整", "S001|张三药店|12.50|2|25.00|贰拾伍元整",
                                            "S001|张三药店|3.33|3|10.00|壹拾元整", "A003|张三药店|5.00|-2|-10.00|负壹拾元整"}));
    QCOMPARE(statementHeads(),
             QStringList{QStringLiteral("张三药店|XS240101000009|2024-01-01|王丽|S009|壹佰贰拾伍元整|125.00|13")});
    QCOMPARE(ReportSeam::Records().size(), 1);
    // The single page shows the capitals of the 125 total.
    QVERIFY(ReportSeam::Records().first().pages.value(0).contains(QStringLiteral("壹佰贰拾伍元整")));
}

// The database compares names without the case of the letters A to Z: "HZ药店" and "hz药店" are
// one party, and each head of it totals the lines of both (12 + 3 = 15.00, quantity 1 + 2).
void ReconciliationTest::headTotalsThePartyWhateverTheCaseOfItsLetters()
{
    // Two documents whose names differ only in the case of the Latin letters.
    m_folder->exec(QStringLiteral(
        "insert into x_djmxb(djh,khmc,khzjh,drq,jsr,spmc,dj,sl,je,djlx,sgdh) values"
        " ('XS240306000007','HZ药店','hzyd','2024-03-06','王丽','感冒灵',12,1,12,'出库单','H1'),"
        " ('XS240307000008','hz药店','hzyd','2024-03-07','王丽','甘草片',1.5,2,3,'出库单','H2')"));
    m_folder->exec(QStringLiteral(
        "insert into x_djhzb(djh,khmc,khzjh,drq,jsr,zsl,zje,djlx,sgdh) values"
        " ('XS240306000007','HZ药店','hzyd','2024-03-06','王丽',1,12,'出库单','H1'),"
        " ('XS240307000008','hz药店','hzyd','2024-03-07','王丽',2,3,'出库单','H2')"));
    // "hz" matches both names from their start, whatever the case of the letters.
    setFilter(QStringLiteral("hz"), QString(), QStringLiteral("2024-03-01"), QStringLiteral("2024-03-31"), QString(), false);
    m_page->BitBtn84->click();
    m_page->BitBtn85->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(statementLines(), (QStringList{"H1|HZ药店|12.00|1|12.00|壹拾贰元整", "H2|hz药店|1.50|2|3.00|叁元整"}));
    // Each head's total is 12 + 3 = 15.00 with quantity 3, because the totals join both spellings.
    QCOMPARE(statementHeads(), (QStringList{"HZ药店|XS240306000007|2024-03-06|王丽|H1|壹拾伍元整|15.00|3",
                                            "hz药店|XS240307000008|2024-03-07|王丽|H2|壹拾伍元整|15.00|3"}));
}

void ReconciliationTest::statementThatFailsLeavesTheOldBuffers()
{
    m_folder->exec(QStringLiteral("insert into tb_khb(khmc) values ('旧单位')"));
    m_folder->exec(QStringLiteral("insert into tb_mxb(khmc) values ('旧单位')"));
    // The heads come after the lines: a head that cannot be written must take the lines back.
    m_folder->exec(QStringLiteral("create trigger no_heads before insert on tb_khb "
                                  "begin select raise(abort, 'heads refused'); end"));
    m_page->BitBtn84->click();
    m_page->BitBtn85->click();
    // One message, carrying the database's own error text.
    QCOMPARE(MessageSeam::Messages().size(), 1);
    QVERIFY(MessageSeam::Texts().first().contains(QStringLiteral("heads refused")));
    // Both buffers still hold only their stale rows: the clearing and the line inserts were undone
    // along with the failed heads.
    QCOMPARE(m_folder->column(QStringLiteral("select khmc from tb_khb")), QStringList{QStringLiteral("旧单位")});
    QCOMPARE(m_folder->column(QStringLiteral("select khmc from tb_mxb")), QStringList{QStringLiteral("旧单位")});
}

void ReconciliationTest::statementWithoutTemplateWritesNothing()
{
    // Removes the outbound template, which the default query's print needs.
    QVERIFY(QFile::remove(m_folder->file(QStringLiteral("report/sdgdz.rmf"))));
    m_folder->exec(QStringLiteral("insert into tb_mxb(khmc) values ('旧单位')"));
    m_page->BitBtn84->click();
    m_page->BitBtn85->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("报表模板没有找到！")});
    // The buffer is untouched, so the template is checked before anything is written, and no
    // preview is recorded.
    QCOMPARE(m_folder->column(QStringLiteral("select khmc from tb_mxb")), QStringList{QStringLiteral("旧单位")});
    QVERIFY(ReportSeam::Records().isEmpty());
}

void ReconciliationTest::templateDesign_data()
{
    QTest::addColumn<QString>("item");
    QTest::addColumn<QString>("file");
    QTest::newRow("outbound") << "MenuItem1" << "report/sdgdz.rmf";
    QTest::newRow("inbound") << "MenuItem2" << "report/sdgdzr.rmf";
}

void ReconciliationTest::templateDesign()
{
    QFETCH(QString, item);
    QFETCH(QString, file);
    // The design button opens a popup menu with one entry per kind; it is hidden again so the test
    // can trigger the entry directly.
    m_page->BitBtn89->click();
    QVERIFY(m_page->pop1->isVisible());
    QCOMPARE(m_page->pop1->actions().size(), 2);
    m_page->pop1->hide();
    // The entries are found by object name, so a renamed action fails here.
    auto *action = m_page->findChild<QAction *>(item);
    QVERIFY(action);
    action->trigger();
    QCOMPARE(ReportSeam::Records().size(), 1);
    QCOMPARE(ReportSeam::Records().first().action, ReportSeam::Action::Design);
    // Design opens the template of the entry's kind, not the kind currently selected.
    QCOMPARE(ReportSeam::Records().first().templateFile, m_folder->file(file));

    // Without the file the designer does not open on whatever the report held.
    ReportSeam::Clear();
    // The same entry, triggered again after its file is gone, must refuse with the not-found
    // message instead of opening the designer.
    QVERIFY(QFile::remove(m_folder->file(file)));
    action->trigger();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("报表模板没有找到！")});
    QVERIFY(ReportSeam::Records().isEmpty());
}

void ReconciliationTest::exportWritesTheList()
{
    FileDialogSeam::StartRecording();
    // Nothing listed: nothing asked.
    m_page->BitBtn86->click();
    // With no list, the export asks for no file at all.
    QCOMPARE(FileDialogSeam::Requests().size(), 0);

    m_page->ekhmc->setText(QStringLiteral("李四"));
    m_page->BitBtn84->click();
    const QString file = m_folder->file(QStringLiteral("对账.xls"));
    // The scripted answer stands in the place of the user's choice of path in the save dialog.
    FileDialogSeam::ScriptAnswers({file});
    Desktop::StartRecording();
    m_page->BitBtn86->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("数据导出完毕！")});
    const XlsCells cells = ReadXlsCells(file);
    QVERIFY(cells.ok);
    // A header row plus the one listed line.
    QCOMPARE(cells.rowCount(), 2);
    // The header takes the grid's column titles, in grid order.
    QCOMPARE(cells.at(0, 2).toString(), QStringLiteral("客户名称"));
    QCOMPARE(cells.at(1, 1).toString(), QStringLiteral("XS240312000004"));
    QCOMPARE(cells.at(1, 2).toString(), QStringLiteral("李四诊所"));
    // Column 17 follows the grid's order (drq first), which makes it je, the line amount 40.
    QCOMPARE(cells.at(1, 17).toDouble(), 40.0);
}

void ReconciliationTest::rangeDateButtons_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<QString>("focusAfter");
    QTest::newRow("start") << "BitBtn87" << "erq2";
    QTest::newRow("end") << "BitBtn88" << "cbywy";
}

void ReconciliationTest::rangeDateButtons()
{
    QFETCH(QString, button);
    QFETCH(QString, focusAfter);
    // Looks the picker up by object name, so a renamed button fails here.
    auto *picker = m_page->findChild<PickerButton *>(button);
    QVERIFY(picker);
    // The page is made current and the window active, so focus and visibility behave as they do
    // for a user.
    Formmain->pg1->setCurrentWidget(m_page);
    Formmain->show();
    QApplication::setActiveWindow(Formmain);
    QVERIFY(QTest::qWaitForWindowActive(Formmain));
    // Focus goes to the picker's date edit, since the picker only shows while its edit is in use,
    // as the isVisible check expects.
    picker->edit()->setFocus();
    QVERIFY(picker->isVisible());
    // Handles the date dialog the click opens: picks a day and confirms; any other dialog gets -1.
    MessageSeam::ExpectDialog([](QDialog *dialog) {
        auto *form = qobject_cast<TBrDateForm *>(dialog);
        if (!form)
            return -1;
        form->Calendar->setSelectedDate(QDate(2024, 1, 2));
        form->OKBtn->click();
        return form->result();
    });
    QTest::mouseClick(picker, Qt::LeftButton);
    // The chosen day is written to the edit in year-month-day form.
    QCOMPARE(picker->edit()->text(), QStringLiteral("2024-01-02"));
    // After the pick the button hides and focus moves on: from the start date to the end date, and
    // from the end date to the salesman list.
    QVERIFY(picker->isHidden());
    QWidget *focus = QApplication::focusWidget();
    // The salesman list's line edit holds the focus inside the combo box.
    while (focus && focus->objectName().isEmpty())
        focus = focus->parentWidget();
    QCOMPARE(focus ? focus->objectName() : QString(), focusAfter);
}

// Generates main(), which builds the application that the widgets need and runs every slot above,
// with init and cleanup around each one.
QTEST_MAIN(ReconciliationTest)
#include "test_reconciliation.moc"
