// A stored document changed again and again on its entry page: each round loads it with the
// previous-document button, changes it, and saves it; the stock must follow exactly what the
// stored version holds after every save, also when one batch stands on several lines and the
// stock check is on.
#include "app/formmain.h"
#include "documents/formxgyh.h"
#include "documents/tabinboundentry.h"
#include "documents/tabsalesentry.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/panelstatusbar.h"
#include "shell/global.h"
#include "support/appfolder.h"
#include "support/entrydocuments.h"
#include "support/startedwindow.h"

#include <QLineEdit>
#include <QPushButton>
#include <QtTest>

namespace {

const TypedHeader kCustomer{"杭州康宁大药房", "0571-86021234", "文三路88号", "王丽", "李强", "阴凉", ""};
const TypedHeader kSupplier{"华东医药", "0571-7", "莫干山路1号", "王丽", "李强", "常温", ""};

const QString kStock = QStringLiteral("select ph,sl,je from x_jxcb order by ph");
const QString kRefused = QStringLiteral("数量超出库存数量，不能出库！");

// The stored lines of the document (batch|quantity, in entry order) and its header totals.
QStringList stored(const QString &number)
{
    return Rows(QStringLiteral("select ph,sl from x_djmxb where djh='%1' order by iid").arg(number))
           << Rows(QStringLiteral("select 'total',zsl,zje from x_djhzb where djh='%1'").arg(number));
}

// Changes the quantity of one line in the line dialog "数据修改".
void changeQuantity(DbGrid *grid, int row, const QString &quantity)
{
    MessageSeam::ExpectDialog([quantity](QDialog *dialog) {
        auto *form = qobject_cast<TFormxgyh *>(dialog);
        if (!form)
            return 0;
        form->Edit5->setText(quantity);
        form->BitBtn2->click();
        return form->result();
    });
    DoubleClickRow(grid, row);
}

} // namespace

class DocumentCyclesTest : public QObject {
    Q_OBJECT
private slots:
    void salesDocumentChangedThreeTimes();
    void inboundDocumentChangedThreeTimes();
    void splitQuantityNeverTakesMoreThanTheStock();
};

// Stock at the start: A1 10 (purchase price 8), V1 10 (price 3). The document sells A1 3 and
// A1 4 on two lines and V1 2.
void DocumentCyclesTest::salesDocumentChangedThreeTimes()
{
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    GlobalSettings->str_kc = QStringLiteral("Y");
    AddCatalogue(kAmox, 12, 8);
    AddStock(kAmox, 10, 80);
    AddCatalogue(kVitC, 5, 3);
    AddStock(kVitC, 10, 30);
    TTabSalesEntry *sales = Formmain->page<TTabSalesEntry>();
    const QString number = QStringLiteral("XS240315000001");

    ConfirmLines(sales, kCustomer, {{kAmox, "12", "3"}, {kAmox, "12", "4"}, {kVitC, "5", "2"}});
    QCOMPARE(MessageSeam::Texts(), QStringList());
    sales->document.save->click();
    // A1 10 - 7 = 3, value 3 x 8; V1 10 - 2 = 8, value 8 x 3.
    QCOMPARE(Rows(kStock), (QStringList{"A1|3|24", "V1|8|24"}));
    QCOMPARE(stored(number), (QStringList{"A1|3", "A1|4", "V1|2", "total|9|94"}));

    // Round 1: a third A1 line of 3. The 7 the stored version took out come back at the save,
    // so 3 + 7 = 10 cover 3 + 4 + 3 = 10 exactly; one more is refused.
    sales->document.previous->click();
    QCOMPARE(sales->header.number->text(), number);
    MessageSeam::Clear();
    ConfirmLines(sales, kCustomer, {{kAmox, "12", "3"}, {kAmox, "12", "1"}});
    QCOMPARE(MessageSeam::Texts(), QStringList{kRefused});
    sales->document.save->click();
    QCOMPARE(Rows(kStock), (QStringList{"A1|0|0", "V1|8|24"}));
    QCOMPARE(stored(number), (QStringList{"A1|3", "A1|4", "V1|2", "A1|3", "total|12|130"}));

    // Round 2: the A1 line of 4 deleted: 4 come back, A1 0 + 4.
    sales->document.previous->click();
    QCOMPARE(sales->document.grid->model()->rowCount(), 4);
    MessageSeam::Clear();
    MessageSeam::ScriptAnswers({MsgResult::Yes});
    ClickRow(sales->document.grid, 1);
    sales->line.remove->click();
    sales->document.save->click();
    QCOMPARE(MessageSeam::Texts().size(), 1); // the question of the line deletion
    QCOMPARE(Rows(kStock), (QStringList{"A1|4|32", "V1|8|24"}));
    QCOMPARE(stored(number), (QStringList{"A1|3", "V1|2", "A1|3", "total|8|82"}));

    // Round 3: the first A1 line raised from 3 to 5 in the line dialog, and V1 from 2 to 1:
    // A1 10 - 5 - 3 = 2, V1 10 - 1 = 9.
    sales->document.previous->click();
    changeQuantity(sales->document.grid, 0, QStringLiteral("5"));
    changeQuantity(sales->document.grid, 1, QStringLiteral("1"));
    QCOMPARE(MessageSeam::PendingDialogs(), 0);
    sales->document.save->click();
    QCOMPARE(Rows(kStock), (QStringList{"A1|2|16", "V1|9|27"}));
    QCOMPARE(stored(number), (QStringList{"A1|5", "V1|1", "A1|3", "total|9|101"}));
}

// The same rounds on the inbound page: stock A1 10, V1 10; bought A1 3 and A1 4 on two lines
// and V1 2 (purchase prices 8 and 3 from the catalogue for the value).
void DocumentCyclesTest::inboundDocumentChangedThreeTimes()
{
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    AddCatalogue(kAmox, 12, 8);
    AddStock(kAmox, 10, 80);
    AddCatalogue(kVitC, 5, 3);
    AddStock(kVitC, 10, 30);
    TTabInboundEntry *inbound = Formmain->page<TTabInboundEntry>();
    window.show(inbound);
    const QString number = QStringLiteral("RK240315000001");

    ConfirmLines(inbound, kSupplier, {{kAmox, "8", "3"}, {kAmox, "8", "4"}, {kVitC, "3", "2"}});
    inbound->document.save->click();
    QCOMPARE(Rows(kStock), (QStringList{"A1|17|136", "V1|12|36"}));
    QCOMPARE(stored(number), (QStringList{"A1|3", "A1|4", "V1|2", "total|9|62"}));

    // Round 1: a third A1 line of 3.
    inbound->document.previous->click();
    QCOMPARE(inbound->header.number->text(), number);
    ConfirmLines(inbound, kSupplier, {{kAmox, "8", "3"}});
    inbound->document.save->click();
    QCOMPARE(Rows(kStock), (QStringList{"A1|20|160", "V1|12|36"}));
    QCOMPARE(stored(number), (QStringList{"A1|3", "A1|4", "V1|2", "A1|3", "total|12|86"}));

    // Round 2: the A1 line of 4 deleted.
    inbound->document.previous->click();
    MessageSeam::ScriptAnswers({MsgResult::Yes});
    ClickRow(inbound->document.grid, 1);
    inbound->line.remove->click();
    inbound->document.save->click();
    QCOMPARE(Rows(kStock), (QStringList{"A1|16|128", "V1|12|36"}));
    QCOMPARE(stored(number), (QStringList{"A1|3", "V1|2", "A1|3", "total|8|54"}));

    // Round 3: the first A1 line from 3 to 5, V1 from 2 to 1: A1 10 + 5 + 3, V1 10 + 1.
    inbound->document.previous->click();
    changeQuantity(inbound->document.grid, 0, QStringLiteral("5"));
    changeQuantity(inbound->document.grid, 1, QStringLiteral("1"));
    QCOMPARE(MessageSeam::PendingDialogs(), 0);
    inbound->document.save->click();
    QCOMPARE(Rows(kStock), (QStringList{"A1|18|144", "V1|11|33"}));
    QCOMPARE(stored(number), (QStringList{"A1|5", "V1|1", "A1|3", "total|9|67"}));
}

// With 10 in stock, lines of 8, 8 and 11 of one batch: the first takes 8 and leaves 2, the
// second and the third are refused; the saved document leaves 2 in stock, never less than 0.
void DocumentCyclesTest::splitQuantityNeverTakesMoreThanTheStock()
{
    StartedWindow window;
    QVERIFY(StartForDocuments(window));
    GlobalSettings->str_kc = QStringLiteral("Y");
    AddCatalogue(kAmox, 12, 8);
    AddStock(kAmox, 10, 80);
    TTabSalesEntry *sales = Formmain->page<TTabSalesEntry>();
    ConfirmLines(sales, kCustomer, {{kAmox, "12", "8"}, {kAmox, "12", "8"}, {kAmox, "12", "11"}});
    QCOMPARE(MessageSeam::Texts(), (QStringList{kRefused, kRefused}));
    QCOMPARE(Rows(QStringLiteral("select sl from x_djmxlsb")), QStringList{"8"});
    sales->document.save->click();
    QCOMPARE(Rows(kStock), QStringList{"A1|2|16"});
}

QTEST_MAIN(DocumentCyclesTest)
#include "test_documentcycles.moc"
