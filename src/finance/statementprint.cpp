#include "finance/statementprint.h"

#include "finance/statementbuild.h"
#include "finance/statementrows.h"
#include "platform/system/clock.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "platform/text/numberformat.h"
#include "platform/text/numbertext.h"
#include "platform/widgets/workprogress.h"
#include "printing/printbuffers.h"
#include "shell/datamod.h"
#include "shell/global.h"
#include "platform/text/money.h"

#include <QStringList>
#include <vector>

namespace {

enum class LineStyle { Current, Saved };

// Writes tb_mxb rows, one per statement row. The current statement prints its own party and the
// credit column; a saved one prints the party of its summary and no credit. A year of a busy
// party is tens of thousands of rows: the insert is parsed once and every parameter and column
// looked up before the first row.
class LineWriter {
public:
    LineWriter(const Query &rows, LineStyle style)
        : m_current(style == LineStyle::Current),
          m_insert(&DemoDM->democnn,
                   QStringLiteral("insert into tb_mxb(strdrq,ddbh,khbh,khmc,spmc,xhgg,dw,ddsl,dj,ddje ,drq,bzsm,zdjh,ixh,yfkje,qkje%1)"
                                  " values(:strdrq,:ddbh,:khbh,:khmc,:spmc,:xhgg,:dw,:ddsl,:dj,:ddje,:drq,:bzsm,:zdjh,:ixh,:yfkje,:qkje%2)")
                       .arg(m_current ? QStringLiteral(",ye") : QString(), m_current ? QStringLiteral(",:ye") : QString())),
          m_amount(QStringLiteral("0.00"))
    {
        for (const char *field : {"strdrq", "spmc", "xhgg", "dw", "bzsm", "zdjh"})
            m_copied.emplace_back(m_insert.position(QString::fromLatin1(field)), rows.column(QString::fromLatin1(field)));
        m_copied.emplace_back(m_insert.position(QStringLiteral("ddbh")), rows.column(QStringLiteral("djh")));
        m_strdrq = rows.column(QStringLiteral("strdrq"));
        m_quantity = {m_insert.position(QStringLiteral("ddsl")), rows.column(QStringLiteral("sl"))};
        m_price = {m_insert.position(QStringLiteral("dj")), rows.column(QStringLiteral("dj"))};
        m_lineAmount = {m_insert.position(QStringLiteral("ddje")), rows.column(QStringLiteral("je"))};
        m_paid = {m_insert.position(QStringLiteral("yfkje")), rows.column(QStringLiteral("yfkje"))};
        m_owed = {m_insert.position(QStringLiteral("qkje")), rows.column(QStringLiteral("qkje"))};
        if (m_current)
            m_credit = {m_insert.position(QStringLiteral("ye")), rows.column(QStringLiteral("ye"))};
        m_khbh = m_insert.position(QStringLiteral("khbh"));
        m_khmc = m_insert.position(QStringLiteral("khmc"));
        m_number = m_insert.position(QStringLiteral("ixh"));
        m_insert.setValue(QStringLiteral("drq"), Clock::Today());
    }

    // The current row of `row`, numbered `number`.
    void write(const Query &row, int number, const QString &khbh, const QString &khmc)
    {
        for (const auto &[parameter, column] : m_copied)
            m_insert.setText(parameter, row, column);
        m_insert.setText(m_khbh, khbh);
        m_insert.setText(m_khmc, khmc);
        // Quantities and prices print as the plain number, an amount in cents as the statement
        // grid shows it, "" where there is none.
        for (const auto &[parameter, column] : {m_quantity, m_price})
            m_insert.setText(parameter, row.isNullAt(column) ? QString() : GeneralNumberText(row.floatAt(column)));
        m_insert.setText(m_lineAmount.first,
                         row.isNullAt(m_lineAmount.second) ? QString() : m_amount.text(row.floatAt(m_lineAmount.second)));
        m_insert.setInt(m_number, number);
        if (m_current) {
            setCents(m_paid, row);
            setCents(m_owed, row);
            // Only a credit prints; the total shows 0 when there is none.
            const int credit = m_credit.second;
            const double cents = row.isNullAt(credit) ? 0 : RoundToDecimals(row.floatAt(credit), 2);
            if (cents != 0)
                m_insert.setFloat(m_credit.first, cents);
            else if (row.textAt(m_strdrq) == StatementText::Total)
                m_insert.setFloat(m_credit.first, 0.0);
            else
                m_insert.setNull(m_credit.first);
        } else {
            for (const auto &[parameter, column] : {m_paid, m_owed}) {
                if (row.isNullAt(column))
                    m_insert.setNull(parameter);
                else
                    m_insert.setFloat(parameter, row.floatAt(column));
            }
        }
        m_insert.execute();
    }

private:
    // An amount rounded to cents, null where there is none.
    void setCents(const std::pair<int, int> &parameterAndColumn, const Query &row)
    {
        const auto &[parameter, column] = parameterAndColumn;
        if (row.isNullAt(column))
            m_insert.setNull(parameter);
        else
            m_insert.setFloat(parameter, RoundToDecimals(row.floatAt(column), 2));
    }

    const bool m_current;
    DbStatement m_insert;
    const NumberFormat m_amount;
    // Parameter and column.
    std::vector<std::pair<int, int>> m_copied;
    std::pair<int, int> m_quantity, m_price, m_lineAmount, m_paid, m_owed, m_credit;
    int m_strdrq = 0, m_khbh = 0, m_khmc = 0, m_number = 0;
};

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
    Query *q = DemoDM->qcx;
    q->close();
    q->setSql(QStringLiteral("select * from %1 where djh<> :t0 %2 order by %3 ")
                  .arg(table, condition.isEmpty() ? QString() : QStringLiteral(" and ") + condition, order));
    q->setText(QStringLiteral("t0"), QString());
    setDates(q);
    // Only the first row counts: a year's statement need not be held to read it.
    q->openInBlocks(1);
    const QString id = (q->isEmpty() ? QString() : q->text(QStringLiteral("djh"))) + QStringLiteral("_1");
    q->close();

    // One update gives every row its id: the rows are marked in a single pass.
    Query *up = DemoDM->qup;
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
    LineWriter writer(*rows, LineStyle::Current);
    const int khbh = rows->column(QStringLiteral("khbh")), khmc = rows->column(QStringLiteral("khmc"));
    for (rows->first(); !rows->eof(); rows->next()) {
        writer.write(*rows, ++number, rows->textAt(khbh), rows->textAt(khmc));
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
    LineWriter writer(lines, LineStyle::Saved);
    for (lines.first(); !lines.eof(); lines.next())
        writer.write(lines, ++number, header.khbh, header.khmc);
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
