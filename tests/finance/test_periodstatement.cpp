#include "finance/statementbuild.h"
#include "platform/database/dberror.h"
#include "shell/datamod.h"
#include "support/appfolder.h"
#include "support/statementdata.h"

#include <QtTest>

// The period statement build (today is 2024-03-15): which rows, in which order, with which
// amounts, and the summary row.
namespace {

const QString kParty = QStringLiteral("仁和药店");
const QString kNote = QStringLiteral("(所在月份没有销售明细记录,财务对账放到最后了)");

QDate Day(const char *text)
{
    return QDate::fromString(QString::fromLatin1(text), Qt::ISODate);
}

} // namespace

class PeriodStatementTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void rowsAndSummary_data();
    void rowsAndSummary();
    void rowsAreWrittenMonthByMonth();
    void sortKeysPlaceTheRowsOnScreen();
    void moneyRecordsKeepTheirOperator();
    void buildingAgainGivesTheSameStatement();
    void payablesListInboundDocumentsAndPayments();
    void failedBuildKeepsThePreviousStatement();

private:
    void build(const char *start, const char *end, MoneyKind kind = MoneyKind::Income)
    {
        BuildPeriodStatement(kind, kParty, Day(start), Day(end));
    }

    TestAppFolder *m_folder = nullptr;
};

void PeriodStatementTest::init()
{
    m_folder = new TestAppFolder();
    CurrentUserName = QStringLiteral("张会计");
}

void PeriodStatementTest::cleanup()
{
    delete m_folder;
    m_folder = nullptr;
}

// Each case: stored documents "djh,date,amount[,kind]" and money records "zddh,date,amount[,bz]"
// of the party, the period, and the rows in screen order and the summary that result.
void PeriodStatementTest::rowsAndSummary_data()
{
    QTest::addColumn<QStringList>("documents");
    QTest::addColumn<QStringList>("money");
    QTest::addColumn<QString>("start");
    QTest::addColumn<QString>("end");
    QTest::addColumn<QStringList>("rows");
    QTest::addColumn<QString>("summary"); // sqje|bqxsje|bqfkje|bqjyje

    QTest::newRow("opening balance, two months, a receipt")
        << QStringList{"XS1,2024-02-10,200", "XS2,2024-03-08,100", "XS3,2024-04-05,50"}
        << QStringList{"HK1,2024-02-20,80", "HK2,2024-04-10,80"} << "2024-03-01" << "2024-04-30"
        << QStringList{"上期余额(欠款)|||200|80|120|-|", "2024-03-08|XS2|阿莫西林胶囊|100|-|-|-|",
                       "小计|||100|0|-|-|", "2024-04-05|XS3|阿莫西林胶囊|50|-|-|-|",
                       "2024-04-10||客户付款|-|80|-|-|货款", "小计|||50|80|-|-|", "总计|||150|80|190|-|"}
        << "120|150|80|190";

    // More received than sold before the period: a credit, taken off the closing balance; the
    // summary's opening balance is 0 and its closing balance the 70 the total row shows
    // (50 - 80 + 100).
    QTest::newRow("opening credit")
        << QStringList{"XS1,2024-02-10,50", "XS2,2024-03-08,100"} << QStringList{"HK1,2024-02-20,80"}
        << "2024-03-01" << "2024-03-31"
        << QStringList{"上期余额(欠款)|||50|80|0|30|", "2024-03-08|XS2|阿莫西林胶囊|100|-|-|-|",
                       "小计|||100|0|-|-|", "总计|||100|0|70|-|"}
        << "0|100|0|70";

    QTest::newRow("closing credit")
        << QStringList{"XS1,2024-03-08,100"} << QStringList{"HK1,2024-03-09,150"} << "2024-03-01" << "2024-03-31"
        << QStringList{"上期余额(欠款)|||0|0|0|-|", "2024-03-08|XS1|阿莫西林胶囊|100|-|-|-|",
                       "2024-03-09||客户付款|-|150|-|-|货款", "小计|||100|150|-|-|", "总计|||100|150|0|50|"}
        << "0|100|150|-50";

    // A receipt in a month without lines goes after the last subtotal with a note; one after
    // the last month with lines comes after that; both count in the total only.
    QTest::newRow("months without lines and after the last month")
        << QStringList{"XS1,2024-01-15,100", "XS2,2024-03-08,60"}
        << QStringList{"HK1,2024-02-10,30", "HK2,2024-03-20,20", "HK3,2024-04-02,5"} << "2024-01-01" << "2024-04-30"
        << QStringList{"上期余额(欠款)|||0|0|0|-|", "2024-01-15|XS1|阿莫西林胶囊|100|-|-|-|",
                       "小计|||100|0|-|-|", "2024-03-08|XS2|阿莫西林胶囊|60|-|-|-|",
                       "2024-03-20||客户付款|-|20|-|-|货款", "小计|||60|20|-|-|",
                       "2024-02-10||客户付款.|-|30|-|-|货款" + kNote, "2024-04-02||客户付款|-|5|-|-|货款",
                       "总计|||160|55|105|-|"}
        << "0|160|55|105";

    QTest::newRow("no document lines")
        << QStringList{"XS1,2024-02-10,40"} << QStringList{"HK1,2024-03-02,10", "HK2,2024-03-25,5"} << "2024-03-01"
        << "2024-03-31"
        << QStringList{"上期余额(欠款)|||40|0|40|-|", "小计|||0|0|-|-|", "2024-03-02||客户付款|-|10|-|-|货款",
                       "2024-03-25||客户付款|-|5|-|-|货款", "总计|||0|15|25|-|"}
        << "40|0|15|25";

    // Every amount shows in cents, halves to the even cent (3.375 -> 3.38, 0.625 -> 0.62), and
    // the subtotal is the sum of the rows as shown: 3.38 + 6.75 = 10.13.
    QTest::newRow("half cents round to even")
        << QStringList{"XS1,2024-03-08,3.375", "XS2,2024-03-09,6.75"} << QStringList{"HK1,2024-03-10,0.625"}
        << "2024-03-01" << "2024-03-31"
        << QStringList{"上期余额(欠款)|||0|0|0|-|", "2024-03-08|XS1|阿莫西林胶囊|3.38|-|-|-|",
                       "2024-03-09|XS2|阿莫西林胶囊|6.75|-|-|-|", "2024-03-10||客户付款|-|0.62|-|-|货款",
                       "小计|||10.13|0.62|-|-|", "总计|||10.13|0.62|9.51|-|"}
        << "0|10.13|0.62|9.51";

    // Records stored with more decimals than cents: each receipt of 10.125 shows 10.12, so the
    // subtotal and the total are 20.24 (not 20.25), and so is the earlier money of the opening
    // row: 50 - 20.24 = 29.76 owed; closing 29.76 + 100 - 20.24 = 109.52.
    QTest::newRow("records with more decimals add up as shown")
        << QStringList{"XS0,2024-02-01,50", "XS1,2024-03-08,100"}
        << QStringList{"HK1,2024-02-10,10.125", "HK2,2024-02-11,10.125", "HK3,2024-03-09,10.125", "HK4,2024-03-10,10.125"}
        << "2024-03-01" << "2024-03-31"
        << QStringList{"上期余额(欠款)|||50|20.24|29.76|-|", "2024-03-08|XS1|阿莫西林胶囊|100|-|-|-|",
                       "2024-03-09||客户付款|-|10.12|-|-|货款", "2024-03-10||客户付款|-|10.12|-|-|货款",
                       "小计|||100|20.24|-|-|", "总计|||100|20.24|109.52|-|"}
        << "29.76|100|20.24|109.52";

    // A period that began more than ten years ago still shows the opening row first.
    QTest::newRow("period older than ten years")
        << QStringList{"XS1,2013-05-10,100"} << QStringList{"HK1,2013-06-02,40"} << "2013-01-01" << "2013-12-31"
        << QStringList{"上期余额(欠款)|||0|0|0|-|", "2013-05-10|XS1|阿莫西林胶囊|100|-|-|-|",
                       "小计|||100|0|-|-|", "2013-06-02||客户付款|-|40|-|-|货款", "总计|||100|40|60|-|"}
        << "0|100|40|60";

    // A period that ends years ahead still shows the rows after its last month at the end.
    QTest::newRow("period ending years ahead")
        << QStringList{"XS1,2033-05-10,100"} << QStringList{"HK1,2024-03-10,30", "HK2,2033-06-01,5"}
        << "2024-03-01" << "2033-12-31"
        << QStringList{"上期余额(欠款)|||0|0|0|-|", "2033-05-10|XS1|阿莫西林胶囊|100|-|-|-|",
                       "小计|||100|0|-|-|", "2024-03-10||客户付款.|-|30|-|-|货款" + kNote,
                       "2033-06-01||客户付款|-|5|-|-|货款", "总计|||100|35|65|-|"}
        << "0|100|35|65";

    // Same day: the line comes before the receipt. Payments, purchases and records outside
    // the period are not this statement's.
    QTest::newRow("same day, other kinds and dates left out")
        << QStringList{"XS1,2024-03-08,100", "RK1,2024-03-08,70,入库单", "XS2,2024-05-01,9"}
        << QStringList{"HK1,2024-03-08,30", "HK2,2024-03-08,11,应付款", "HK3,2024-05-02,8"} << "2024-03-01"
        << "2024-03-31"
        << QStringList{"上期余额(欠款)|||0|0|0|-|", "2024-03-08|XS1|阿莫西林胶囊|100|-|-|-|",
                       "2024-03-08||客户付款|-|30|-|-|货款", "小计|||100|30|-|-|", "总计|||100|30|70|-|"}
        << "0|100|30|70";

    // A period that starts and ends inside months: money before the start counts in the
    // opening balance, the subtotals cover the period's part of their month only.
    QTest::newRow("period inside months")
        << QStringList{"XS1,2024-03-12,100", "XS2,2024-04-15,40"}
        << QStringList{"HK1,2024-03-05,25", "HK2,2024-04-18,10", "HK3,2024-04-25,7"} << "2024-03-10" << "2024-04-20"
        << QStringList{"上期余额(欠款)|||0|25|0|25|", "2024-03-12|XS1|阿莫西林胶囊|100|-|-|-|",
                       "小计|||100|0|-|-|", "2024-04-15|XS2|阿莫西林胶囊|40|-|-|-|",
                       "2024-04-18||客户付款|-|10|-|-|货款", "小计|||40|10|-|-|", "总计|||140|10|105|-|"}
        << "0|140|10|105";

    // The period holds its first and its last day, the opening balance everything before the
    // first day and nothing of it, and a month's subtotal its last day. Each boundary carries a
    // document and a receipt: the day before the start (2024-02-29), the start, a month's last
    // day (2024-03-31), the end and the day after the end.
    QTest::newRow("documents and receipts on the period's boundaries")
        << QStringList{"XS0,2024-02-29,200", "XS1,2024-03-01,100", "XS2,2024-03-31,40", "XS3,2024-04-20,30",
                       "XS4,2024-04-21,9"}
        << QStringList{"HK0,2024-02-29,50", "HK1,2024-03-01,10", "HK2,2024-03-31,20", "HK3,2024-04-20,5",
                       "HK4,2024-04-21,7"}
        << "2024-03-01" << "2024-04-20"
        << QStringList{"上期余额(欠款)|||200|50|150|-|", "2024-03-01|XS1|阿莫西林胶囊|100|-|-|-|",
                       "2024-03-01||客户付款|-|10|-|-|货款", "2024-03-31|XS2|阿莫西林胶囊|40|-|-|-|",
                       "2024-03-31||客户付款|-|20|-|-|货款", "小计|||140|30|-|-|",
                       "2024-04-20|XS3|阿莫西林胶囊|30|-|-|-|", "2024-04-20||客户付款|-|5|-|-|货款",
                       "小计|||30|5|-|-|", "总计|||170|35|285|-|"}
        << "150|170|35|285";

    // The last month with lines ends on a leap day inside the period: its receipt of that day
    // is in its subtotal; one on the end date, a month without lines, comes after it.
    QTest::newRow("receipt on the last day of the last month with lines")
        << QStringList{"XS0,2024-02-09,70", "XS1,2024-02-10,100", "XS9,2024-04-01,5"}
        << QStringList{"HK0,2024-02-09,25", "HK1,2024-02-29,60", "HK2,2024-03-31,15", "HK9,2024-04-01,3"}
        << "2024-02-10" << "2024-03-31"
        << QStringList{"上期余额(欠款)|||70|25|45|-|", "2024-02-10|XS1|阿莫西林胶囊|100|-|-|-|",
                       "2024-02-29||客户付款|-|60|-|-|货款", "小计|||100|60|-|-|",
                       "2024-03-31||客户付款|-|15|-|-|货款", "总计|||100|75|70|-|"}
        << "45|100|75|70";

    // Over more than a year each month is its year's: December 2023 and December 2024, January
    // 2024 and January 2025 get subtotals of their own with their own receipts, and a receipt
    // of February 2024 is in a month without lines although February 2025 has lines.
    QTest::newRow("period of fifteen months")
        << QStringList{"XS1,2023-12-05,100", "XS2,2024-01-10,10", "XS5,2024-12-20,7", "XS3,2025-01-10,20",
                       "XS4,2025-02-03,5"}
        << QStringList{"HK5,2023-12-31,6", "HK1,2024-01-15,3", "HK3,2024-02-10,1", "HK4,2024-12-25,2",
                       "HK2,2025-01-20,4"}
        << "2023-12-01" << "2025-02-28"
        << QStringList{"上期余额(欠款)|||0|0|0|-|", "2023-12-05|XS1|阿莫西林胶囊|100|-|-|-|",
                       "2023-12-31||客户付款|-|6|-|-|货款", "小计|||100|6|-|-|",
                       "2024-01-10|XS2|阿莫西林胶囊|10|-|-|-|", "2024-01-15||客户付款|-|3|-|-|货款",
                       "小计|||10|3|-|-|", "2024-12-20|XS5|阿莫西林胶囊|7|-|-|-|",
                       "2024-12-25||客户付款|-|2|-|-|货款", "小计|||7|2|-|-|",
                       "2025-01-10|XS3|阿莫西林胶囊|20|-|-|-|", "2025-01-20||客户付款|-|4|-|-|货款",
                       "小计|||20|4|-|-|", "2025-02-03|XS4|阿莫西林胶囊|5|-|-|-|", "小计|||5|0|-|-|",
                       "2024-02-10||客户付款.|-|1|-|-|货款" + kNote, "总计|||142|16|126|-|"}
        << "0|142|16|126";

    // The same month of two years, one right after the other in the lines: two months.
    QTest::newRow("March of two years in a row")
        << QStringList{"XS1,2023-03-10,100", "XS2,2024-03-10,50"}
        << QStringList{"HK1,2023-03-20,5", "HK2,2024-03-20,7"} << "2023-03-01" << "2024-03-31"
        << QStringList{"上期余额(欠款)|||0|0|0|-|", "2023-03-10|XS1|阿莫西林胶囊|100|-|-|-|",
                       "2023-03-20||客户付款|-|5|-|-|货款", "小计|||100|5|-|-|",
                       "2024-03-10|XS2|阿莫西林胶囊|50|-|-|-|", "2024-03-20||客户付款|-|7|-|-|货款",
                       "小计|||50|7|-|-|", "总计|||150|12|138|-|"}
        << "0|150|12|138";

    // A period of one day: the day before is the opening balance, the day after not there.
    QTest::newRow("period of one day")
        << QStringList{"XS0,2024-03-14,50", "XS1,2024-03-15,100", "XS2,2024-03-16,7"}
        << QStringList{"HK0,2024-03-14,20", "HK1,2024-03-15,30", "HK2,2024-03-16,4"} << "2024-03-15" << "2024-03-15"
        << QStringList{"上期余额(欠款)|||50|20|30|-|", "2024-03-15|XS1|阿莫西林胶囊|100|-|-|-|",
                       "2024-03-15||客户付款|-|30|-|-|货款", "小计|||100|30|-|-|", "总计|||100|30|100|-|"}
        << "30|100|30|100";
}

void PeriodStatementTest::rowsAndSummary()
{
    QFETCH(QStringList, documents);
    QFETCH(QStringList, money);
    QFETCH(QString, start);
    QFETCH(QString, end);
    for (const QString &d : documents) {
        const QStringList f = d.split(QLatin1Char(','));
        AddStoredDocument(*m_folder, f[0], kParty, f[1], f[2].toDouble(), f.value(3, QStringLiteral("出库单")));
    }
    for (const QString &m : money) {
        const QStringList f = m.split(QLatin1Char(','));
        AddMoneyRecord(*m_folder, f[0], kParty, f[1], f[2].toDouble(), QStringLiteral("货款"),
                       f.value(3, QStringLiteral("应收款")));
    }
    AddParty(*m_folder, kParty, QStringLiteral("0571-8888"));

    BuildPeriodStatement(MoneyKind::Income, kParty, Day(start.toLatin1()), Day(end.toLatin1()));

    QTEST(StatementRows(*m_folder), "rows");
    QFETCH(QString, summary);
    QCOMPARE(StatementSummary(*m_folder),
             QStringLiteral("%1|0571-8888|%2|%3|%4|2024-03-15|张会计").arg(kParty, start, end, summary));
    // Every row names the party and the period.
    QCOMPARE(m_folder->column(QStringLiteral("select distinct khbh||'|'||khmc||'|'||ksrq||'|'||jsrq||'|'||ifnull(zdjh,'null') from x_cwmxb")),
             QStringList{QStringLiteral("%1|%1|%2|%3|null").arg(kParty, start, end)});
}

// The table holds the rows in the order they were written: per month its lines, its money
// records and its subtotal; then the records of months without lines, those of the last month,
// the later ones, the last subtotal and the total.
void PeriodStatementTest::rowsAreWrittenMonthByMonth()
{
    AddStoredDocument(*m_folder, QStringLiteral("XS1"), kParty, QStringLiteral("2024-01-15"), 100);
    AddStoredDocument(*m_folder, QStringLiteral("XS2"), kParty, QStringLiteral("2024-03-08"), 60);
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-02-10"), 30);
    AddMoneyRecord(*m_folder, QStringLiteral("HK2"), kParty, QStringLiteral("2024-03-20"), 20);
    AddMoneyRecord(*m_folder, QStringLiteral("HK3"), kParty, QStringLiteral("2024-04-02"), 5);
    AddMoneyRecord(*m_folder, QStringLiteral("HK0"), kParty, QStringLiteral("2024-01-20"), 1);
    build("2024-01-01", "2024-04-30");
    QCOMPARE(m_folder->column(QStringLiteral("select strdrq||'|'||spmc from x_cwmxb order by iid")),
             (QStringList{"上期余额(欠款)|", "2024-01-15|阿莫西林胶囊", "2024-01-20|客户付款", "小计|",
                          "2024-03-08|阿莫西林胶囊", "2024-02-10|客户付款.", "2024-03-20|客户付款",
                          "2024-04-02|客户付款", "小计|", "总计|"}));
    QCOMPARE(StatementRows(*m_folder).at(3), QStringLiteral("小计|||100|1|-|-|"));
}

void PeriodStatementTest::sortKeysPlaceTheRowsOnScreen()
{
    AddStoredDocument(*m_folder, QStringLiteral("XS1"), kParty, QStringLiteral("2024-01-15"), 100);
    AddStoredDocument(*m_folder, QStringLiteral("XS2"), kParty, QStringLiteral("2024-03-08"), 60);
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-02-10"), 30);
    AddMoneyRecord(*m_folder, QStringLiteral("HK2"), kParty, QStringLiteral("2024-03-31"), 20);
    AddMoneyRecord(*m_folder, QStringLiteral("HK3"), kParty, QStringLiteral("2024-04-02"), 5);
    build("2024-01-01", "2024-04-30");
    // Opening 3650 days before today, a month's subtotal on its last day, the last one on the
    // period end; months without lines 3000 days after today, later records 3635, the total 3640.
    QCOMPARE(m_folder->column(QStringLiteral("select strdrq||'|'||spmc||'|'||pxdrq||'|'||ifnull(drq,'null') from x_cwmxb order by pxdrq,iid")),
             (QStringList{"上期余额(欠款)||2014-03-18|null", "2024-01-15|阿莫西林胶囊|2024-01-15|2024-01-15",
                          "小计||2024-01-31|null", "2024-03-08|阿莫西林胶囊|2024-03-08|2024-03-08",
                          "2024-03-31|客户付款|2024-03-31|2024-03-31", "小计||2024-04-30|null",
                          "2024-02-10|客户付款.|2032-06-01|2024-02-10", "2024-04-02|客户付款|2034-02-26|2024-04-02",
                          "总计||2034-03-03|null"}));
}

// A build writes nothing into the money records: each keeps the operator who entered it, of
// either kind (HK2 is a payment to the same name). Records whose operator column holds "N" or
// "Y" (marks an earlier version of the program left there) are shown like any other, once.
void PeriodStatementTest::moneyRecordsKeepTheirOperator()
{
    AddStoredDocument(*m_folder, QStringLiteral("XS1"), kParty, QStringLiteral("2024-03-08"), 100);
    AddStoredDocument(*m_folder, QStringLiteral("XS2"), kParty, QStringLiteral("2024-04-08"), 10);
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-03-09"), 30);
    AddMoneyRecord(*m_folder, QStringLiteral("HK2"), kParty, QStringLiteral("2024-03-10"), 11, QStringLiteral("付货款"),
                   QStringLiteral("应付款"));
    AddMoneyRecord(*m_folder, QStringLiteral("HK3"), kParty, QStringLiteral("2024-02-10"), 8);
    AddMoneyRecord(*m_folder, QStringLiteral("HK4"), QStringLiteral("别家"), QStringLiteral("2024-03-09"), 8);
    AddMoneyRecord(*m_folder, QStringLiteral("HK5"), kParty, QStringLiteral("2024-03-12"), 2);
    AddMoneyRecord(*m_folder, QStringLiteral("HK6"), kParty, QStringLiteral("2024-04-09"), 3);
    m_folder->exec(QStringLiteral("update x_hkb set czy='002' where zddh='HK1'"));
    m_folder->exec(QStringLiteral("update x_hkb set czy='Y' where zddh='HK5'"));
    m_folder->exec(QStringLiteral("update x_hkb set czy='N' where zddh='HK6'"));
    const QStringList before = m_folder->column(QStringLiteral("select zddh||'|'||czy from x_hkb order by zddh"));
    QCOMPARE(before, (QStringList{"HK1|002", "HK2|001", "HK3|001", "HK4|001", "HK5|Y", "HK6|N"}));

    build("2024-03-01", "2024-04-30");
    QCOMPARE(m_folder->column(QStringLiteral("select zddh||'|'||czy from x_hkb order by zddh")), before);
    QCOMPARE(StatementRows(*m_folder),
             (QStringList{"上期余额(欠款)|||0|8|0|8|", "2024-03-08|XS1|阿莫西林胶囊|100|-|-|-|",
                          "2024-03-09||客户付款|-|30|-|-|货款", "2024-03-12||客户付款|-|2|-|-|货款",
                          "小计|||100|32|-|-|", "2024-04-08|XS2|阿莫西林胶囊|10|-|-|-|",
                          "2024-04-09||客户付款|-|3|-|-|货款", "小计|||10|3|-|-|", "总计|||110|35|67|-|"}));
    build("2024-03-01", "2024-04-30", MoneyKind::Expense);
    QCOMPARE(m_folder->column(QStringLiteral("select zddh||'|'||czy from x_hkb order by zddh")), before);
}

void PeriodStatementTest::buildingAgainGivesTheSameStatement()
{
    AddStoredDocument(*m_folder, QStringLiteral("XS1"), kParty, QStringLiteral("2024-01-15"), 100);
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-02-10"), 30);
    AddMoneyRecord(*m_folder, QStringLiteral("HK2"), kParty, QStringLiteral("2024-01-20"), 20);
    build("2024-01-01", "2024-03-31");
    const QStringList first = StatementRows(*m_folder, QStringLiteral("iid"));
    const QString firstIds = m_folder->scalar(QStringLiteral("select min(iid) from x_cwmxb"));
    build("2024-01-01", "2024-03-31");
    QCOMPARE(StatementRows(*m_folder, QStringLiteral("iid")), first);
    QVERIFY(m_folder->scalar(QStringLiteral("select min(iid) from x_cwmxb")).toInt() > firstIds.toInt());
    QCOMPARE(m_folder->scalar(QStringLiteral("select count(*) from x_cwhzb")), QStringLiteral("1"));

    // A name spelt otherwise than the stored documents finds nothing.
    BuildPeriodStatement(MoneyKind::Income, QStringLiteral("仁和"), Day("2024-01-01"), Day("2024-03-31"));
    QCOMPARE(StatementRows(*m_folder),
             (QStringList{"上期余额(欠款)|||0|0|0|-|", "小计|||0|0|-|-|", "总计|||0|0|0|-|"}));
}

void PeriodStatementTest::payablesListInboundDocumentsAndPayments()
{
    AddStoredDocument(*m_folder, QStringLiteral("RK0"), kParty, QStringLiteral("2024-02-01"), 300, QStringLiteral("入库单"));
    AddStoredDocument(*m_folder, QStringLiteral("RK1"), kParty, QStringLiteral("2024-03-08"), 120, QStringLiteral("入库单"),
                      QStringLiteral("板蓝根颗粒"), 4);
    AddStoredDocument(*m_folder, QStringLiteral("XS1"), kParty, QStringLiteral("2024-03-09"), 999);
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-03-10"), 100, QStringLiteral("付货款"),
                   QStringLiteral("应付款"));
    AddMoneyRecord(*m_folder, QStringLiteral("HK2"), kParty, QStringLiteral("2024-04-10"), 50, QStringLiteral("付货款"),
                   QStringLiteral("应付款"));
    AddMoneyRecord(*m_folder, QStringLiteral("HK3"), kParty, QStringLiteral("2024-03-11"), 7);
    AddParty(*m_folder, kParty, QStringLiteral("客户电话"));
    AddParty(*m_folder, kParty, QStringLiteral("供应商电话"), QStringLiteral("供应商"));
    build("2024-03-01", "2024-04-30", MoneyKind::Expense);
    QCOMPARE(StatementRows(*m_folder),
             (QStringList{"上期余额(欠款)|||300|0|300|-|", "2024-03-08|RK1|板蓝根颗粒|120|-|-|-|",
                          "2024-03-10||购货付款|-|100|-|-|付货款", "小计|||120|100|-|-|",
                          "2024-04-10||购货付款|-|50|-|-|付货款", "总计|||120|150|270|-|"}));
    QCOMPARE(m_folder->scalar(QStringLiteral("select printf('%g|%g',sl,dj) from x_cwmxb where djh='RK1'")),
             QStringLiteral("4|30"));
    QCOMPARE(m_folder->scalar(QStringLiteral("select lxdh from x_cwhzb")), QStringLiteral("供应商电话"));
}

// A build that fails on its way leaves the statement it was to replace, and the markers, as
// they were.
void PeriodStatementTest::failedBuildKeepsThePreviousStatement()
{
    AddStoredDocument(*m_folder, QStringLiteral("XS1"), kParty, QStringLiteral("2024-03-08"), 100);
    AddMoneyRecord(*m_folder, QStringLiteral("HK1"), kParty, QStringLiteral("2024-03-09"), 30);
    build("2024-03-01", "2024-03-31");
    const QStringList before = StatementRows(*m_folder, QStringLiteral("iid"));
    const QString summary = StatementSummary(*m_folder);
    m_folder->exec(QStringLiteral("update x_hkb set czy='001'"));

    // The party's phone is read last of all.
    m_folder->exec(QStringLiteral("drop table x_khmcb"));
    QVERIFY_THROWS_EXCEPTION(DbError, build("2024-03-01", "2024-04-30"));
    QCOMPARE(StatementRows(*m_folder, QStringLiteral("iid")), before);
    QCOMPARE(StatementSummary(*m_folder), summary);
    QCOMPARE(m_folder->scalar(QStringLiteral("select czy from x_hkb")), QStringLiteral("001"));
}

QTEST_GUILESS_MAIN(PeriodStatementTest)
#include "test_periodstatement.moc"
