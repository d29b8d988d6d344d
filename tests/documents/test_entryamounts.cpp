// The amount of a line on the sales and the inbound entry pages: the same price and quantity
// give the same amount on both, in the line row and on the confirmed line.
#include "documents/entryline.h"
#include "documents/tabinboundentry.h"
#include "documents/tabsalesentry.h"
#include "platform/widgets/messages.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "support/appfolder.h"
#include "support/entrydocuments.h"
#include "support/entrytesting.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

class EntryAmountsTest : public QObject {
    Q_OBJECT
private slots:
    void sameAmountOnBothPages_data();
    void sameAmountOnBothPages();
};

// Worked from the numbers as they are held: 1.2345 is 1.23449999999999993..., so 1.2345 x 10
// lies just below 12.345 and goes down; 0.335 is 0.33500000000000001998..., so 0.335 x 3 lies
// just above 1.005 and goes up; 0.0026 x 25 = 0.06499999999999999701... goes down although the
// double nearest to it (0.065000000000000002) lies above the half; 5.125 x 3 = 15.375 exactly,
// the half cent to the even 15.38.
void EntryAmountsTest::sameAmountOnBothPages_data()
{
    QTest::addColumn<QString>("price");
    QTest::addColumn<QString>("quantity");
    QTest::addColumn<QString>("amount");
    QTest::newRow("just below the half cent") << "1.2345" << "10" << "12.34";
    QTest::newRow("just above the half cent") << "0.335" << "3" << "1.01";
    QTest::newRow("below, its double above") << "0.0026" << "25" << "0.06";
    QTest::newRow("an exact half to even") << "5.125" << "3" << "15.38";
    QTest::newRow("negative quantity") << "0.335" << "-3" << "-1.01";
}

void EntryAmountsTest::sameAmountOnBothPages()
{
    QFETCH(QString, price);
    QFETCH(QString, quantity);
    QFETCH(QString, amount);
    TestAppFolder app;
    MessageSeam::StartRecording();
    GlobalSettings->str_kc = QStringLiteral("N");

    // The line typed key by key into a page's price and quantity, then confirmed: what the
    // amount edit shows and what the scratch line holds.
    const auto typeAndConfirm = [&](const LineControls &line, QPushButton *confirm) {
        TypeLine(line, kAmox, QString(), QString());
        for (auto [edit, text] : {std::pair{line.price, price}, std::pair{line.quantity, quantity}}) {
            edit->selectAll();
            QTest::keyClicks(edit, text);
        }
        const QString shown = line.amount->text();
        confirm->click();
        return shown + QLatin1Char('/') + Rows(QStringLiteral("select je from x_djmxlsb")).join(QLatin1Char(','));
    };

    TTabSalesEntry sales;
    sales.bindDataSources(DemoDM);
    sales.header.date->setText(QStringLiteral("2024-03-15"));
    sales.BitBtn9Click();
    sales.header.party->setText(QStringLiteral("杭州康宁大药房"));
    QCOMPARE(typeAndConfirm(sales.line, sales.line.confirm), amount + QLatin1Char('/') + amount);

    TTabInboundEntry inbound;
    inbound.bindDataSources(DemoDM);
    inbound.BitBtn113Click();
    inbound.header.party->setText(QStringLiteral("华东医药"));
    QCOMPARE(typeAndConfirm(inbound.line, inbound.line.confirm), amount + QLatin1Char('/') + amount);

    QCOMPARE(MessageSeam::Texts(), QStringList{});
    MessageSeam::StopRecording();
}

QTEST_MAIN(EntryAmountsTest)
#include "test_entryamounts.moc"
