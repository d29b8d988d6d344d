/*
 * Builds the scratch line that a confirmed entry line writes, and looks up remembered prices for a
 * batch. NewScratchLine copies the header texts, the line's goods key and controls, and the
 * converted values into a ScratchLine, adding pinyin initials of the party and goods names.
 * LastPrice and LastPurchasePrice share the query DemoDM->qcx. Each one closes it, sets its SQL,
 * binds the batch key and the party, and then hands it to FirstPrice, which opens it, reads dj and
 * closes it again.
 */
#include "documents/lineupkeep.h"

#include "platform/database/dbquery.h"
#include "shell/datamod.h"
#include "platform/text/pinyin.h"

#include <QComboBox>
#include <QLineEdit>

namespace {

// The last price of a batch is kept per customer.
QString PriceCondition()
{
    // GoodsKey::bind fills the parameters of GoodsBatchMatch; the caller sets khmc itself.
    return QStringLiteral("where") + GoodsBatchMatch() + QStringLiteral("and khmc= :khmc ");
}

} // namespace

ScratchLine NewScratchLine(DocumentKind kind, const EntryHeaderControls &header, const LineControls &line,
                           const LineValues &values, double jhdj)
{
    // The key is read once, so the name, spec, maker, batch, approval number and both dates all
    // come from the same snapshot of the line.
    const GoodsKey key = line.key();
    ScratchLine l;
    l.djh = header.number->text();
    l.khmc = header.party->text();
    l.khzjh = PinyinInitials(l.khmc);
    l.khdh = header.phone->text();
    l.khdz = header.address->text();
    l.drq = values.date;
    l.jsr = header.handler->currentText();
    l.spmc = key.spmc;
    l.spzjh = PinyinInitials(key.spmc);
    l.xhgg = key.xhgg;
    l.dw = line.unit->currentText();
    l.dj = values.price;
    l.sl = values.quantity;
    l.je = values.amount;
    l.ylk = header.storage->currentText();
    l.ywy = header.salesman->currentText();
    l.sccj = key.sccj;
    l.jx = line.form->text();
    l.ph = key.ph;
    l.zl = key.pzwj;
    l.yxrq = key.yxrq;
    // djlx holds the kind's text, and LastPurchasePrice filters stored lines by that same text.
    l.djlx = DocumentKindText(kind);
    l.jhdj = jhdj;
    l.scrq = key.scrq;
    l.sgdh = header.manualNo->text();
    l.spbh = line.barcode->text();
    return l;
}

namespace {

// Opens a prepared price query: dj of its first row, none without a row.
std::optional<double> FirstPrice(Query *query)
{
    // The query is closed again, so the shared qcx is left closed for its next user.
    query->open();
    std::optional<double> price;
    if (!query->isEmpty())
        price = query->asFloat(QStringLiteral("dj"));
    query->close();
    return price;
}

} // namespace

std::optional<double> LastPrice(const GoodsKey &key, const QString &party)
{
    Query *cx = DemoDM->qcx;
    // qcx may still be open from another use, and its SQL is replaced only once it is closed.
    cx->close();
    cx->setSql(QStringLiteral("select dj   from x_jyb ") + PriceCondition());
    key.bind(*cx);
    cx->setText(QStringLiteral("khmc"), party);
    return FirstPrice(cx);
}

std::optional<double> LastPurchasePrice(const GoodsKey &key, const QString &supplier)
{
    Query *cx = DemoDM->qcx;
    cx->close();
    // Newest first by document date, then by entry order (iid), with one row, so FirstPrice reads
    // the supplier's latest inbound line.
    cx->setSql(QStringLiteral("select dj from x_djmxb where djlx= :djlx and khmc= :khmc and") + DocumentLineMatch()
               + QStringLiteral("order by drq desc,iid desc limit 1"));
    key.bind(*cx);
    cx->setText(QStringLiteral("djlx"), DocumentKindText(DocumentKind::Inbound));
    cx->setText(QStringLiteral("khmc"), supplier);
    return FirstPrice(cx);
}
