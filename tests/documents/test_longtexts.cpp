// A batch text longer than a field holds, typed into the line row of either entry page: it is
// refused by name before anything is written, instead of being cut short where nobody sees it
// (a sale then no longer matched its batch and was refused as beyond the stock).
#include "documents/entryline.h"
#include "documents/tabinboundentry.h"
#include "documents/tabsalesentry.h"
#include "platform/widgets/messages.h"
#include "shell/global.h"
#include "support/appfolder.h"
#include "support/entrydocuments.h"
#include "support/entrypagefixture.h"
#include "support/entrytesting.h"

#include <QComboBox>
#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const TestBatch kBatch{"阿莫西林胶囊", "0.25g*24粒", "A1", "2026-02-28", "国药准字H1", "华北制药", "2024-03-01",
                       "盒", "胶囊", "", ""};

// The batch with one of its key texts (named as in GoodsBatchFields()) made `length` long.
TestBatch WithLongText(const QString &field, int length)
{
    TestBatch b = kBatch;
    QString *texts[] = {&b.spmc, &b.xhgg, &b.ph, &b.yxrq, &b.pzwj, &b.sccj, &b.scrq};
    const QStringList fields{"spmc", "xhgg", "ph", "yxrq", "pzwj", "sccj", "scrq"};
    QString *text = texts[fields.indexOf(field)];
    *text = text->leftJustified(length, QLatin1Char('X'));
    return b;
}

// Types the header and the line on a fresh page of the kind and confirms the line.
template <class Page>
void ConfirmOn(const TestBatch &batch)
{
    EntryPageFixture<Page> page;
    page->header.date->setText(QStringLiteral("2024-03-15"));
    if constexpr (std::is_same_v<Page, TTabSalesEntry>)
        page->BitBtn9Click();
    else
        page->BitBtn113Click();
    MessageSeam::Clear();
    TypeHeader(page->header, {QStringLiteral("东方药房"), QStringLiteral("0571-1"), QStringLiteral("文三路1号"),
                              QStringLiteral("王丽"), QStringLiteral("李强"), QStringLiteral("常温")});
    page.confirm(batch, QStringLiteral("10"), QStringLiteral("2"));
}

} // namespace

class LongTextsTest : public QObject {
    Q_OBJECT
private slots:
    void entryPagesRefuseBatchTextsLongerThanAField_data();
    void entryPagesRefuseBatchTextsLongerThanAField();
};

void LongTextsTest::entryPagesRefuseBatchTextsLongerThanAField_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("field");
    QTest::addColumn<int>("length");
    QTest::addColumn<QString>("message"); // empty: the line is taken
    const QString tooLong = QStringLiteral("有32768个字符，最多只能容纳32767个字符，请改短后再输入！");
    QTest::newRow("sales, name as long as a field holds") << "sales" << "spmc" << 32767 << QString();
    QTest::newRow("sales, name one character longer") << "sales" << "spmc" << 32768 << "药品名称" + tooLong;
    QTest::newRow("sales, batch number one character longer") << "sales" << "ph" << 32768 << "批号" + tooLong;
    QTest::newRow("inbound, name as long as a field holds") << "inbound" << "spmc" << 32767 << QString();
    QTest::newRow("inbound, name one character longer") << "inbound" << "spmc" << 32768 << "药品名称" + tooLong;
    QTest::newRow("inbound, approval number one character longer")
        << "inbound" << "pzwj" << 32768 << "批准文号" + tooLong;
    QTest::newRow("inbound, manufacturer one character longer") << "inbound" << "sccj" << 32768 << "生产厂家" + tooLong;
}

void LongTextsTest::entryPagesRefuseBatchTextsLongerThanAField()
{
    QFETCH(QString, page);
    QFETCH(QString, field);
    QFETCH(int, length);
    QFETCH(QString, message);
    TestAppFolder app;
    // The batch is in the catalogue with stock, as a long name picked from the list would be,
    // and the stock check is on: a sale of it fits the stock.
    const TestBatch batch = WithLongText(field, length);
    AddCatalogue(batch, 12, 8);
    AddStock(batch, 100, 800);
    GlobalSettings->str_kc = QStringLiteral("Y");
    const QString partiesBefore = Rows(QStringLiteral("select * from x_khmcb")).join('\n');
    const QString makersBefore = Rows(QStringLiteral("select * from x_sccjb")).join('\n');

    if (page == QLatin1String("sales"))
        ConfirmOn<TTabSalesEntry>(batch);
    else
        ConfirmOn<TTabInboundEntry>(batch);

    const QString stored = QStringLiteral("length(%1)").arg(field == QLatin1String("pzwj") ? QStringLiteral("zl") : field);
    if (message.isEmpty()) {
        QCOMPARE(MessageSeam::Texts(), QStringList());
        // The whole text is on the line.
        QCOMPARE(Rows(QStringLiteral("select %1 from x_djmxlsb").arg(stored)), QStringList{QString::number(length)});
        return;
    }
    QCOMPARE(MessageSeam::Texts(), QStringList{message});
    QCOMPARE(CountOf(QStringLiteral("x_djmxlsb")), 0);
    QCOMPARE(Rows(QStringLiteral("select * from x_khmcb")).join('\n'), partiesBefore);
    QCOMPARE(Rows(QStringLiteral("select * from x_sccjb")).join('\n'), makersBefore);
}

QTEST_MAIN(LongTextsTest)
#include "test_longtexts.moc"
