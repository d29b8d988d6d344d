#include "app/formmain.h"
#include "documents/tabinboundlines.h"
#include "documents/tabsaleslines.h"
#include "documents/tabsummary.h"
#include "masterdata/tabstock.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/pagecontrol.h"
#include "shell/datamod.h"
#include "store/documentstore.h"
#include "support/appfolder.h"
#include "support/documentlines.h"
#include "support/mainwindow.h"

#include <QtTest>

namespace {

const QString kNumber = QStringLiteral("XS240315000001");

// Every row of `q` joined field by field with "|", in the order listed.
QStringList Listed(Query *q, const QStringList &fields)
{
    QStringList rows;
    if (!q->isActive())
        return rows;
    for (q->first(); !q->eof(); q->next()) {
        QStringList values;
        for (const QString &field : fields)
            values << q->text(field);
        rows << values.join(QLatin1Char('|'));
    }
    return rows;
}

} // namespace

// A page in sight shows a change the store made at once, with no call of its own: the store's
// notice reaches it through the main window.
class DataChangesTest : public QObject {
    Q_OBJECT
private slots:
    void pageInSightShowsASave_data();
    void pageInSightShowsASave();
};

void DataChangesTest::pageInSightShowsASave_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("query");
    QTest::addColumn<QStringList>("fields");
    QTest::addColumn<QStringList>("after");
    QTest::newRow("summary") << "TabSheet3" << "qdjhz" << QStringList{"djh", "zsl"}
                             << QStringList{kNumber + QStringLiteral("|4")};
    QTest::newRow("sales lines") << "TabSheet2" << "qdjcx" << QStringList{"djh", "spmc", "sl"}
                                 << QStringList{kNumber + QStringLiteral("|药品1|2"), kNumber + QStringLiteral("|药品2|2")};
    QTest::newRow("stock") << "TabSheet7" << "qtj" << QStringList{"spmc", "sl"}
                           << QStringList{QStringLiteral("药品1|-2"), QStringLiteral("药品2|-2")};
}

void DataChangesTest::pageInSightShowsASave()
{
    QFETCH(QString, page);
    QFETCH(QString, query);
    QFETCH(QStringList, fields);
    QFETCH(QStringList, after);
    TestAppFolder app(QDateTime(QDate(2024, 3, 20), QTime(10, 0)));
    MainWindowFixture windows;
    QVERIFY(windows.startAsSuperUser());
    MessageSeam::Clear();
    auto *shown = Formmain->findChild<QWidget *>(page);
    QVERIFY(shown);
    // As the operator's click on its tab does: the page lists what it shows.
    Formmain->pg1->setCurrentWidget(shown);
    auto *listed = DemoDM->findChild<Query *>(query);
    QVERIFY(listed);
    QCOMPARE(Listed(listed, fields), QStringList());

    // A sale of two lines saved while the page is in sight.
    AddLines(QStringLiteral("x_djmxlsb"), kNumber, QStringLiteral("出库单"), 2);
    DocumentHeader header;
    header.date = QDate(2024, 3, 15);
    header.party = QStringLiteral("杭州康宁大药房");
    header.totalQuantity = 4;
    header.totalAmount = 50;
    QCOMPARE(StoreScratchDocument(DocumentKind::Sales, header), kNumber);
    QCOMPARE(Listed(listed, fields), after);
    QCOMPARE(MessageSeam::Texts(), QStringList());
}

QTEST_MAIN(DataChangesTest)
#include "test_datachanges.moc"
