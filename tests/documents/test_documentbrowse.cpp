// The previous and next buttons of the entry pages on the started main window, and the loading of
// a stored document they share with the line queries: the stored lines become the scratch lines,
// the header comes back into the page, the totals follow, the ends of the day are told.
#include "app/formmain.h"
#include "documents/documentbrowse.h"
#include "documents/tabinboundentry.h"
#include "documents/tabsalesentry.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/panelstatusbar.h"
#include "shell/documentheader.h"
#include "shell/global.h"
#include "store/moneyrecords.h"
#include "support/appfolder.h"
#include "support/entrydocuments.h"
#include "support/startedwindow.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

// Three documents of a day, each with its own date, party, header and first line.
struct Stored {
    QString date;
    // Party, phone, address, two names, storage condition and remark, in the order they come back
    // in the page.
    TypedHeader header;
    QString manualNo;
    // Goods, price and quantity. The first document is 12 x 3 + 5 x 2 = 46 over 5 pieces.
    QList<TypedLine> lines;
};
// Made when first asked for: the batches are constants of another file.
const QList<Stored> &documents()
{
    static const QList<Stored> all{
    {"2024-03-10", {"杭州康宁大药房", "0571-1", "文三路1号", "王丽", "李强", "阴凉", "第一张"}, "SG-1",
     {{kAmox, "12", "3"}, {kVitC, "5", "2"}}},
    {"2024-03-11", {"绍兴同济诊所", "0575-2", "解放路2号", "张敏", "赵六", "常温", "第二张"}, "SG-2",
     {{kVitC, "5", "1"}}},
    {"2024-03-12", {"宁波天一药店", "0574-3", "中山路3号", "王丽", "钱七", "冷冻", "第三张"}, "SG-3",
     {{kSyrup, "8", "4"}, {kAmox, "12", "1"}}},
};
    return all;
}

// The three documents saved on the sales page: XS240315000001 to 3; the page is then on 4.
void saveSalesDocuments()
{
    // The documents are numbered by the day 240315 although their typed dates are the 10th to the
    // 12th.
    TTabSalesEntry *sales = Formmain->page<TTabSalesEntry>();
    for (const Stored &d : documents()) {
        sales->header.date->setText(d.date);
        ConfirmLines(sales, d.header, d.lines);
        sales->header.manualNo->setText(d.manualNo);
        sales->document.save->click();
    }
}

void saveInboundDocuments()
{
    TTabInboundEntry *inbound = Formmain->page<TTabInboundEntry>();
    for (const Stored &d : documents()) {
        ConfirmLines(inbound, d.header, d.lines);
        inbound->header.date->setText(d.date);
        inbound->header.manualNo->setText(d.manualNo);
        inbound->document.save->click();
    }
}

// The scratch lines hold exactly the stored lines of the number, in their order, every column
// but the row id: each table numbers its own rows.
bool scratchHoldsStored(const QString &number)
{
    // Both tables are read in iid order with the same columns. A stored side that is empty never
    // counts as a match.
    const QStringList stored = Rows(
        QStringLiteral("select %1 from x_djmxb where djh='%2' order by iid").arg(DocumentLineColumns(), number));
    return !stored.isEmpty()
           && Rows(QStringLiteral("select %1 from x_djmxlsb order by iid").arg(DocumentLineColumns())) == stored;
}

// Widget names read in this order by TextsOf. The first ten are the header fields, and the rest
// are the goods fields of the line row.
const QStringList kSalesShown{"Edit1", "Edit2", "Edit3", "Edit4", "Edit5", "ComboBox2", "ComboBox4", "ComboBox5",
                              "Edit51", "Edit74", "Edit32", "Edit33", "Edit36", "Edit37", "Edit73", "ComboBox6"};
const QStringList kInboundShown{"Edit81", "Edit82", "Edit83", "Edit84", "Edit85", "ComboBox10",
                                "ComboBox11", "ComboBox12", "Edit86", "Edit88"};

// Quantity and amount panels, joined as for example 5/46.
QString totals(const PanelStatusBar *bar)
{
    return bar->panelText(1) + QLatin1Char('/') + bar->panelText(3);
}

} // namespace

class DocumentBrowseTest : public QObject {
    Q_OBJECT
private slots:
    void salesPreviousAndNext();
    void inboundPreviousAndNext();
    void gapInTheNumbers();
    void numberOfAnotherDayKeepsItsSerial();
    void unsavedLinesGoWithoutAQuestion();
    void numberThatCannotBeBrowsed_data();
    void numberThatCannotBeBrowsed();
    void numbersFollowingTheTypedDate_data();
    void numbersFollowingTheTypedDate();
    void documentWithoutHeader();
    void loadStoredDocumentReplacesTheScratchLines();
};

void DocumentBrowseTest::salesPreviousAndNext()
{
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    saveSalesDocuments();
    TTabSalesEntry *sales = Formmain->page<TTabSalesEntry>();
    QCOMPARE(sales->header.number->text(), QStringLiteral("XS240315000004"));
    // Snapshot of the stored tables, compared at the end to prove that browsing stores nothing.
    const QStringList stored = TableRows({"x_djmxb", "x_djhzb", "x_jxcb", "x_spmcb"});

    // Previous: the whole header and the goods of the first line.
    sales->document.previous->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QVERIFY(scratchHoldsStored(QStringLiteral("XS240315000003")));
    QCOMPARE(sales->document.grid->model()->rowCount(), 2);
    // Document 3: 8 x 4 + 12 x 1 = 44 over 4 + 1 = 5 pieces.
    QCOMPARE(totals(sales->document.totals), QStringLiteral("5/44"));
    QCOMPARE(TextsOf(sales, kSalesShown),
             QStringLiteral("2024-03-12|XS240315000003|宁波天一药店|0574-3|中山路3号|王丽|钱七|冷冻|第三张|SG-3|"
                            "白云山|糖浆|S1|2026-01-01|2024-01-01|国药准字H4"));
    // Two more steps: from 3 to 2, then to 1.
    sales->document.previous->click();
    sales->document.previous->click();
    QVERIFY(scratchHoldsStored(QStringLiteral("XS240315000001")));
    QCOMPARE(totals(sales->document.totals), QStringLiteral("5/46"));
    QCOMPARE(TextsOf(sales, kSalesShown),
             QStringLiteral("2024-03-10|XS240315000001|杭州康宁大药房|0571-1|文三路1号|王丽|李强|阴凉|第一张|SG-1|"
                            "华北制药|胶囊|A1|2026-02-28|2024-03-01|国药准字H1"));

    // Before the first of the day nothing changes.
    const QString first = TextsOf(sales, kSalesShown);
    // A step before the first of the day leaves page and scratch lines as they were, apart from
    // the message.
    sales->document.previous->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("已经是今天第一张了！")});
    QCOMPARE(TextsOf(sales, kSalesShown), first);
    QVERIFY(scratchHoldsStored(QStringLiteral("XS240315000001")));
    // Cleared so the following checks start from no messages.
    MessageSeam::Clear();

    // Next: the party and handler come from the line, the production date too; the header
    // fields from the stored header. A sales document starts from a new document first, which
    // empties the goods fields of the line row.
    sales->document.next->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QVERIFY(scratchHoldsStored(QStringLiteral("XS240315000002")));
    QCOMPARE(totals(sales->document.totals), QStringLiteral("1/5"));
    QCOMPARE(TextsOf(sales, kSalesShown),
             QStringLiteral("2024-03-11|XS240315000002|绍兴同济诊所|0575-2|解放路2号|张敏|赵六|常温|第二张|SG-2|"
                            "||||2024-04-20|"));
    sales->document.next->click();
    QVERIFY(scratchHoldsStored(QStringLiteral("XS240315000003")));

    // Past the last: an empty document under the next number, dated as before, its manual
    // number the number; remark, storage condition and salesman stay.
    sales->document.next->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("已经是今天最后一张了！")});
    QCOMPARE(CountOf(QStringLiteral("x_djmxlsb")), 0);
    QCOMPARE(sales->document.grid->model()->rowCount(), 0);
    QCOMPARE(totals(sales->document.totals), QStringLiteral("0/0"));
    // Only the header fields: the first ten names.
    QCOMPARE(TextsOf(sales, kSalesShown.mid(0, 10)),
             QStringLiteral("2024-03-12|XS240315000004|||||钱七|冷冻|第三张|XS240315000004"));
    // Each further step goes one number on, with the message each time.
    sales->document.next->click();
    // The message is added again: two since the clear.
    QCOMPARE(MessageSeam::Texts().size(), 2);
    QCOMPARE(TextsOf(sales, {"Edit1", "Edit2", "Edit74"}),
             QStringLiteral("2024-03-12|XS240315000005|XS240315000005"));

    // Browsing past both ends changed no stored table.
    QCOMPARE(TableRows({"x_djmxb", "x_djhzb", "x_jxcb", "x_spmcb"}), stored);
}

void DocumentBrowseTest::inboundPreviousAndNext()
{
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    TTabInboundEntry *inbound = Formmain->page<TTabInboundEntry>();
    window.show(inbound);
    saveInboundDocuments();
    QCOMPARE(inbound->header.number->text(), QStringLiteral("RK240315000004"));
    const QStringList stored = TableRows({"x_djmxb", "x_djhzb", "x_jxcb", "x_spmcb"});

    // From the unsaved number 4 back to 2.
    inbound->document.previous->click();
    inbound->document.previous->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QVERIFY(scratchHoldsStored(QStringLiteral("RK240315000002")));
    QCOMPARE(inbound->document.grid->model()->rowCount(), 1);
    QCOMPARE(totals(inbound->document.totals), QStringLiteral("1/5"));
    QCOMPARE(TextsOf(inbound, kInboundShown),
             QStringLiteral("2024-03-11|RK240315000002|绍兴同济诊所|0575-2|解放路2号|张敏|赵六|常温|第二张|SG-2"));
    // To 1, then a step before it brings the first-of-day message.
    inbound->document.previous->click();
    inbound->document.previous->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("已经是今天第一张了！")});
    QVERIFY(scratchHoldsStored(QStringLiteral("RK240315000001")));
    MessageSeam::Clear();

    // Next copies date, party, phone, address and handler; salesman and storage condition
    // come from the stored header.
    inbound->header.salesman->setEditText(QStringLiteral("x"));
    inbound->document.next->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QVERIFY(scratchHoldsStored(QStringLiteral("RK240315000002")));
    QCOMPARE(TextsOf(inbound, kInboundShown),
             QStringLiteral("2024-03-11|RK240315000002|绍兴同济诊所|0575-2|解放路2号|张敏|赵六|常温|第二张|SG-2"));
    // From 2 to 3, then past the last to an empty 4.
    inbound->document.next->click();
    inbound->document.next->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("已经是今天最后一张了！")});
    QCOMPARE(TextsOf(inbound, kInboundShown),
             QStringLiteral("2024-03-12|RK240315000004|||||钱七|冷冻|第三张|RK240315000004"));
    QCOMPARE(totals(inbound->document.totals), QStringLiteral("0/0"));
    QCOMPARE(TableRows({"x_djmxb", "x_djhzb", "x_jxcb", "x_spmcb"}), stored);
}

void DocumentBrowseTest::gapInTheNumbers()
{
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    saveSalesDocuments();
    // Lines and header of number 2 both go, leaving a gap between 1 and 3.
    window.app().exec(QStringLiteral("delete from x_djmxb where djh='XS240315000002'"));
    window.app().exec(QStringLiteral("delete from x_djhzb where djh='XS240315000002'"));
    TTabSalesEntry *sales = Formmain->page<TTabSalesEntry>();

    // From 4 the first step loads 3 and the second lands on the gap.
    sales->document.previous->click();
    sales->document.previous->click();
    // An empty document under the missing number, without a message.
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(sales->header.number->text(), QStringLiteral("XS240315000002"));
    QCOMPARE(CountOf(QStringLiteral("x_djmxlsb")), 0);
    QCOMPARE(totals(sales->document.totals), QStringLiteral("0/0"));
    // Thirteen fields, all empty: twelve separators.
    QCOMPARE(TextsOf(sales, {"Edit1", "Edit3", "Edit4", "Edit5", "ComboBox2", "ComboBox4", "ComboBox5", "Edit32",
                             "Edit33", "Edit36", "Edit37", "Edit73", "ComboBox6"}),
             QStringLiteral("||||||||||||"));

    // Previous steps over the gap to 1.
    sales->document.previous->click();
    QVERIFY(scratchHoldsStored(QStringLiteral("XS240315000001")));
    // Next from 1 stops at the gap 2 and treats it as past the last, although 3 exists.
    sales->document.next->click();
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("已经是今天最后一张了！")});
    QCOMPARE(sales->header.number->text(), QStringLiteral("XS240315000002"));
}

void DocumentBrowseTest::numberOfAnotherDayKeepsItsSerial()
{
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    saveSalesDocuments();
    TTabSalesEntry *sales = Formmain->page<TTabSalesEntry>();
    // Only the serial of a number from another day is used: 3 - 1 = 2 under the page's day 240315.
    sales->header.number->setText(QStringLiteral("XS240301000003"));
    sales->document.previous->click();
    QVERIFY(scratchHoldsStored(QStringLiteral("XS240315000002")));
    QCOMPARE(sales->header.number->text(), QStringLiteral("XS240315000002"));
}

void DocumentBrowseTest::unsavedLinesGoWithoutAQuestion()
{
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    saveSalesDocuments();
    TTabSalesEntry *sales = Formmain->page<TTabSalesEntry>();
    // An unsaved line in the scratch table, which previous drops without asking.
    ConfirmLines(sales, documents().at(0).header, {{kVitC, "5", "9"}});
    sales->document.previous->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QVERIFY(scratchHoldsStored(QStringLiteral("XS240315000003")));
}

void DocumentBrowseTest::numberThatCannotBeBrowsed_data()
{
    QTest::addColumn<bool>("forward");
    QTest::addColumn<QString>("number");
    QTest::newRow("previous, letters in the serial") << false << "XS240315ABCDEF";
    QTest::newRow("next, letters in the serial") << true << "XS240315ABCDEF";
    // XS2403 ends before a serial begins.
    QTest::newRow("next, no serial") << true << "XS2403";
}

void DocumentBrowseTest::numberThatCannotBeBrowsed()
{
    QFETCH(bool, forward);
    QFETCH(QString, number);
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    saveSalesDocuments();
    TTabSalesEntry *sales = Formmain->page<TTabSalesEntry>();
    ConfirmLines(sales, documents().at(0).header, {{kVitC, "5", "9"}});
    sales->header.number->setText(number);
    const QStringList before = TableRows({"x_djmxlsb", "x_djmxb", "x_djhzb"});
    (forward ? sales->document.next : sales->document.previous)->click();

    // Told before anything goes: the unsaved lines stay.
    QCOMPARE(MessageSeam::Texts(), QStringList{QStringLiteral("单据号“%1”不是有效的单据号！").arg(number)});
    // Scratch, stored lines and headers are the same as before the click, so the unsaved line
    // stays.
    QCOMPARE(TableRows({"x_djmxlsb", "x_djmxb", "x_djhzb"}), before);
    QCOMPARE(sales->header.number->text(), number);
}

void DocumentBrowseTest::numbersFollowingTheTypedDate_data()
{
    QTest::addColumn<QString>("date");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("shown");
    // A date typed without leading zeros still selects the numbers of 2024-03-10.
    QTest::newRow("the typed date's numbers") << "2024-3-10" << "" << "XS240310000001";
    // Month 13: the message, and the number stays as typed.
    QTest::newRow("no date") << "2024-13-01" << "填单日期“2024-13-01”不是有效的日期！" << "XS240310000002";
}

void DocumentBrowseTest::numbersFollowingTheTypedDate()
{
    QFETCH(QString, date);
    QFETCH(QString, message);
    QFETCH(QString, shown);
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    TTabSalesEntry *sales = Formmain->page<TTabSalesEntry>();
    // A stored line without a header row; the party shown afterwards comes from this line.
    window.app().exec(QStringLiteral("insert into x_djmxb(djh,djlx,khmc,sl,je) values('XS240310000001','出库单','老客户',2,20)"));
    // Browsing by the typed date's numbers depends on this setting.
    GlobalSettings->s_djhbh = QStringLiteral("是");
    sales->header.number->setText(QStringLiteral("XS240310000002"));
    sales->header.date->setText(date);
    sales->document.previous->click();

    QCOMPARE(MessageSeam::Texts(), message.isEmpty() ? QStringList() : QStringList{message});
    QCOMPARE(sales->header.number->text(), shown);
    if (message.isEmpty()) {
        QVERIFY(scratchHoldsStored(QStringLiteral("XS240310000001")));
        QCOMPARE(sales->header.party->text(), QStringLiteral("老客户"));
    }
}

void DocumentBrowseTest::documentWithoutHeader()
{
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    TTabInboundEntry *inbound = Formmain->page<TTabInboundEntry>();
    window.show(inbound);
    saveInboundDocuments();
    // Only the header of number 3 goes; its lines remain.
    window.app().exec(QStringLiteral("delete from x_djhzb where djh='RK240315000003'"));
    // Typed texts that survive the load because there is no stored header to replace them.
    inbound->header.remark->setText(QStringLiteral("手写备注"));
    inbound->header.manualNo->setText(QStringLiteral("手写单号"));
    inbound->document.previous->click();

    QVERIFY(scratchHoldsStored(QStringLiteral("RK240315000003")));
    // Totals from the lines alone: 44 over 5.
    QCOMPARE(totals(inbound->document.totals), QStringLiteral("5/44"));
    // Remark and manual number keep their texts; salesman and storage come from the line.
    QCOMPARE(TextsOf(inbound, kInboundShown),
             QStringLiteral("2024-03-12|RK240315000003|宁波天一药店|0574-3|中山路3号|王丽|钱七|冷冻|手写备注|手写单号"));
}

void DocumentBrowseTest::loadStoredDocumentReplacesTheScratchLines()
{
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    saveSalesDocuments();
    TTabSalesEntry *sales = Formmain->page<TTabSalesEntry>();
    // Receipts of 30 and 10 recorded against the first document since its sale.
    for (const auto &[number, amount] : {std::pair{"HK24031500100001", 30.0}, std::pair{"HK24031500100002", 10.0}}) {
        const QStringList money =
            Rows(QStringLiteral("select yfkje,wfkje from x_djhzb where djh='XS240315000001'")).first().split(QLatin1Char('|'));
        AddRepayment({.number = QString::fromLatin1(number), .document = QStringLiteral("XS240315000001"),
                      .amount = amount, .date = QDate(2024, 3, 15), .kind = MoneyKind::Income},
                     money.at(0).toDouble(), money.at(1).toDouble());
    }
    // Two other lines in the scratch table, which the load replaces rather than keeps.
    ConfirmLines(sales, documents().at(1).header, {{kVitC, "5", "9"}, {kAmox, "12", "1"}});
    LoadStoredDocument(sales, QStringLiteral("XS240315000001"), LoadedColumns::Full);

    QVERIFY(scratchHoldsStored(QStringLiteral("XS240315000001")));
    QCOMPARE(sales->document.grid->model()->rowCount(), 2);
    QCOMPARE(totals(sales->document.totals), QStringLiteral("5/46"));
    QCOMPARE(TextsOf(sales, kSalesShown),
             QStringLiteral("2024-03-10|XS240315000001|杭州康宁大药房|0571-1|文三路1号|王丽|李强|阴凉|第一张|SG-1|"
                            "华北制药|胶囊|A1|2026-02-28|2024-03-01|国药准字H1"));
    // Saved again unchanged, it stays the same document with the same stock, the same lines in
    // their order, and what has been paid on it.
    const QStringList stock = TableRows({"x_jxcb"});
    const QStringList lines = Rows(QStringLiteral("select %1 from x_djmxlsb order by iid").arg(DocumentLineColumns()));
    sales->document.save->click();
    QCOMPARE(MessageSeam::Texts(), QStringList());
    QCOMPARE(TableRows({"x_jxcb"}), stock);
    // Totals 5 over 46 and the receipts 40 paid and 6 unpaid survive the save.
    QCOMPARE(Rows(QStringLiteral("select djh,khmc,zsl,zje,bz,sgdh,yfkje,wfkje from x_djhzb where djh='XS240315000001'")),
             QStringList{QStringLiteral("XS240315000001|杭州康宁大药房|5|46|第一张|SG-1|40|6")});
    // The stored lines equal the loaded scratch lines, in the same order.
    QCOMPARE(Rows(QStringLiteral("select %1 from x_djmxb where djh='XS240315000001' order by iid").arg(DocumentLineColumns())),
             lines);
}

QTEST_MAIN(DocumentBrowseTest)
#include "test_documentbrowse.moc"
