#include "platform/database/datasource.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "platform/report/report.h"
#include "platform/report/reportdesigner.h"
#include "platform/text/numbertext.h"
#include "platform/widgets/messages.h"
#include "shell/datamod.h"
#include "support/appfolder.h"

#include <QComboBox>
#include <QtTest>

// The numbers a printed report shows, in every display format the designer offers a text
// object, for the values a pharmacy's prints meet: thousands, negatives, zero, halves.
namespace {

// The formats in the designer's order; "price" is the unit price's format, which a print of
// unit prices with three decimals sets to "0.000".
const QStringList kFormats{QString(), QStringLiteral("0.00"), QStringLiteral("#,##0.00"), QStringLiteral("0"),
                           QStringLiteral("price")};

ReportObject Field(const QString &column, const QString &format, int at)
{
    ReportObject o;
    o.name = QStringLiteral("Memo%1").arg(at + 1);
    o.text = QStringLiteral("[nums.\"%1\"]").arg(column);
    o.format = format;
    o.x = at * 25;
    o.width = 24;
    o.height = 5;
    return o;
}

} // namespace

class ReportNumbersTest : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();

    void designerOffersTheFormatsPinnedHere();
    void printedNumbersInEveryFormat_data();
    void printedNumbersInEveryFormat();

private:
    TestAppFolder *m_app = nullptr;
};

void ReportNumbersTest::init()
{
    m_app = new TestAppFolder;
    MessageSeam::StartRecording();
}

void ReportNumbersTest::cleanup()
{
    MessageSeam::StopRecording();
    delete m_app;
}

// A format added to the designer needs its column in the table below.
void ReportNumbersTest::designerOffersTheFormatsPinnedHere()
{
    Report report(QStringLiteral("rep"));
    ReportDesigner designer(&report);
    auto *formats = designer.findChild<QComboBox *>(QStringLiteral("ObjectFormat"));
    QVERIFY(formats);
    QStringList offered;
    for (int i = 0; i < formats->count(); ++i)
        offered << formats->itemText(i);
    QCOMPARE(offered, kFormats);
}

void ReportNumbersTest::printedNumbersInEveryFormat_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QStringList>("shown"); // in the formats of kFormats, in order
    QTest::newRow("zero") << 0.0 << QStringList{"0", "0.00", "0.00", "0", "0.000"};
    QTest::newRow("whole") << 12.0 << QStringList{"12", "12.00", "12.00", "12", "12.000"};
    QTest::newRow("thousands") << 1234567.891 << QStringList{"1234567.891", "1234567.89", "1,234,567.89", "1234568", "1234567.891"};
    QTest::newRow("exactly a thousand") << 1000.0 << QStringList{"1000", "1000.00", "1,000.00", "1000", "1000.000"};
    QTest::newRow("below a thousand") << 999.99 << QStringList{"999.99", "999.99", "999.99", "1000", "999.990"};
    QTest::newRow("rounding up to a thousand") << 999.995 << QStringList{"999.995", "1000.00", "1,000.00", "1000", "999.995"};
    QTest::newRow("millions of a large order") << 1308758.16 << QStringList{"1308758.16", "1308758.16", "1,308,758.16", "1308758", "1308758.160"};
    QTest::newRow("hundred billions") << 123456789012.5 << QStringList{"123456789012.5", "123456789012.50", "123,456,789,012.50", "123456789013", "123456789012.500"};
    QTest::newRow("negative") << -1234.5 << QStringList{"-1234.5", "-1234.50", "-1,234.50", "-1235", "-1234.500"};
    QTest::newRow("negative thousands") << -1234567.891 << QStringList{"-1234567.891", "-1234567.89", "-1,234,567.89", "-1234568", "-1234567.891"};
    QTest::newRow("negative below a thousand") << -999.0 << QStringList{"-999", "-999.00", "-999.00", "-999", "-999.000"};
    // Halves round away from zero, judged on the number as printed: 2.675 is held as
    // 2.67499999..., and prints as 2.68.
    QTest::newRow("a half cent held below the half") << 2.675 << QStringList{"2.675", "2.68", "2.68", "3", "2.675"};
    QTest::newRow("a half cent") << 0.125 << QStringList{"0.125", "0.13", "0.13", "0", "0.125"};
    QTest::newRow("a half") << 2.5 << QStringList{"2.5", "2.50", "2.50", "3", "2.500"};
    QTest::newRow("a negative half") << -2.5 << QStringList{"-2.5", "-2.50", "-2.50", "-3", "-2.500"};
    QTest::newRow("a negative half cent") << -0.005 << QStringList{"-0.005", "-0.01", "-0.01", "0", "-0.005"};
    QTest::newRow("a half of a price's last place") << 1234.5675 << QStringList{"1234.5675", "1234.57", "1,234.57", "1235", "1234.568"};
    QTest::newRow("a price just below the half") << 9.9994999 << QStringList{"9.9994999", "10.00", "10.00", "10", "9.999"};
    // A negative that rounds to zero shows no sign.
    QTest::newRow("negative, rounding to zero") << -0.0004 << QStringList{"-0.0004", "0.00", "0.00", "0", "0.000"};
    QTest::newRow("small") << 0.1 << QStringList{"0.1", "0.10", "0.10", "0", "0.100"};
}

// Each value stored as a number and as the text a print buffer holds: both print alike.
void ReportNumbersTest::printedNumbersInEveryFormat()
{
    QFETCH(double, value);
    QFETCH(QStringList, shown);
    m_app->exec(QStringLiteral("create table t_num(r real, t text)"));
    DbStatement insert(&DemoDM->democnn, QStringLiteral("insert into t_num(r,t) values(:r,:t)"));
    insert.setValue(QStringLiteral("r"), value);
    insert.setText(QStringLiteral("t"), GeneralNumberText(value));
    insert.execute();

    Query query(&DemoDM->democnn, QStringLiteral("nums_q"));
    query.setSql(QStringLiteral("select * from t_num"));
    ReportDataSet nums(&query, QStringLiteral("nums"));
    ReportBand band;
    band.name = QStringLiteral("MasterData1");
    band.type = ReportBandType::MasterData;
    band.dataSet = QStringLiteral("nums");
    band.height = 6;
    for (const QString &column : {QStringLiteral("r"), QStringLiteral("t")}) {
        for (const QString &format : kFormats)
            band.objects << Field(column, format, int(band.objects.size()));
    }
    ReportTemplate t;
    t.page = {280, 40, 5, 5, 5, 5};
    t.bands = {band};
    Report report(QStringLiteral("rep"));
    report.addDataSet(&nums);
    report.setFormat(QStringLiteral("price"), QStringLiteral("0.000"));
    report.setReportTemplate(t);
    report.prepare();
    QCOMPARE(report.pageTexts(), QStringList{(shown + shown).join(QLatin1Char('\n'))});
    QCOMPARE(MessageSeam::Texts(), QStringList());
}

QTEST_MAIN(ReportNumbersTest)
#include "test_reportnumbers.moc"
