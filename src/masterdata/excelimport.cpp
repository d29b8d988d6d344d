#include "masterdata/excelimport.h"

#include "masterdata/goodsbatch.h"
#include "platform/dbquery.h"
#include "platform/dbtransaction.h"
#include "platform/numbertext.h"
#include "platform/xlsreader.h"
#include "shell/datamod.h"
#include "shell/pinyin.h"

namespace {

void Prepare(Query *q, const QString &sql)
{
    q->close();
    q->clearSql();
    q->addSql(sql);
}

double NumberOrZero(const QString &text)
{
    return ParseNumberText(text).value_or(0.0);
}

} // namespace

void ImportGoodsSheet(const XlsSheet &sheet, const std::function<void(int)> &progress)
{
    DbTransaction transaction(DemoDM->democnn);
    for (int r = 2; r <= sheet.rowCount(); ++r) {
        if (progress)
            progress(r);
        auto cell = [&](int column) { return sheet.text(r, column).trimmed(); };
        const GoodsBatchKey key{cell(1), cell(3), cell(8), cell(9), cell(10), cell(11), cell(12)};
        for (const QString &table : {QStringLiteral("x_spmcb"), QStringLiteral("x_jxcb")}) {
            Prepare(DemoDM->qup, QStringLiteral("delete from %1  where").arg(table) + kGoodsBatchMatch);
            key.bind(*DemoDM->qup);
            DemoDM->qup->execute();
        }
        if (key.spmc.isEmpty() || key.xhgg.isEmpty())
            continue;
        const double purchase = NumberOrZero(cell(7));
        const double quantity = NumberOrZero(cell(14));
        Query *in = DemoDM->qin;
        Prepare(in, QStringLiteral("insert into x_spmcb(spmc,xhgg,dw,dj,pyzjh,jx,jhdj,ph,yxrq,pzwj,sccj,scrq,spbh) "
                                   "values(:spmc,:xhgg,:dw,:dj,:pyzjh,:jx,:jhdj,:ph,:yxrq,:pzwj,:sccj,:scrq,:spbh)"));
        key.bind(*in);
        in->setText(QStringLiteral("dw"), cell(4));
        in->setFloat(QStringLiteral("dj"), NumberOrZero(cell(5)));
        in->setText(QStringLiteral("pyzjh"), PinyinInitials(key.spmc));
        in->setText(QStringLiteral("jx"), cell(6));
        in->setFloat(QStringLiteral("jhdj"), purchase);
        in->setText(QStringLiteral("spbh"), cell(13));
        in->execute();
        Prepare(in, QStringLiteral("insert into x_jxcb(spmc,xhgg,dw,jx,sl,je,ph,yxrq,pzwj,sccj,scrq) "
                                   "values(:spmc,:xhgg,:dw,:jx,:sl,:je,:ph,:yxrq,:pzwj,:sccj,:scrq)"));
        key.bind(*in);
        in->setText(QStringLiteral("dw"), cell(4));
        in->setText(QStringLiteral("jx"), cell(6));
        in->setFloat(QStringLiteral("sl"), quantity);
        in->setFloat(QStringLiteral("je"), quantity * purchase);
        in->execute();
    }
    transaction.commit();
}

void ImportPartySheet(const XlsSheet &sheet, const std::function<void(int)> &progress)
{
    DbTransaction transaction(DemoDM->democnn);
    for (int r = 2; r <= sheet.rowCount(); ++r) {
        if (progress)
            progress(r);
        const QString name = sheet.text(r, 1).trimmed();
        const QString kind = sheet.text(r, 5).trimmed();
        Prepare(DemoDM->qdel, QStringLiteral("delete from x_khmcb where khmc= :khmc and bz= :bz  "));
        DemoDM->qdel->setText(QStringLiteral("khmc"), name);
        DemoDM->qdel->setText(QStringLiteral("bz"), kind);
        DemoDM->qdel->execute();
        if (name.isEmpty())
            break;
        Query *in = DemoDM->qin;
        Prepare(in, QStringLiteral("insert into x_khmcb(khmc,khdh,khdz,pyzjh,bz) values(:khmc,:khdh,:khdz,:pyzjh,:bz)"));
        in->setText(QStringLiteral("khmc"), name);
        in->setText(QStringLiteral("khdh"), sheet.text(r, 3).trimmed());
        in->setText(QStringLiteral("khdz"), sheet.text(r, 4).trimmed());
        in->setText(QStringLiteral("pyzjh"), PinyinInitials(name));
        in->setText(QStringLiteral("bz"), kind);
        in->execute();
    }
    transaction.commit();
}
