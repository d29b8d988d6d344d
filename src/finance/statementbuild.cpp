#include "finance/statementbuild.h"

#include "finance/statementrows.h"
#include "platform/system/clock.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "platform/database/dbtransaction.h"
#include "shell/datamod.h"
#include "platform/text/datetext.h"
#include "platform/text/money.h"

#include <QSet>
#include <algorithm>
#include <iterator>
#include <memory>
#include <optional>

namespace {

// Where the rows that do not belong to a month with lines sort on the screen: far before
// every date (the opening row) or far after it, in this order.
constexpr int kOpeningDaysBack = 3650;
constexpr int kMonthWithoutLinesDays = 3000;
constexpr int kAfterLastMonthDays = 3635;
constexpr int kTotalDays = 3640;

double Rounded(double value)
{
    return RoundToDecimals(value, 2);
}

// One row of x_cwmxb as the build writes it; a null QVariant is written as null.
struct StatementRow {
    QVariant drq;
    QString strdrq, djh, spmc, xhgg, dw;
    QVariant sl, dj, je, yfkje, qkje;
    QString bzsm;
    QDate pxdrq;
};

// A calendar month cut to the period.
struct MonthBounds {
    QDate from;
    QDate to;
};

// How a money record is placed, by where its month lies.
enum class Placement { MonthWithLines, MonthWithoutLines, AfterLastMonth };

class StatementBuilder {
public:
    StatementBuilder(MoneyKind kind, const QString &party, const QDate &start, const QDate &end,
                     const StatementProgress &progress)
        : m_kind(kind), m_party(party), m_start(start), m_end(end), m_today(Clock::Today()),
          m_moneyBz(MoneyRecordBz(kind)), m_moneyRow(StatementMoneyRowName(kind)), m_progress(progress)
    {
    }

    void run();

private:
    void report(int position, int maximum = 100) const
    {
        if (m_progress)
            m_progress(position, maximum);
    }
    // The opening row sorts before every date of the period, also of a period that starts
    // more than ten years ago; the rows after the last month sort after every date of the
    // period, also of one that ends years ahead.
    QDate openingSortDate() const { return std::min(m_today.addDays(-kOpeningDaysBack), m_start.addDays(-1)); }
    QDate lateSortDate(int days) const
    {
        const QDate base = m_today.addDays(kMonthWithoutLinesDays) > m_end ? m_today : m_end;
        return base.addDays(days);
    }
    double sumBeforeStart(const QString &sql, const QString &kindParam, const QString &kind) const;
    void insertRow(const StatementRow &row) const;
    void creditRule(const QString &label) const;
    double openingValue(const QString &field) const;
    MonthBounds boundsOf(const QDate &day) const;
    void placeMoney(const QDate &from, const QDate &to, bool toIncluded, Placement placement,
                    const QString &order);
    double lineAmounts(const MonthBounds &month) const;
    double moneyAmounts(const MonthBounds &month) const;
    void insertSubtotal(const MonthBounds &month, const QDate &sortDate) const;
    void closeMonth(const QDate &dayOfMonth);
    void insertSummary(double openingOwed, double totalSales, double totalPaid, double closing) const;

    MoneyKind m_kind;
    QString m_party;
    QDate m_start, m_end, m_today;
    QString m_moneyBz, m_moneyRow;
    StatementProgress m_progress;
    // The money records this build has shown, by iid: each is shown once. The mark is kept
    // here and not in the records themselves, whose czy names the operator who entered them.
    QSet<qint64> m_placed;
    mutable std::unique_ptr<DbStatement> m_insert;
    // The insert's parameters by position.
    mutable struct {
        int drq, strdrq, djh, spmc, xhgg, dw, sl, dj, je, yfkje, qkje, bzsm, pxdrq;
    } m_at{};
};

double StatementBuilder::sumBeforeStart(const QString &sql, const QString &kindParam, const QString &kind) const
{
    Query *q = DemoDM->qsum;
    q->close();
    q->setSql(sql);
    q->setText(QStringLiteral("khmc"), m_party);
    q->setDate(QStringLiteral("rq0"), m_start);
    q->setText(kindParam, kind);
    q->open();
    const double value = Rounded(q->asFloat(QStringLiteral("expr1001"))); // NULL reads as 0
    q->close();
    return value;
}

void StatementBuilder::insertRow(const StatementRow &row) const
{
    // A statement of a busy party has tens of thousands of rows: the insert is parsed once and
    // its parameters looked up once.
    if (!m_insert) {
        m_insert = std::make_unique<DbStatement>(
            &DemoDM->democnn,
            QStringLiteral("insert into x_cwmxb(khbh,khmc,drq,strdrq,djh,spmc,xhgg,dw,sl,dj,je,yfkje,qkje,bzsm,ksrq,jsrq,pxdrq)"
                           " values(:khbh,:khmc,:drq,:strdrq,:djh,:spmc,:xhgg,:dw,:sl,:dj,:je,:yfkje,:qkje,:bzsm,:ksrq,:jsrq,:pxdrq)"));
        m_insert->setValue(QStringLiteral("khbh"), m_party);
        m_insert->setValue(QStringLiteral("khmc"), m_party);
        m_insert->setValue(QStringLiteral("ksrq"), m_start);
        m_insert->setValue(QStringLiteral("jsrq"), m_end);
        int *const positions[] = {&m_at.drq, &m_at.strdrq, &m_at.djh, &m_at.spmc, &m_at.xhgg, &m_at.dw, &m_at.sl,
                                  &m_at.dj, &m_at.je, &m_at.yfkje, &m_at.qkje, &m_at.bzsm, &m_at.pxdrq};
        const char *const names[] = {"drq", "strdrq", "djh", "spmc", "xhgg", "dw", "sl",
                                     "dj", "je", "yfkje", "qkje", "bzsm", "pxdrq"};
        for (size_t i = 0; i < std::size(names); ++i)
            *positions[i] = m_insert->position(QString::fromLatin1(names[i]));
    }
    DbStatement &q = *m_insert;
    q.setValue(m_at.drq, row.drq);
    q.setText(m_at.strdrq, row.strdrq);
    q.setText(m_at.djh, row.djh);
    q.setText(m_at.spmc, row.spmc);
    q.setText(m_at.xhgg, row.xhgg);
    q.setText(m_at.dw, row.dw);
    q.setValue(m_at.sl, row.sl);
    q.setValue(m_at.dj, row.dj);
    q.setValue(m_at.je, row.je);
    q.setValue(m_at.yfkje, row.yfkje);
    q.setValue(m_at.qkje, row.qkje);
    q.setText(m_at.bzsm, row.bzsm);
    if (row.pxdrq.isValid())
        q.setText(m_at.pxdrq, DateText(row.pxdrq));
    else
        q.setNull(m_at.pxdrq);
    q.execute();
}

// A negative balance is shown as a credit: ye takes its amount and the owed column 0.
void StatementBuilder::creditRule(const QString &label) const
{
    Query *q = DemoDM->qup;
    q->close();
    q->setSql(QStringLiteral("update x_cwmxb set ye=-qkje,qkje=0 where strdrq= :t0 and qkje< :t1 "));
    q->setText(QStringLiteral("t0"), label);
    q->setFloat(QStringLiteral("t1"), 0);
    q->execute();
    q->close();
}

double StatementBuilder::openingValue(const QString &field) const
{
    Query *q = DemoDM->qy;
    q->close();
    q->setSql(QStringLiteral("select * from x_cwmxb where strdrq= :t0 order by iid  "));
    q->setText(QStringLiteral("t0"), StatementText::Opening);
    q->open();
    const double value = q->isEmpty() ? 0 : q->asFloat(field); // null reads as 0
    q->close();
    return value;
}

// The month of `day`, from its first day (or the period start when later) to its last day
// (or the period end when earlier).
MonthBounds StatementBuilder::boundsOf(const QDate &day) const
{
    const QDate first(day.year(), day.month(), 1);
    MonthBounds month{first, first.addMonths(1).addDays(-1)};
    if (m_start >= month.from)
        month.from = m_start;
    if (m_end < month.to)
        month.to = m_end;
    return month;
}

// Places the party's records of from..to that no row shows yet, each as a money row, and
// marks them placed so that no later step places them again.
void StatementBuilder::placeMoney(const QDate &from, const QDate &to, bool toIncluded, Placement placement,
                                  const QString &order)
{
    Query *q = DemoDM->qsum;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_hkb where djrq>= :rq0 and djrq%1 :rq1 and bz= :bz and khmc= :khmc order by %2")
                  .arg(toIncluded ? QStringLiteral("<=") : QStringLiteral("<"), order));
    q->setDate(QStringLiteral("rq0"), from);
    q->setDate(QStringLiteral("rq1"), to);
    q->setText(QStringLiteral("bz"), m_moneyBz);
    q->setText(QStringLiteral("khmc"), m_party);
    q->open();
    for (q->first(); !q->eof(); q->next()) {
        const qint64 id = q->asInt(QStringLiteral("iid"));
        if (m_placed.contains(id))
            continue;
        StatementRow row;
        row.drq = StoredDate(*q, QStringLiteral("djrq"));
        row.strdrq = DateShown(row.drq);
        row.spmc = m_moneyRow;
        row.yfkje = Rounded(q->asFloat(QStringLiteral("hkje")));
        row.bzsm = q->text(QStringLiteral("zy"));
        switch (placement) {
        case Placement::MonthWithLines:
            row.pxdrq = row.drq.toDate();
            break;
        case Placement::MonthWithoutLines:
            row.spmc += QLatin1Char('.');
            row.bzsm += QLatin1Char('(') + StatementText::NoLinesNote + QLatin1Char(')');
            row.pxdrq = lateSortDate(kMonthWithoutLinesDays);
            break;
        case Placement::AfterLastMonth:
            row.pxdrq = lateSortDate(kAfterLastMonthDays);
            break;
        }
        insertRow(row);
        m_placed.insert(id);
    }
    q->close();
}

// Only document-line rows carry an amount and a date together.
double StatementBuilder::lineAmounts(const MonthBounds &month) const
{
    Query *q = DemoDM->qsum;
    q->close();
    q->setSql(QStringLiteral("select sum(je) as expr1001 from x_cwmxb where drq>= :rq0 and drq<= :rq1   and khmc= :khmc"));
    q->setDate(QStringLiteral("rq0"), month.from);
    q->setDate(QStringLiteral("rq1"), month.to);
    q->setText(QStringLiteral("khmc"), m_party);
    q->open();
    const double value = Rounded(q->asFloat(QStringLiteral("expr1001")));
    q->close();
    return value;
}

// Every record of the month counts, placed by this build or not.
double StatementBuilder::moneyAmounts(const MonthBounds &month) const
{
    Query *q = DemoDM->qsum;
    q->close();
    // Each record counts as its row shows it, in cents, so the rows add up to the subtotal.
    q->setSql(QStringLiteral("select sum(round(hkje,2)) as expr1001 from x_hkb where djrq>= :rq0 and djrq<= :rq1 and bz= :bz and khmc= :khmc"));
    q->setDate(QStringLiteral("rq0"), month.from);
    q->setDate(QStringLiteral("rq1"), month.to);
    q->setText(QStringLiteral("bz"), m_moneyBz);
    q->setText(QStringLiteral("khmc"), m_party);
    q->open();
    const double value = Rounded(q->asFloat(QStringLiteral("expr1001")));
    q->close();
    return value;
}

void StatementBuilder::insertSubtotal(const MonthBounds &month, const QDate &sortDate) const
{
    StatementRow row;
    row.strdrq = StatementText::Subtotal;
    row.je = lineAmounts(month);
    row.yfkje = moneyAmounts(month);
    row.pxdrq = sortDate;
    insertRow(row);
}

// The month ends: its money records, then its subtotal, which sorts after every row of the
// month because it is dated on the month's last day and inserted last.
void StatementBuilder::closeMonth(const QDate &dayOfMonth)
{
    const MonthBounds month = boundsOf(dayOfMonth);
    placeMoney(month.from, month.to, true, Placement::MonthWithLines, QStringLiteral("zddh"));
    insertSubtotal(month, month.to);
}

void StatementBuilder::insertSummary(double openingOwed, double totalSales, double totalPaid, double closing) const
{
    Query *q = DemoDM->qcx;
    q->close();
    q->setSql(QStringLiteral("select * from x_khmcb where khmc= :khmc and bz= :bz "));
    q->setText(QStringLiteral("khmc"), m_party);
    q->setText(QStringLiteral("bz"), MoneyPartyBz(m_kind));
    q->open();
    const QString phone = q->isEmpty() ? QString() : q->text(QStringLiteral("khdh"));
    q->close();

    Query *in = DemoDM->qins;
    in->close();
    in->clearSql();
    in->addSql(QStringLiteral("insert into x_cwhzb(khbh,khmc,lxr,lxdh,czhm,ksrq,jsrq,sqje,bqxsje,bqfkje,bqjyje,dzrq,zdr,zdjh,bzsm)"));
    in->addSql(QStringLiteral(" values(:khbh,:khmc,:lxr,:lxdh,:czhm,:ksrq,:jsrq,:sqje,:bqxsje,:bqfkje,:bqjyje,:dzrq,:zdr,:zdjh,:bzsm)"));
    in->setText(QStringLiteral("khbh"), m_party);
    in->setText(QStringLiteral("khmc"), m_party);
    in->setText(QStringLiteral("lxr"), QString());
    in->setText(QStringLiteral("lxdh"), phone);
    in->setText(QStringLiteral("czhm"), QString());
    in->setDate(QStringLiteral("ksrq"), m_start);
    in->setDate(QStringLiteral("jsrq"), m_end);
    in->setFloat(QStringLiteral("sqje"), openingOwed);
    in->setFloat(QStringLiteral("bqxsje"), totalSales);
    in->setFloat(QStringLiteral("bqfkje"), totalPaid);
    // The closing balance of the total row, an opening credit taken off.
    in->setFloat(QStringLiteral("bqjyje"), closing);
    in->setDate(QStringLiteral("dzrq"), m_today);
    in->setText(QStringLiteral("zdr"), CurrentUserName);
    in->setText(QStringLiteral("zdjh"), QString());
    in->setText(QStringLiteral("bzsm"), QString());
    in->execute();
    in->close();
}

void StatementBuilder::run()
{
    report(10);
    m_placed.clear();
    ClearStatement();
    report(20);

    // The balance brought forward: document totals of the headers and money before the start.
    const double earlierSales = sumBeforeStart(
        QStringLiteral("select sum(zje) as expr1001 from x_djhzb where khmc= :khmc and drq< :rq0 and djlx= :djlx "),
        QStringLiteral("djlx"), StatementDocumentKind(m_kind));
    report(70);
    const double earlierPaid = sumBeforeStart(
        QStringLiteral("select sum(round(hkje,2)) as expr1001 from x_hkb where khmc= :khmc and djrq< :rq0 and bz= :bz "),
        QStringLiteral("bz"), m_moneyBz);
    report(90);
    StatementRow opening;
    opening.strdrq = StatementText::Opening;
    opening.je = earlierSales;
    opening.yfkje = earlierPaid;
    opening.qkje = Rounded(earlierSales - earlierPaid);
    opening.pxdrq = openingSortDate();
    insertRow(opening);
    report(100);
    creditRule(StatementText::Opening);
    const double openingCredit = openingValue(QStringLiteral("ye"));

    // The document lines by date; a month's money records and subtotal follow its last line.
    // Only the columns a row takes are read: a busy party's year is tens of thousands of lines.
    Query *lines = DemoDM->qcx;
    lines->close();
    lines->setSql(QStringLiteral("select drq,djh,spmc,xhgg,dw,sl,dj,je from x_djmxb where khmc= :khmc and drq>= :rq0 and drq<= :rq1 and djlx= :djlx order by drq,djh,iid"));
    lines->setText(QStringLiteral("khmc"), m_party);
    lines->setDate(QStringLiteral("rq0"), m_start);
    lines->setDate(QStringLiteral("rq1"), m_end);
    lines->setText(QStringLiteral("djlx"), StatementDocumentKind(m_kind));
    lines->open();
    const int lineCount = lines->recordCount();
    report(0, lineCount);
    std::optional<QDate> lastLineDay;
    int done = 0;
    const int drq = lines->column(QStringLiteral("drq")), djh = lines->column(QStringLiteral("djh")),
              spmc = lines->column(QStringLiteral("spmc")), xhgg = lines->column(QStringLiteral("xhgg")),
              dw = lines->column(QStringLiteral("dw")), sl = lines->column(QStringLiteral("sl")),
              dj = lines->column(QStringLiteral("dj")), je = lines->column(QStringLiteral("je"));
    for (lines->first(); !lines->eof(); lines->next()) {
        StatementRow row;
        row.drq = StoredDate(*lines, drq);
        const QDate day = row.drq.toDate();
        if (lastLineDay && (lastLineDay->year() != day.year() || lastLineDay->month() != day.month()))
            closeMonth(*lastLineDay);
        row.strdrq = DateShown(row.drq);
        row.djh = lines->textAt(djh);
        row.spmc = lines->textAt(spmc);
        row.xhgg = lines->textAt(xhgg);
        row.dw = lines->textAt(dw);
        row.sl = StoredNumber(*lines, sl);
        row.dj = StoredNumber(*lines, dj);
        // In cents as every other amount of the statement, so the lines add up to the subtotal.
        row.je = lines->isNullAt(je) ? QVariant() : QVariant(Rounded(lines->floatAt(je)));
        row.pxdrq = day;
        insertRow(row);
        lastLineDay = day;
        report(++done, lineCount);
    }
    lines->close();
    report(0);

    // The last month with lines; without lines the bounds lie before the period (the empty
    // date of the opening row), so the steps below place everything after the last month.
    const MonthBounds lastMonth = boundsOf(lastLineDay.value_or(QDate(1899, 12, 30)));
    placeMoney(m_start, lastMonth.from, false, Placement::MonthWithoutLines, QStringLiteral("djrq"));
    placeMoney(lastMonth.from, lastMonth.to, true, Placement::MonthWithLines, QStringLiteral("zddh "));
    placeMoney(m_start, m_end, true, Placement::AfterLastMonth, QStringLiteral("zddh "));
    report(30);
    insertSubtotal(lastMonth, m_end);
    report(70);

    // The total: the period's subtotalled sales and every money row.
    const double openingOwed = Rounded(openingValue(QStringLiteral("qkje")));
    Query *q = DemoDM->qsum;
    q->close();
    q->setSql(QStringLiteral("select sum(je) as expr1001,sum(yfkje) as expr1002 from x_cwmxb   where strdrq= :strdrq "));
    q->setText(QStringLiteral("strdrq"), StatementText::Subtotal);
    q->open();
    const double totalSales = Rounded(q->asFloat(QStringLiteral("expr1001")));
    q->close();
    q->setSql(QStringLiteral("select  sum(yfkje) as expr1002 from x_cwmxb   where strdrq<> :t0  and strdrq<> :t1 "));
    q->setText(QStringLiteral("t0"), StatementText::Subtotal);
    q->setText(QStringLiteral("t1"), StatementText::Opening);
    q->open();
    const double totalPaid = Rounded(q->asFloat(QStringLiteral("expr1002")));
    q->close();

    StatementRow total;
    total.strdrq = StatementText::Total;
    total.je = totalSales;
    total.yfkje = totalPaid;
    const double closing = Rounded(openingOwed + totalSales - totalPaid - openingCredit);
    total.qkje = closing;
    total.pxdrq = lateSortDate(kTotalDays);
    insertRow(total);
    creditRule(StatementText::Total);

    insertSummary(openingOwed, totalSales, totalPaid, closing);
}

} // namespace

QString StatementDocumentKind(MoneyKind kind)
{
    return kind == MoneyKind::Income ? QStringLiteral("出库单") : QStringLiteral("入库单");
}

QString StatementMoneyRowName(MoneyKind kind)
{
    return kind == MoneyKind::Income ? QStringLiteral("客户付款") : QStringLiteral("购货付款");
}

void ClearStatement()
{
    DbTransaction transaction(DemoDM->democnn);
    Query *up = DemoDM->qup;
    for (const char *table : {"delete from x_cwmxb ", "delete from x_cwhzb "}) {
        up->close();
        up->setSql(QString::fromLatin1(table));
        up->execute();
    }
    up->close();
    transaction.commit();
}

void BuildPeriodStatement(MoneyKind kind, const QString &party, const QDate &start, const QDate &end,
                          const StatementProgress &progress)
{
    DbTransaction transaction(DemoDM->democnn);
    StatementBuilder(kind, party, start, end, progress).run();
    transaction.commit();
}
