#include "documents/entrypickers.h"

#include "documents/lineupkeep.h"
#include "platform/widgets/dbgrid.h"
#include "platform/widgets/waitcursor.h"
#include "platform/database/dbquery.h"
#include "platform/widgets/messages.h"
#include "platform/widgets/modalresult.h"
#include "platform/text/numbertext.h"
#include "shell/datamod.h"
#include "shell/formdccj.h"
#include "shell/formdckhxx.h"
#include "documents/formdcspxx.h"
#include "shell/global.h"
#include "shell/goodssearch.h"

#include <QColor>
#include <QComboBox>
#include <QLineEdit>

namespace {

// After the search: false when nothing matched (the query is closed and the focus moved on).
bool AnyMatch(Query *query, QWidget *focusWhenNone)
{
    if (!query->isEmpty())
        return true;
    query->close();
    if (focusWhenNone)
        focusWhenNone->setFocus(Qt::OtherFocusReason);
    return false;
}

// A single match is taken at once; several go through the dialog, which leaves the chosen row
// current. True when a row is to be taken.
template <typename Dialog>
bool SingleOrChosen(QWidget *owner, Query *query, const std::function<void(Dialog &)> &prepare = {})
{
    if (query->recordCount() == 1)
        return true;
    Dialog dialog(owner);
    if (prepare)
        prepare(dialog);
    return ExecModal(&dialog) == ModalResult::Yes;
}

void FillLine(const GoodsPick &pick, Query *goods)
{
    const LineControls &l = pick.line;
    l.barcode->setText(goods->text(QStringLiteral("spbh")));
    l.spec->setText(goods->text(QStringLiteral("xhgg")));
    l.name->setText(goods->text(QStringLiteral("spmc")));
    l.unit->setEditText(goods->text(QStringLiteral("dw")));
    l.price->setText(goods->text(pick.purchasePrice ? QStringLiteral("jhdj") : QStringLiteral("dj")));
    l.form->setText(goods->text(QStringLiteral("jx")));
    l.batch->setText(goods->text(QStringLiteral("ph")));
    l.expiry->setText(goods->text(QStringLiteral("yxrq")));
    l.approval->setEditText(goods->text(QStringLiteral("pzwj")));
    l.maker->setText(goods->text(QStringLiteral("sccj")));
    l.made->setText(goods->text(QStringLiteral("scrq")));
    // The party's own last price: what the customer last paid on a sale, what the supplier
    // was last paid on a purchase. A customer's price never prices a purchase.
    if (GlobalSettings->strjyjg == QLatin1String("Y")) {
        const auto price = pick.purchasePrice ? LastPurchasePrice(l.key(), pick.party->text())
                                              : LastPrice(l.key(), pick.party->text());
        if (price)
            l.price->setText(GeneralNumberText(*price));
    }
    l.quantity->setFocus(Qt::OtherFocusReason);
}

} // namespace

void PickParty(QWidget *owner, const PartyPick &pick)
{
    PartyLookupMode = pick.suppliers;
    Query *parties = DemoDM->qdckh;
    parties->close();
    parties->setSql(QStringLiteral(
        "select * from x_khmcb where (khmc like :khmc or pyzjh like :pyzjh) and bz= :bz order by khmc collate PINYIN "));
    const QString pattern = QLatin1Char('%') + pick.name->text() + QLatin1Char('%');
    parties->setText(QStringLiteral("khmc"), pattern);
    parties->setText(QStringLiteral("pyzjh"), pattern);
    parties->setText(QStringLiteral("bz"), pick.suppliers ? kSupplierKind : kCustomerKind);
    parties->open();
    if (parties->isEmpty() && !pick.messageWhenNone.isEmpty())
        ShowMessage(pick.messageWhenNone);
    if (!AnyMatch(parties, pick.focusWhenNone))
        return;
    if (SingleOrChosen<TFormdckhxx>(owner, parties)) {
        pick.name->setText(parties->text(QStringLiteral("khmc")));
        if (pick.phone)
            pick.phone->setText(parties->text(QStringLiteral("khdh")));
        if (pick.address)
            pick.address->setText(parties->text(QStringLiteral("khdz")));
        pick.focusWhenFilled->setFocus(Qt::OtherFocusReason);
    }
    parties->close();
}

void PickGoods(QWidget *owner, const GoodsPick &pick)
{
    Query *goods = DemoDM->qdcsp;
    {
        // The wait cursor goes before the list may show.
        const WaitCursor wait;
        // An empty barcode lists the start of the catalogue, not all of it.
        OpenGoodsSearch(goods, pick.line.barcode->text(), false, GoodsOrder::NameAndSize);
    }
    if (!AnyMatch(goods, pick.focusWhenNone))
        return;
    // The list shows the price the line takes: the sales price on sales, the purchase price
    // on inbound documents.
    const std::function<void(TFormdcspxx &)> showPrice = [&pick](TFormdcspxx &dialog) {
        const QString shown = pick.purchasePrice ? QStringLiteral("jhdj") : QStringLiteral("dj");
        const QString hidden = pick.purchasePrice ? QStringLiteral("dj") : QStringLiteral("jhdj");
        // Given as columns, so the width stays when the dialog searches again; giving columns
        // drops title colours, so the stock title is painted red again.
        QList<GridColumn> columns = dialog.DBGrid1->columns();
        for (int i = 0; i < columns.size(); ++i) {
            GridColumn &c = columns[i];
            if (c.field == shown) {
                c.visible = true;
                c.width = 88;
            } else if (c.field == hidden) {
                c.visible = false;
            }
        }
        dialog.DBGrid1->setColumns(columns);
        for (int i = 0; i < columns.size(); ++i) {
            if (columns.at(i).field == QLatin1String("sl"))
                dialog.DBGrid1->setColumnTitleStyle(i, Qt::red);
        }
    };
    if (SingleOrChosen<TFormdcspxx>(owner, goods, showPrice))
        FillLine(pick, goods);
    goods->close();
}

void PickManufacturer(QWidget *owner, QLineEdit *maker, QWidget *focusWhenNone, QWidget *focusWhenFilled)
{
    Query *makers = DemoDM->qdccj;
    makers->close();
    makers->setSql(QStringLiteral("select * from x_sccjb where sccj like :sccj or pyzjh like :pyzjh order by iid "));
    const QString pattern = maker->text() + QLatin1Char('%');
    makers->setText(QStringLiteral("sccj"), pattern);
    makers->setText(QStringLiteral("pyzjh"), pattern);
    makers->open();
    if (!AnyMatch(makers, focusWhenNone))
        return;
    if (SingleOrChosen<TFormdccj>(owner, makers)) {
        maker->setText(makers->text(QStringLiteral("sccj")));
        focusWhenFilled->setFocus(Qt::OtherFocusReason);
    }
    makers->close();
}
