#include "finance/statementprint.h"

#include "finance/statementbuild.h"
#include "finance/statementrows.h"
#include "platform/system/clock.h"
#include "platform/database/dbquery.h"
#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "platform/widgets/workprogress.h"
#include "printing/printbuffers.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "platform/text/money.h"

#include <QStringList>

namespace {

// Quantities, prices and amounts print as the plain number, "" where there is none.
QString NumberShown(const Query &row, const QString &field)
{
    return row.isNull(field) ? QString() : GeneralNumberText(row.asFloat(field));
}

// An amount prints in cents, as the statement grid shows it.
QString AmountShown(const Query &row, const QString &field)
{
    return row.isNull(field) ? QString() : FormatNumber(row.asFloat(field), QStringLiteral("0.00"));
}

QVariant Cents(const Query &row, const QString &field)
{
    return row.isNull(field) ? QVariant() : QVariant(RoundToDecimals(row.asFloat(field), 2));
}

enum class LineStyle { Current, Saved };

// One tb_mxb row of a statement row. The current statement prints its own party and the
// credit column; a saved one prints the party of its summary and no credit.
void InsertLine(const Query &row, int number, const QString &khbh, const QString &khmc, LineStyle style)
{
    const bool current = style == LineStyle::Current;
    Query *q = DemoDM->qins;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("insert into tb_mxb(strdrq,ddbh,khbh,khmc,spmc,xhgg,dw,ddsl,dj,ddje "));
    q->addSql(current ? QStringLiteral(" ,drq,bzsm,zdjh,ixh,yfkje,qkje,ye)") : QStringLiteral(" ,drq,bzsm,zdjh,ixh,yfkje,qkje)"));
    q->addSql(QStringLiteral(" values(:strdrq,:ddbh,:khbh,:khmc,:spmc,:xhgg,:dw,:ddsl,:dj,:ddje"));
    q->addSql(current ? QStringLiteral(",:drq,:bzsm,:zdjh,:ixh,:yfkje,:qkje,:ye )") : QStringLiteral(",:drq,:bzsm,:zdjh,:ixh,:yfkje,:qkje )"));
    q->setText(QStringLiteral("strdrq"), row.text(QStringLiteral("strdrq")));
    q->setText(QStringLiteral("ddbh"), row.text(QStringLiteral("djh")));
    q->setText(QStringLiteral("khbh"), khbh);
    q->setText(QStringLiteral("khmc"), khmc);
    for (const char *field : {"spmc", "xhgg", "dw", "bzsm", "zdjh"})
        q->setText(QString::fromLatin1(field), row.text(QString::fromLatin1(field)));
    q->setText(QStringLiteral("ddsl"), NumberShown(row, QStringLiteral("sl")));
    q->setText(QStringLiteral("dj"), NumberShown(row, QStringLiteral("dj")));
    q->setText(QStringLiteral("ddje"), AmountShown(row, QStringLiteral("je")));
    q->setDate(QStringLiteral("drq"), Clock::Today());
    q->setInt(QStringLiteral("ixh"), number);
    if (current) {
        q->setValue(QStringLiteral("yfkje"), Cents(row, QStringLiteral("yfkje")));
        q->setValue(QStringLiteral("qkje"), Cents(row, QStringLiteral("qkje")));
        // Only a credit prints; the total shows 0 when there is none.
        QVariant credit = Cents(row, QStringLiteral("ye"));
        if (!credit.isNull() && credit.toDouble() == 0)
            credit = QVariant();
        if (credit.isNull() && row.text(QStringLiteral("strdrq")) == StatementText::Total)
            credit = 0.0;
        q->setValue(QStringLiteral("ye"), credit);
    } else {
        q->setValue(QStringLiteral("yfkje"), StoredNumber(row, QStringLiteral("yfkje")));
        q->setValue(QStringLiteral("qkje"), StoredNumber(row, QStringLiteral("qkje")));
    }
    q->execute();
    q->close();
}

// What the headers of one statement print share; only the voucher id differs.
struct StatementHeader {
    QString ddbh, khbh, khmc, lxr, lxdh, bzsm;
};

// Contact and phone of the first summary of `key` in `table`, empty when there is none.
void TakeContact(StatementHeader &header, const QString &table, const QString &keyField, const QString &key)
{
    Query *q = DemoDM->qcx;
    q->close();
    q->setSql(QStringLiteral("select * from %1  where %2= :%2 order  by iid ").arg(table, keyField));
    q->setText(keyField, key);
    q->open();
    if (!q->isEmpty()) {
        header.lxr = q->text(QStringLiteral("lxr"));
        header.lxdh = q->text(QStringLiteral("lxdh"));
    }
    q->close();
}

// One tb_khb row per distinct voucher id that `idsSql` lists.
void InsertHeaders(const StatementHeader &header, const QString &idsSql, const QDate *from, const QDate *to)
{
    Query *ids = DemoDM->qzbd;
    ids->close();
    ids->setSql(idsSql);
    if (from && to) {
        ids->setDate(QStringLiteral("rq0"), *from);
        ids->setDate(QStringLiteral("rq1"), *to);
    }
    ids->open();
    for (ids->first(); !ids->eof(); ids->next()) {
        Query *q = DemoDM->qins;
        q->close();
        q->clearSql();
        q->addSql(QStringLiteral("insert into tb_khb(ddbh,khbh,khmc,khdz,pyzjh,lxr,lxdh,ywy,ddsl,ddje,drq,czy,bzsm,htbh,ddzt,zdjh,jedx,gsmc,gsdh,gsdz )"));
        q->addSql(QStringLiteral(" values(:ddbh,:khbh,:khmc,:khdz,:pyzjh,:lxr,:lxdh,:ywy,:ddsl,:ddje,:drq,:czy,:bzsm,:htbh,:ddzt,:zdjh,:jedx,:gsmc,:gsdh,:gsdz )"));
        q->setText(QStringLiteral("ddbh"), header.ddbh);
        q->setText(QStringLiteral("khbh"), header.khbh);
        q->setText(QStringLiteral("khmc"), header.khmc);
        q->setText(QStringLiteral("lxr"), header.lxr);
        q->setText(QStringLiteral("lxdh"), header.lxdh);
        q->setText(QStringLiteral("bzsm"), header.bzsm);
        for (const char *field : {"khdz", "pyzjh", "ywy", "htbh", "ddzt", "jedx"})
            q->setText(QString::fromLatin1(field), QString());
        q->setInt(QStringLiteral("ddsl"), 0);
        q->setInt(QStringLiteral("ddje"), 0);
        q->setDate(QStringLiteral("drq"), Clock::Today());
        q->setText(QStringLiteral("czy"), CurrentUserName);
        q->setValue(QStringLiteral("zdjh"), ids->value(QStringLiteral("zdjh")));
        q->setText(QStringLiteral("gsmc"), GlobalSettings->str_gsmc);
        q->setText(QStringLiteral("gsdh"), GlobalSettings->str_gsdh);
        q->setText(QStringLiteral("gsdz"), GlobalSettings->str_gsdz);
        q->execute();
        q->close();
    }
    ids->close();
}

QString PeriodText(const QString &from, const QString &to)
{
    return QStringLiteral("账期：") + from + QStringLiteral(" 到 ") + to;
}

// Every row of `table` that meets `condition` (all rows when empty) gets one voucher id: the
// document number of the first of them in `order` that carries one, followed by "_1".
void MarkVoucher(const QString &table, const QString &condition, const QString &order, const QDate *from,
                 const QDate *to)
{
    auto setDates = [&](Query *q) {
        if (from && to) {
            q->setDate(QStringLiteral("rq0"), *from);
            q->setDate(QStringLiteral("rq1"), *to);
        }
    };
    const QString where = condition.isEmpty() ? QString() : QStringLiteral(" where ") + condition;
    Query *up = DemoDM->qup;
    up->close();
    up->setSql(QStringLiteral("update %1 set zdjh= :zdjh%2").arg(table, where));
    up->setText(QStringLiteral("zdjh"), QString());
    setDates(up);
    up->execute();

    Query *q = DemoDM->qcx;
    q->close();
    q->setSql(QStringLiteral("select * from %1 where djh<> :t0 %2 order by %3 ")
                  .arg(table, condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition, order));
    q->setText(QStringLiteral("t0"), QString());
    setDates(q);
    q->open();
    const QString id = (q->isEmpty() ? QString() : q->text(QStringLiteral("djh"))) + QStringLiteral("_1");
    q->close();

    up->close();
    up->setSql(QStringLiteral("update %1 set zdjh= :zdjh%2").arg(table, where));
    up->setText(QStringLiteral("zdjh"), id);
    setDates(up);
    up->execute();
    up->close();
}

} // namespace

void MarkStatementVoucher()
{
    MarkVoucher(QStringLiteral("x_cwmxb"), QString(), QStringLiteral("pxdrq, iid"), nullptr, nullptr);
}

void FillStatementBuffers()
{
    ClearPrintBuffers();
    Query *rows = DemoDM->qy;
    rows->close();
    rows->setSql(QStringLiteral("select * from x_cwmxb order by iid "));
    rows->open();
    int number = 0;
    // A year of a busy party is tens of thousands of rows.
    WorkProgress progress(QStringLiteral("正在准备对账单，请稍候……"));
    for (rows->first(); !rows->eof(); rows->next()) {
        InsertLine(*rows, ++number, rows->text(QStringLiteral("khbh")), rows->text(QStringLiteral("khmc")),
                   LineStyle::Current);
        progress.show(number, rows->recordCount());
    }

    // The header prints the statement as it was built: the party, period and contact of its
    // summary (written with the rows), whatever the window's edits hold now.
    StatementHeader header;
    QVariant from, to;
    auto takeParty = [&](const Query &q) {
        header.khbh = q.text(QStringLiteral("khbh"));
        header.khmc = q.text(QStringLiteral("khmc"));
        from = StoredDate(q, QStringLiteral("ksrq"));
        to = StoredDate(q, QStringLiteral("jsrq"));
    };
    rows->first();
    if (!rows->isEmpty()) {
        header.ddbh = rows->text(QStringLiteral("djh"));
        takeParty(*rows);
    }
    rows->close();
    Query *summary = DemoDM->qcx;
    summary->close();
    summary->setSql(QStringLiteral("select * from x_cwhzb order by iid "));
    summary->open();
    if (!summary->isEmpty()) {
        takeParty(*summary);
        header.lxr = summary->text(QStringLiteral("lxr"));
        header.lxdh = summary->text(QStringLiteral("lxdh"));
    }
    summary->close();
    header.bzsm = PeriodText(DateShown(from), DateShown(to));
    InsertHeaders(header, QStringLiteral("select distinct zdjh from x_cwmxb order by zdjh "), nullptr, nullptr);
}

void MarkSavedStatementVoucher(const QDate &from, const QDate &to)
{
    MarkVoucher(QStringLiteral("x_cwmxb_bak"), QStringLiteral("ksrq>= :rq0 and jsrq<= :rq1"),
                QStringLiteral("iid"), &from, &to);
}

void FillSavedStatementBuffers(const Query &summary, Query &lines, const QDate &from, const QDate &to)
{
    ClearPrintBuffers();
    StatementHeader header;
    header.khbh = summary.text(QStringLiteral("khbh"));
    header.khmc = summary.text(QStringLiteral("khmc"));
    int number = 0;
    for (lines.first(); !lines.eof(); lines.next())
        InsertLine(lines, ++number, header.khbh, header.khmc, LineStyle::Saved);
    lines.first();
    if (!lines.isEmpty())
        header.ddbh = lines.text(QStringLiteral("djh"));
    TakeContact(header, QStringLiteral("x_cwhzb_bak"), QStringLiteral("khbh"), header.khbh);
    header.bzsm = PeriodText(DateShown(StoredDate(summary, QStringLiteral("ksrq"))),
                             DateShown(StoredDate(summary, QStringLiteral("jsrq"))));
    InsertHeaders(header,
                  QStringLiteral("select distinct zdjh from x_cwmxb_bak where ksrq>= :rq0 and jsrq<= :rq1  order by zdjh "),
                  &from, &to);
}
