/*
 * Drives the stock report page of the main window against a test database and checks the listed
 * batches, their order, the status-bar totals, the grid's rounding, the opening-stock dialog,
 * Excel export and the manufacturer lookup. Each test gets a fresh folder seeded by init() and a
 * main window opened as super user on the stock page. Dialogs, messages, file choices and desktop
 * openings pass through recording seams, so a test scripts a dialog's answers in a lambda before
 * clicking the button that opens it. Rows are read back from DemoDM->qtj, the query behind the
 * report grid.
 */
#include "masterdata/formgxkc.h"
#include "masterdata/tabstock.h"
#include "platform/widgets/dbgrid.h"
#include "platform/system/desktop.h"
#include "platform/widgets/filedialogs.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pagecontrol.h"
#include "platform/widgets/panelstatusbar.h"
#include "shell/datamod.h"
#include "shell/formdccj.h"
#include "app/formmain.h"
#include "support/appfolder.h"
#include "support/mainwindow.h"
#include "support/xlscells.h"

#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTemporaryDir>
#include <QtTest>

// Four batches that have both a catalogue row and a stock row, and three that lack one side:
//   ph     name          spec       expiry      purchase price  stock  value
//   A2301  阿莫西林胶囊   0.25g*24   2025-06-30  3.125           1      3.125 (shown 3.12)
//   A2205  阿莫西林胶囊   0.5g*24    2024-12-31  2.5             100    250
//   B01    板蓝根颗粒     10g*20     2026-01-31  8               0      0
//   V9     维生素C片      0.1g*100   2025-01-15  1.125           -2     -2.25
// Names sort by their character codes: 板 < 维 < 阿.
class StockReportTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void showingThePageRunsTheReport();
    void filtersOrdersAndTotals_data();
    void filtersOrdersAndTotals();
    void gridValuesRoundedTotalUnrounded();
    void openingStockOverwritesQuantityAndValue();
    void openingStockRefusesWhatIsNoNumber_data();
    void openingStockRefusesWhatIsNoNumber();
    void emptyReportOpensNothing();
    void exportWritesTheShownColumns();
    void hiddenManufacturerSearch();

private:
    QStringList listedBatches() const;
    // The stock page as hosted by the running main window, valid only between init() and
    // cleanup().
    TTabStock *page() const { return Formmain->page<TTabStock>(); }

    // Created first in init() and deleted last in cleanup(), so the database outlives the windows
    // that query it.
    TestAppFolder *m_folder = nullptr;
    MainWindowFixture *m_windows = nullptr;
};

namespace {

// Writes one batch as a matching catalogue row (x_spmcb) and stock row (x_jxcb), both sharing
// name, spec, batch, expiry, approval number, maker and production date; a batch is listed only
// when all of these match across the two tables.
void addBatch(TestAppFolder &app, const QString &name, const QString &spec, const QString &batch, const QString &expiry,
              double purchasePrice, double stock, const QString &maker = QStringLiteral("华北制药"))
{
    // %3 is used twice, so the approval number is derived from the batch, e.g. batch A2205 gives
    // 国药准字HA2205.
    const QString key = QStringLiteral("'%1','%2','%3','%4','国药准字H%3','%5','2023-01-05'")
                            .arg(name, spec, batch, expiry, maker);
    app.exec(QStringLiteral("insert into x_spmcb(spmc,xhgg,ph,yxrq,pzwj,sccj,scrq,dw,jx,jhdj,dj) values (%1,'盒','片剂',%2,9)")
                 .arg(key)
                 .arg(purchasePrice));
    // je is stored as 0, so the report's value column has to come from purchase price times
    // quantity: for A2205, 2.5 × 100 gives 250.
    app.exec(QStringLiteral("insert into x_jxcb(spmc,xhgg,ph,yxrq,pzwj,sccj,scrq,dw,jx,sl,je) values (%1,'盒','片剂',%2,0)")
                 .arg(key)
                 .arg(stock));
}

} // namespace

void StockReportTest::init()
{
    m_folder = new TestAppFolder();
    TestAppFolder &app = *m_folder;
    addBatch(app, QStringLiteral("阿莫西林胶囊"), QStringLiteral("0.25g*24"), QStringLiteral("A2301"),
             QStringLiteral("2025-06-30"), 3.125, 1);
    addBatch(app, QStringLiteral("阿莫西林胶囊"), QStringLiteral("0.5g*24"), QStringLiteral("A2205"),
             QStringLiteral("2024-12-31"), 2.5, 100);
    addBatch(app, QStringLiteral("板蓝根颗粒"), QStringLiteral("10g*20"), QStringLiteral("B01"),
             QStringLiteral("2026-01-31"), 8, 0);
    addBatch(app, QStringLiteral("维生素C片"), QStringLiteral("0.1g*100"), QStringLiteral("V9"),
             QStringLiteral("2025-01-15"), 1.125, -2);
    // Stock without a catalogue row, a catalogue row without stock, and stock whose maker differs
    // from the catalogue's: none of them is listed.
    app.exec(QStringLiteral("insert into x_jxcb(spmc,ph,sl) values ('甘草片','G1',5)"));
    app.exec(QStringLiteral("insert into x_spmcb(spmc,ph,jhdj) values ('头孢拉定','T1',4)"));
    app.exec(QStringLiteral("insert into x_jxcb(spmc,xhgg,ph,yxrq,pzwj,sccj,scrq,sl) values "
                            "('阿莫西林胶囊','0.25g*24','A2301','2025-06-30','国药准字HA2301','另一厂','2023-01-05',7)"));
    // The windows are opened after the data is seeded, so the report that runs when the page is
    // shown already sees every row.
    m_windows = new MainWindowFixture;
    QVERIFY(m_windows->startAsSuperUser());
    Formmain->pg1->setCurrentWidget(page());
    // Clears whatever startup showed, so tests that expect no messages only see their own.
    MessageSeam::Clear();
}

void StockReportTest::cleanup()
{
    // Deleted in reverse order of creation.
    delete m_windows;
    m_windows = nullptr;
    delete m_folder;
    m_folder = nullptr;
}

// Returns the ph column of the report query in query order, which is the order the grid shows.
QStringList StockReportTest::listedBatches() const
{
    QStringList batches;
    Query *q = DemoDM->qtj;
    for (int row = 0; row < q->recordCount(); ++row)
        batches << q->cell(row, q->fieldIndex(QStringLiteral("ph"))).toString();
    return batches;
}

void StockReportTest::showingThePageRunsTheReport()
{
    // Names in pinyin order: 阿(a) 板(b) 维(w).
    QCOMPARE(listedBatches(), (QStringList{"A2301", "A2205", "B01", "V9"}));
    QCOMPARE(page()->sbb7->panelText(0), QStringLiteral("总库存数量"));
    // 1 + 100 + 0 − 2 = 99; the seven units in the row from another maker are not counted.
    QCOMPARE(page()->sbb7->panelText(1), QStringLiteral("99"));
    QCOMPARE(page()->sbb7->panelText(2), QStringLiteral("总库存金额"));
    // 3.125 + 250 + 0 − 2.25 = 250.875.
    QCOMPARE(page()->sbb7->panelText(3), QStringLiteral("250.875"));
    QCOMPARE(page()->DBGrid10->cellText(0, 0), QStringLiteral("阿莫西林胶囊"));
    // Column 9 is the quantity; row 0 is A2301 with 1.
    QCOMPARE(page()->DBGrid10->cellText(0, 9), QStringLiteral("1"));
    QVERIFY(MessageSeam::Messages().isEmpty());
}

void StockReportTest::filtersOrdersAndTotals_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("spec");
    QTest::addColumn<QString>("sign");  // radio button of the quantity condition
    QTest::addColumn<QString>("order"); // radio button of the order
    QTest::addColumn<QStringList>("batches");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("value");
    QTest::newRow("all by name and spec") << "" << "" << "rbbb1" << "px5" << QStringList{"A2301", "A2205", "B01", "V9"}
                                          << "99" << "250.875";
    // Expiry ascending: 2024-12-31, 2025-01-15, 2025-06-30, 2026-01-31.
    QTest::newRow("by expiry") << "" << "" << "rbbb1" << "px6" << QStringList{"A2205", "V9", "A2301", "B01"} << "99"
                               << "250.875";
    // Batch numbers in string order, so A2205 comes before A2301.
    QTest::newRow("by batch") << "" << "" << "rbbb1" << "px7" << QStringList{"A2205", "A2301", "B01", "V9"} << "99"
                              << "250.875";
    // Only A2301 and A2205 have stock above zero: 1 + 100 and 3.125 + 250.
    QTest::newRow("above zero") << "" << "" << "rbbb2" << "px5" << QStringList{"A2301", "A2205"} << "101" << "253.125";
    QTest::newRow("zero and below") << "" << "" << "rbbb3" << "px5" << QStringList{"B01", "V9"} << "-2" << "-2.25";
    QTest::newRow("name anywhere") << "莫西" << "" << "rbbb1" << "px5" << QStringList{"A2301", "A2205"} << "101"
                                   << "253.125";
    // 25g is found inside 0.25g*24 but not inside 0.5g*24.
    QTest::newRow("spec anywhere") << "" << "25g" << "rbbb1" << "px5" << QStringList{"A2301"} << "1" << "3.125";
    // Both 阿莫 batches with 24 in the spec have positive stock, so the zero-and-below condition
    // leaves none and both totals read 0.
    QTest::newRow("name, spec and sign") << "阿莫" << "24" << "rbbb3" << "px5" << QStringList{} << "0" << "0";
    // The name filter matches characters of the name only, so letter initials find nothing.
    QTest::newRow("pinyin initials are not searched") << "AMXL" << "" << "rbbb1" << "px5" << QStringList{} << "0"
                                                      << "0";
}

void StockReportTest::filtersOrdersAndTotals()
{
    QFETCH(QString, name);
    QFETCH(QString, spec);
    QFETCH(QString, sign);
    QFETCH(QString, order);
    page()->Edit41->setText(name);
    page()->Edit42->setText(spec);
    // Radio buttons are found by object name, so the sign and order columns must hold existing
    // names.
    page()->findChild<QRadioButton *>(sign)->setChecked(true);
    page()->findChild<QRadioButton *>(order)->setChecked(true);
    // The query button reruns the report with the current filters; the earlier report from showing
    // the page is replaced.
    page()->BitBtn38->click();
    QTEST(listedBatches(), "batches");
    QTEST(page()->sbb7->panelText(1), "quantity");
    QTEST(page()->sbb7->panelText(3), "value");
    QVERIFY(MessageSeam::Messages().isEmpty());
}

void StockReportTest::gridValuesRoundedTotalUnrounded()
{
    // 3.125 rounds to the even neighbour 3.12; the status bar keeps the unrounded sum.
    page()->rbbb2->setChecked(true);
    page()->BitBtn38->click();
    // Column 10 is the value column; with only positive stock listed, row 0 is A2301.
    QCOMPARE(page()->DBGrid10->cellText(0, 10), QStringLiteral("3.12"));
    QCOMPARE(page()->DBGrid10->cellText(1, 10), QStringLiteral("250"));
    QCOMPARE(page()->sbb7->panelText(3), QStringLiteral("253.125"));
}

void StockReportTest::openingStockOverwritesQuantityAndValue()
{
    // Documents moved the batch after the report ran: the dialog still offers the listed
    // quantity, and the saved one replaces whatever the stock holds.
    m_folder->exec(QStringLiteral("update x_jxcb set sl=120, je=300 where ph='A2205'"));
    page()->DBGrid10->selectRow(1);
    QCOMPARE(DemoDM->qtj->text(QStringLiteral("ph")), QStringLiteral("A2205"));
    QStringList shown;
    // The lambda runs when the dialog opens; its return value stands in for the dialog's exec
    // result.
    MessageSeam::ExpectDialog([&shown](QDialog *d) {
        auto *dialog = static_cast<TFormgxkc *>(d);
        shown = QStringList{dialog->windowTitle(), dialog->Edit1->text(), dialog->Edit4->text(), dialog->Edit2->text(),
                            dialog->Edit3->text(), dialog->Edit5->text(), dialog->Edit7->text(), dialog->Edit8->text(),
                            dialog->Edit6->text()};
        // Only the quantity edit may be editable; a wrong state is appended to shown, so the
        // comparison below fails.
        if (!dialog->Edit1->isReadOnly() || dialog->Edit6->isReadOnly())
            shown << QStringLiteral("wrong edits editable");
        dialog->Edit6->setText(QStringLiteral("80"));
        // Saves with the typed quantity; the dialog then closes with its result.
        dialog->BitBtn2->click();
        return dialog->result();
    });
    page()->BitBtn73->click();
    QCOMPARE(shown, (QStringList{"期初库存更新", "阿莫西林胶囊", "0.5g*24", "A2205", "2024-12-31", "2023-01-05",
                                 "国药准字HA2205", "华北制药", "100"}));
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("保存成功！")});
    // The value is recomputed from the purchase price: 80 × 2.5 = 200, replacing both 120 and 300.
    QCOMPARE(m_folder->scalar(QStringLiteral("select sl || '/' || je from x_jxcb where ph='A2205'")),
             QStringLiteral("80.0/200.0"));
    // Nothing else moved, no stock-take record, and the report shows the new stock.
    QCOMPARE(m_folder->scalar(QStringLiteral("select sl from x_jxcb where ph='A2301' and sccj='另一厂'")),
             QStringLiteral("7"));
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_ckpdb")), QStringLiteral("0"));
    // The report reruns after saving: 1 + 80 + 0 − 2 = 79 and 3.125 + 200 + 0 − 2.25 = 200.875.
    QCOMPARE(page()->sbb7->panelText(1), QStringLiteral("79"));
    QCOMPARE(page()->sbb7->panelText(3), QStringLiteral("200.875"));
}

void StockReportTest::openingStockRefusesWhatIsNoNumber_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("message");
    QTest::newRow("empty") << "" << "期初库存不能为空！";
    QTest::newRow("point alone") << "." << "期初库存“.”不是有效的数字！";
    QTest::newRow("letters") << "12a" << "期初库存“12a”不是有效的数字！";
    // Group separators are not accepted as part of a number.
    QTest::newRow("thousands") << "1,000" << "期初库存“1,000”不是有效的数字！";
}

void StockReportTest::openingStockRefusesWhatIsNoNumber()
{
    QFETCH(QString, typed);
    QFETCH(QString, message);
    page()->DBGrid10->selectRow(3);
    bool stayedOpen = false;
    MessageSeam::ExpectDialog([&](QDialog *d) {
        auto *dialog = static_cast<TFormgxkc *>(d);
        dialog->Edit6->setText(typed);
        dialog->BitBtn2->click();
        // A refused value shows a message and keeps the dialog open; BitBtn3 then closes it
        // without saving.
        stayedOpen = dialog->isVisible();
        dialog->BitBtn3->click(); // 返回
        return dialog->result();
    });
    page()->BitBtn73->click();
    QVERIFY(stayedOpen);
    QCOMPARE(MessageSeam::Texts(), QStringList{message});
    // A2205 still holds the 100/0 written by addBatch, so the refused save stored nothing there.
    QCOMPARE(m_folder->scalar(QStringLiteral("select sl || '/' || je from x_jxcb where ph='A2205'")),
             QStringLiteral("100.0/0.0"));
}

void StockReportTest::emptyReportOpensNothing()
{
    page()->Edit41->setText(QStringLiteral("没有这种药"));
    page()->BitBtn38->click();
    // The filter matches no name, so both the opening-stock and export buttons below act on an
    // empty report.
    QCOMPARE(DemoDM->qtj->recordCount(), 0);
    FileDialogSeam::StartRecording();
    page()->BitBtn73->click();
    page()->BitBtn39->click();
    // No file dialog was requested, so export stopped before asking for a file.
    QVERIFY(FileDialogSeam::Requests().isEmpty());
    FileDialogSeam::StopRecording();
    // Neither a dialog nor a message: an unexpected dialog would have been noted.
    QVERIFY(MessageSeam::Messages().isEmpty());
}

void StockReportTest::exportWritesTheShownColumns()
{
    QTemporaryDir dir;
    const QString file = dir.filePath(QStringLiteral("库存"));
    FileDialogSeam::StartRecording();
    // The scripted answer has no extension; the export adds .xls, as the read below expects.
    FileDialogSeam::ScriptAnswers({file});
    Desktop::StartRecording();
    page()->BitBtn39->click();
    const QStringList opened = Desktop::Opened();
    Desktop::StopRecording();
    FileDialogSeam::StopRecording();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("数据导出完毕！")});
    // After export the desktop opens the folder holding the file, not the file itself.
    QCOMPARE(opened, QStringList{dir.path()});
    const XlsCells cells = ReadXlsCells(file + QStringLiteral(".xls"));
    QVERIFY(cells.ok);
    // One header row plus the four listed batches.
    QCOMPARE(cells.rowCount(), 5);
    QCOMPARE(cells.at(0, 0).toString(), QStringLiteral("名称"));
    QCOMPARE(cells.at(0, 10).toString(), QStringLiteral("库存金额(成本金额)"));
    QCOMPARE(cells.at(1, 0).toString(), QStringLiteral("阿莫西林胶囊"));
    QCOMPARE(cells.at(1, 4).toString(), QStringLiteral("A2301"));
    // The sheet keeps the grid's rounded value, not 3.125.
    QCOMPARE(cells.at(1, 10).toDouble(), 3.12);
}

void StockReportTest::hiddenManufacturerSearch()
{
    m_folder->exec(QStringLiteral("insert into x_sccjb(sccj,pyzjh) values ('华北制药','HBZY'),('华润三九','HRSJ')"));
    page()->Edit43->setText(QStringLiteral("HBZ"));
    // HBZ matches only the initials HBZY, so the full name is filled in without a picker.
    page()->BitBtn42->click();
    QCOMPARE(page()->Edit43->text(), QStringLiteral("华北制药"));

    page()->Edit43->setText(QStringLiteral("华"));
    // 华 matches both makers, so a picker opens; choosing its query's last row and clicking BitBtn1
    // returns that maker.
    MessageSeam::ExpectDialog([](QDialog *d) {
        auto *picker = static_cast<TFormdccj *>(d);
        picker->query()->last();
        picker->BitBtn1->click();
        return picker->result();
    });
    page()->BitBtn42->click();
    QCOMPARE(page()->Edit43->text(), QStringLiteral("华润三九"));

    page()->Edit43->setText(QStringLiteral("太极"));
    page()->BitBtn42->click();
    // With no match a message is shown and the typed text stays unchanged.
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("没有查询到您需要的记录！")});
    QCOMPARE(page()->Edit43->text(), QStringLiteral("太极"));
}

QTEST_MAIN(StockReportTest)
#include "test_stockreport.moc"
