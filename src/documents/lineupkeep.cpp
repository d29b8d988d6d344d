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
    return QStringLiteral("where") + GoodsBatchMatch() + QStringLiteral("and khmc= :khmc ");
}

qint64 CountOf(const QString &sql, const QString &param, const QString &value, const QString &bz = QString())
{
    Query *cx = DemoDM->qcx;
    cx->close();
    cx->setSql(sql);
    cx->setText(param, value);
    if (!bz.isEmpty())
        cx->setText(QStringLiteral("bz"), bz);
    cx->open();
    const qint64 count = cx->asInt(QStringLiteral("expr1001"));
    cx->close();
    return count;
}

} // namespace

void InsertScratchLine(const ScratchLine &l)
{
    Query *in = DemoDM->qin;
    in->close();
    in->clearSql();
    in->addSql(QStringLiteral("insert into x_djmxlsb(djh,khmc,khzjh,khdh,khdz,drq,jsr,spmc,spzjh,xhgg,dw,dj,sl,je,ylk,ywy,sccj,jx,ph,zl,yxrq,djlx,jhdj,scrq,sgdh,spbh) "));
    in->addSql(QStringLiteral(" values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:spmc,:spzjh,:xhgg,:dw,:dj,:sl,:je,:ylk,:ywy,:sccj,:jx,:ph,:zl,:yxrq,:djlx,:jhdj,:scrq,:sgdh,:spbh)"));
    const std::pair<const char *, const QString *> texts[] = {
        {"djh", &l.djh}, {"khmc", &l.khmc}, {"khzjh", &l.khzjh}, {"khdh", &l.khdh}, {"khdz", &l.khdz},
        {"jsr", &l.jsr}, {"spmc", &l.spmc}, {"spzjh", &l.spzjh}, {"xhgg", &l.xhgg}, {"dw", &l.dw},
        {"ylk", &l.ylk}, {"ywy", &l.ywy}, {"sccj", &l.sccj}, {"jx", &l.jx}, {"ph", &l.ph},
        {"zl", &l.zl}, {"yxrq", &l.yxrq}, {"djlx", &l.djlx}, {"scrq", &l.scrq}, {"sgdh", &l.sgdh},
        {"spbh", &l.spbh}};
    for (const auto &[name, value] : texts)
        in->setText(QString::fromLatin1(name), *value);
    in->setDate(QStringLiteral("drq"), l.drq);
    in->setFloat(QStringLiteral("dj"), l.dj);
    in->setFloat(QStringLiteral("sl"), l.sl);
    in->setFloat(QStringLiteral("je"), l.je);
    in->setFloat(QStringLiteral("jhdj"), l.jhdj);
    in->execute();
}

ScratchLine NewScratchLine(DocumentKind kind, const EntryHeaderControls &header, const LineControls &line,
                           const LineValues &values, double jhdj)
{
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
    query->open();
    std::optional<double> price;
    if (!query->isEmpty())
        price = query->asFloat(QStringLiteral("dj"));
    query->close();
    return price;
}

} // namespace

void KeepManufacturerUp(const QString &maker)
{
    if (maker.isEmpty())
        return;
    if (CountOf(QStringLiteral("select count(*) as expr1001 from x_sccjb where sccj= :sccj "), QStringLiteral("sccj"),
                maker) != 0)
        return;
    Query *up = DemoDM->qup;
    up->close();
    up->setSql(QStringLiteral("insert into x_sccjb(sccj,pyzjh) values(:sccj,:pyzjh )"));
    up->setText(QStringLiteral("sccj"), maker);
    up->setText(QStringLiteral("pyzjh"), PinyinInitials(maker));
    up->execute();
}

void RememberLastPrice(const GoodsKey &key, const QString &party, double price)
{
    Query *cx = DemoDM->qcx;
    cx->close();
    cx->setSql(QStringLiteral("delete  from x_jyb ") + PriceCondition());
    key.bind(*cx);
    cx->setText(QStringLiteral("khmc"), party);
    cx->execute();
    Query *in = DemoDM->qin;
    in->close();
    in->setSql(QStringLiteral("insert into x_jyb(spmc,xhgg,sccj,ph,pzwj,yxrq,scrq,dj,khmc) values(:spmc,:xhgg,:sccj,:ph,:pzwj,:yxrq,:scrq,:dj,:khmc)"));
    key.bind(*in);
    in->setFloat(QStringLiteral("dj"), price);
    in->setText(QStringLiteral("khmc"), party);
    in->execute();
}

std::optional<double> LastPrice(const GoodsKey &key, const QString &party)
{
    Query *cx = DemoDM->qcx;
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
    cx->setSql(QStringLiteral("select dj from x_djmxb where djlx= :djlx and khmc= :khmc and") + DocumentLineMatch()
               + QStringLiteral("order by drq desc,iid desc limit 1"));
    key.bind(*cx);
    cx->setText(QStringLiteral("djlx"), DocumentKindText(DocumentKind::Inbound));
    cx->setText(QStringLiteral("khmc"), supplier);
    return FirstPrice(cx);
}
