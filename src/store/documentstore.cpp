#include "store/documentstore.h"

#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "platform/system/clock.h"
#include "platform/text/pinyin.h"
#include "shell/datamod.h"
#include "store/goodscatalogue.h"
#include "store/stockledger.h"
#include "store/storewrite.h"

namespace {

void copyHeaderOntoLines(DocumentKind kind, const DocumentHeader &h)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_djmxlsb set djlx= :djlx,ywy= :ywy"));
    up.setText(QStringLiteral("djlx"), DocumentKindText(kind));
    up.setText(QStringLiteral("ywy"), h.salesman);
    up.execute();
    // The initials go with the name: lines confirmed before the party was changed would
    // otherwise keep the old party's initials, which the queries search beside the name, so
    // the document would be found under the old party and missed under its own.
    up.setSql(QStringLiteral(
        "update x_djmxlsb set jsr= :jsr,ywy= :ywy,khmc= :khmc,khzjh= :khzjh,khdh= :khdh,khdz= :khdz,drq= :drq"));
    up.setText(QStringLiteral("jsr"), h.handler);
    up.setText(QStringLiteral("ywy"), h.salesman);
    up.setText(QStringLiteral("khmc"), h.party);
    up.setText(QStringLiteral("khzjh"), PinyinInitials(h.party));
    up.setText(QStringLiteral("khdh"), h.phone);
    up.setText(QStringLiteral("khdz"), h.address);
    up.setDate(QStringLiteral("drq"), h.date);
    up.execute();
}

// Batches missing from the catalogue get their catalogue row, and every batch of the document
// gets a stock row when it has none, so no saved line loses its stock movement.
void createMissingGoods(DocumentKind kind, Query &lines)
{
    for (lines.first(); !lines.eof(); lines.next()) {
        const GoodsKey key = GoodsKey::OfLine(lines);
        const QString dw = lines.text(QStringLiteral("dw"));
        const QString jx = lines.text(QStringLiteral("jx"));
        if (CountGoodsBatchRows(QStringLiteral("x_spmcb"), key) == 0) {
            // A new batch takes its sales price from a sale, its purchase price from a purchase.
            const double price = lines.asFloat(QStringLiteral("dj"));
            AddCatalogueRow({key, dw, jx, kind == DocumentKind::Sales ? price : 0.0,
                             kind == DocumentKind::Inbound ? price : 0.0, QString()});
        }
        EnsureStockRow(key, dw, jx);
    }
}

// A sale sets the catalogue sales price of a batch that has none yet.
void setMissingSalesPrices(Query &lines)
{
    for (lines.first(); !lines.eof(); lines.next())
        SetMissingSalesPrice(GoodsKey::OfLine(lines), lines.asFloat(QStringLiteral("dj")));
    lines.first();
}

// The stock rule for the stored lines of a number: each moves the stock row of its batch by
// factor x its quantity, the value at the catalogue's purchase price.
void applyStoredLines(const QString &number, double factor)
{
    Query &walk = *DemoDM->qlscx;
    walk.close();
    walk.setSql(QStringLiteral("select * from x_djmxb  where djh= :djh"));
    walk.setText(QStringLiteral("djh"), number);
    walk.open();
    for (walk.first(); !walk.eof(); walk.next())
        ShiftBatchStock(GoodsKey::OfLine(walk), factor * walk.asFloat(QStringLiteral("sl")));
    walk.close();
}

// The stored lines of a number, and the kind of the first one ("" when none is stored).
QString storedKind(const QString &number, bool *hasRows)
{
    Query &q = *DemoDM->qcxk;
    q.close();
    q.setSql(QStringLiteral("select * from x_djmxb where djh= :djh"));
    q.setText(QStringLiteral("djh"), number);
    q.open();
    *hasRows = !q.isEmpty();
    const QString kind = q.text(QStringLiteral("djlx"));
    q.close();
    return kind;
}

void deleteLinesAndHeader(const QString &number)
{
    Query &up = *DemoDM->qup;
    for (const QString &statement :
         {QStringLiteral("delete from x_djmxb where djh= :djh"), QStringLiteral("delete from x_djhzb where djh= :djh")}) {
        up.close();
        up.setSql(statement);
        up.setText(QStringLiteral("djh"), number);
        up.execute();
    }
}

QString storeInTransaction(DocumentKind kind, const DocumentHeader &header)
{
    copyHeaderOntoLines(kind, header);

    Query &lines = *DemoDM->qsplsb;
    lines.close();
    lines.setSql(QStringLiteral("select * from x_djmxlsb order by iid "));
    lines.open();
    createMissingGoods(kind, lines);
    if (kind == DocumentKind::Sales)
        setMissingSalesPrices(lines);

    lines.first();
    const QString number = lines.text(QStringLiteral("djh"));
    const QString khzjh = lines.text(QStringLiteral("khzjh"));

    TakeStoredVersionOut(kind, number);
    deleteLinesAndHeader(number);
    Query &in = *DemoDM->qin;
    in.close();
    in.setSql(QStringLiteral("insert into x_djmxb select * from x_djmxlsb"));
    in.execute();

    applyStoredLines(number, kind == DocumentKind::Sales ? -1 : +1);

    const double paid = kind == DocumentKind::Sales ? header.paid : 0.0;
    in.close();
    in.clearSql();
    in.addSql(QStringLiteral("insert into x_djhzb(djh,khmc,khzjh,khdh,khdz,drq,jsr,zsl,zje,ylk,ywy,djlx,bz,yfkje,wfkje,sgdh )"));
    in.addSql(QStringLiteral(" values(:djh,:khmc,:khzjh,:khdh,:khdz,:drq,:jsr,:zsl,:zje ,:ylk,:ywy,:djlx,:bz,:yfkje,:wfkje,:sgdh )"));
    in.setText(QStringLiteral("djh"), number);
    in.setText(QStringLiteral("khmc"), lines.text(QStringLiteral("khmc")));
    in.setText(QStringLiteral("khzjh"), khzjh);
    in.setText(QStringLiteral("khdh"), lines.text(QStringLiteral("khdh")));
    in.setText(QStringLiteral("khdz"), lines.text(QStringLiteral("khdz")));
    in.setText(QStringLiteral("drq"), lines.text(QStringLiteral("drq")));
    in.setText(QStringLiteral("jsr"), lines.text(QStringLiteral("jsr")));
    in.setFloat(QStringLiteral("zsl"), header.totalQuantity);
    in.setFloat(QStringLiteral("zje"), header.totalAmount);
    in.setText(QStringLiteral("ylk"), header.storage);
    in.setText(QStringLiteral("ywy"), lines.text(QStringLiteral("ywy")));
    in.setText(QStringLiteral("djlx"), DocumentKindText(kind));
    in.setText(QStringLiteral("bz"), header.remark);
    in.setFloat(QStringLiteral("yfkje"), paid);
    in.setFloat(QStringLiteral("wfkje"), header.totalAmount - paid);
    in.setText(QStringLiteral("sgdh"), header.manualNo);
    in.execute();
    return number;
}

} // namespace

void TakeStoredVersionOut(DocumentKind tabKind, const QString &number)
{
    const StoreScope scope;
    bool stored = false;
    const QString oldKind = storedKind(number, &stored);
    if (!stored)
        return;
    if (tabKind == DocumentKind::Inbound)
        applyStoredLines(number, -1);
    else if (oldKind == DocumentKindText(DocumentKind::Sales))
        applyStoredLines(number, +1);
    else if (oldKind == DocumentKindText(DocumentKind::Inbound))
        applyStoredLines(number, -1);
}

QString StoreScratchDocument(DocumentKind kind, const DocumentHeader &header)
{
    StoreWrite transaction(DataChange::Documents | DataChange::Stock | DataChange::Goods);
    try {
        const QString number = storeInTransaction(kind, header);
        transaction.commit();
        return number;
    } catch (...) {
        transaction.rollback();
        // The entry grid showed lines of the undone transaction: show the lines as they are.
        try {
            DemoDM->qsplsb->reopen();
        } catch (...) {
        }
        throw;
    }
}

void DeleteStoredVersion(DocumentKind tabKind, const QString &number)
{
    const StoreScope scope;
    TakeStoredVersionOut(tabKind, number);
    deleteLinesAndHeader(number);
}

void RemoveTodaysImports(DocumentKind kind, const std::function<void(int done, int total)> &progress)
{
    const QDate today = Clock::Today();
    const QString kindText = DocumentKindText(kind);
    // Removing a line undoes what it did to the stock: inbound lines brought goods in.
    const double factor = kind == DocumentKind::Inbound ? -1 : +1;

    StoreWrite transaction(DataChange::Documents | DataChange::Stock);
    Query *lines = DemoDM->qlscx;
    lines->close();
    lines->setSql(QStringLiteral("select * from x_djmxb  where drrq= :drrq and djlx= :djlx "));
    lines->setDate(QStringLiteral("drrq"), today);
    lines->setText(QStringLiteral("djlx"), kindText);
    try {
        lines->open();
        const int total = lines->recordCount();
        int done = 0;
        if (progress)
            progress(done, total);
        for (lines->first(); !lines->eof(); lines->next()) {
            if (progress)
                progress(++done, total);
            ShiftBatchQuantity(GoodsKey::OfLine(*lines), factor * lines->asFloat(QStringLiteral("sl")));
        }
        lines->close();

        Query *up = DemoDM->qup;
        // Headers go by their own import date, not through the lines.
        for (const char *table : {"x_djmxb", "x_djhzb"}) {
            up->close();
            up->setSql(QStringLiteral("delete from %1 where drrq= :drrq and djlx= :djlx ").arg(QLatin1String(table)));
            up->setDate(QStringLiteral("drrq"), today);
            up->setText(QStringLiteral("djlx"), kindText);
            up->execute();
        }
        transaction.commit();
    } catch (...) {
        lines->close();
        transaction.rollback();
        throw;
    }
}
