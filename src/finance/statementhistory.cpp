/*
 * Saves the scratch statement to x_cwmxb_bak and x_cwhzb_bak, lists saved summaries and their
 * lines, deletes a saved statement and edits one saved line. Saving first deletes the earlier save
 * of the same party and period, then copies the rows of `shown` in their current order and the
 * first x_cwhzb row, all under one transaction. Listing opens the summaries on qckhzcx, and
 * ListSavedLines picks the lines on qckmxcx from the current summary's khbh and period.
 * ListSavedStatements and DeleteSavedStatement both end by calling it, so the lines shown follow
 * the summary that is current.
 */
#include "finance/statementhistory.h"

#include "finance/statementrows.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "shell/datamod.h"

namespace {

// The columns CopyColumns copies. Texts are read as text, dates through StoredDate and numbers
// through StoredNumber. pxdrq and ye are in none of the line lists, and zdjh is in none of the
// summary lists.
const QStringList kSummaryTexts = {QStringLiteral("khbh"), QStringLiteral("khmc"), QStringLiteral("lxr"),
                                   QStringLiteral("lxdh"), QStringLiteral("czhm"), QStringLiteral("zdr"),
                                   QStringLiteral("bzsm")};
const QStringList kSummaryDates = {QStringLiteral("ksrq"), QStringLiteral("jsrq"), QStringLiteral("dzrq")};
const QStringList kSummaryNumbers = {QStringLiteral("sqje"), QStringLiteral("bqxsje"), QStringLiteral("bqfkje"),
                                     QStringLiteral("bqjyje")};
const QStringList kLineTexts = {QStringLiteral("khbh"), QStringLiteral("khmc"), QStringLiteral("strdrq"),
                                QStringLiteral("djh"), QStringLiteral("spmc"), QStringLiteral("xhgg"),
                                QStringLiteral("dw"), QStringLiteral("bzsm")};
const QStringList kLineDates = {QStringLiteral("drq"), QStringLiteral("ksrq"), QStringLiteral("jsrq")};
const QStringList kLineNumbers = {QStringLiteral("sl"), QStringLiteral("dj"), QStringLiteral("je"),
                                  QStringLiteral("yfkje"), QStringLiteral("qkje")};

// Copies the named columns of the current row of `from` onto the parameters of the same names in
// `to`, so each parameter must be named exactly as its column.
void CopyColumns(Query *to, const Query &from, const QStringList &texts, const QStringList &dates,
                 const QStringList &numbers)
{
    for (const QString &field : texts)
        to->setText(field, from.text(field));
    for (const QString &field : dates)
        to->setValue(field, StoredDate(from, field));
    for (const QString &field : numbers)
        to->setValue(field, StoredNumber(from, field));
}

// Only rows whose start and end both match exactly are deleted. A save over an overlapping but
// different period keeps its rows.
void DeleteByPartyAndPeriod(const QString &table, const QString &party, const QDate &start, const QDate &end)
{
    Query *q = DemoDM->qup;
    q->close();
    q->setSql(QStringLiteral("delete from %1 where khmc= :khmc and ksrq= :ksrq and jsrq= :jsrq ").arg(table));
    q->setText(QStringLiteral("khmc"), party);
    q->setDate(QStringLiteral("ksrq"), start);
    q->setDate(QStringLiteral("jsrq"), end);
    q->execute();
    q->close();
}

// The lines of a summary: its party's saved lines whose period lies within the summary's.
void SetLinesOf(Query *q, const Query &summary)
{
    // Lines are matched on khbh and not khmc; a built statement writes the party into both. With
    // ksrq>= rq0 and jsrq<= rq1, a summary of a whole year also lists the lines saved for any of
    // its months under the same khbh.
    q->setText(QStringLiteral("khbh"), summary.text(QStringLiteral("khbh")));
    q->setValue(QStringLiteral("rq0"), StoredDate(summary, QStringLiteral("ksrq")));
    q->setValue(QStringLiteral("rq1"), StoredDate(summary, QStringLiteral("jsrq")));
}

} // namespace

void SaveStatementToHistory(Query &shown, const QString &party, const QDate &start, const QDate &end,
                            const StatementProgress &progress)
{
    // Commit is the last step, so an exception anywhere before it leaves the deletes and inserts
    // uncommitted.
    DbTransaction transaction(DemoDM->democnn);
    DeleteByPartyAndPeriod(QStringLiteral("x_cwmxb_bak"), party, start, end);
    DeleteByPartyAndPeriod(QStringLiteral("x_cwhzb_bak"), party, start, end);

    // The rows go in the order the grid shows them, so that order is the saved lines' iid order.
    const int count = shown.recordCount();
    if (progress)
        progress(0, count);
    Query *in = DemoDM->qins;
    // The controls of `shown` stay disabled while the loop moves its cursor. The catch enables
    // them again before rethrowing, so an error does not leave them off.
    shown.disableControls();
    try {
        int done = 0;
        for (shown.first(); !shown.eof(); shown.next()) {
            // The insert is rebuilt for every row.
            in->close();
            in->clearSql();
            in->addSql(QStringLiteral("insert into x_cwmxb_bak(khbh,khmc,drq,strdrq,djh,spmc,xhgg,dw,sl,dj,je,yfkje,qkje,bzsm,ksrq,jsrq)"));
            in->addSql(QStringLiteral(" values(:khbh,:khmc,:drq,:strdrq,:djh,:spmc,:xhgg,:dw,:sl,:dj,:je,:yfkje,:qkje,:bzsm,:ksrq,:jsrq)"));
            CopyColumns(in, shown, kLineTexts, kLineDates, kLineNumbers);
            in->execute();
            if (progress)
                progress(++done, count);
        }
        // Leaves `shown` on its first row after the copy.
        shown.first();
    } catch (...) {
        shown.enableControls();
        throw;
    }
    shown.enableControls();

    Query *summary = DemoDM->qcxbd;
    summary->close();
    summary->setSql(QStringLiteral("select * from x_cwhzb order by iid "));
    summary->open();
    // Only the first summary by iid is copied. With x_cwhzb empty, the lines are saved without a
    // summary.
    if (!summary->isEmpty()) {
        in->close();
        in->clearSql();
        in->addSql(QStringLiteral("insert into x_cwhzb_bak(khbh,khmc,lxr,lxdh,czhm,ksrq,jsrq,sqje,bqxsje,bqfkje,bqjyje,dzrq,zdr,zdjh,bzsm)"));
        in->addSql(QStringLiteral(" values(:khbh,:khmc,:lxr,:lxdh,:czhm,:ksrq,:jsrq,:sqje,:bqxsje,:bqfkje,:bqjyje,:dzrq,:zdr,:zdjh,:bzsm)"));
        CopyColumns(in, *summary, kSummaryTexts, kSummaryDates, kSummaryNumbers);
        // zdjh is not in kSummaryTexts, so it is bound empty here.
        in->setText(QStringLiteral("zdjh"), QString());
        in->execute();
    }
    summary->close();
    in->close();
    transaction.commit();
}

void ListSavedStatements(const QString &partOfName, const std::optional<QDate> &from,
                         const std::optional<QDate> &to)
{
    Query *q = DemoDM->qckhzcx;
    q->close();
    q->clearSql();
    q->addSql(QStringLiteral("select * from x_cwhzb_bak where khmc like :khmc "));
    // The text is wrapped in % for a contains match; a % or _ in it also acts as a wildcard.
    q->setText(QStringLiteral("khmc"), QLatin1Char('%') + partOfName + QLatin1Char('%'));
    if (from) {
        q->addSql(QStringLiteral(" and ksrq>= :rq0 "));
        q->setDate(QStringLiteral("rq0"), *from);
    }
    // Both bounds test ksrq, the start date; the end date of a saved period is not checked.
    if (to) {
        q->addSql(QStringLiteral(" and ksrq<= :rq1 "));
        q->setDate(QStringLiteral("rq1"), *to);
    }
    q->addSql(QStringLiteral(" order by iid "));
    q->open();
    // Makes the first summary current, so ListSavedLines lists its lines.
    q->first();
    ListSavedLines();
}

void ListSavedLines()
{
    Query *summary = DemoDM->qckhzcx;
    Query *q = DemoDM->qckmxcx;
    q->close();
    q->setSql(QStringLiteral("select * from x_cwmxb_bak where khbh= :khbh and ksrq>= :rq0 and jsrq<= :rq1 order by iid "));
    // Without an open summary with rows, khbh is bound empty and both dates null; a comparison
    // with null is never true, so the query returns no lines.
    if (summary->isActive() && !summary->isEmpty()) {
        SetLinesOf(q, *summary);
    } else {
        // No summary: a search that finds nothing.
        q->setText(QStringLiteral("khbh"), QString());
        q->setNull(QStringLiteral("rq0"));
        q->setNull(QStringLiteral("rq1"));
    }
    q->open();
}

void DeleteSavedStatement()
{
    Query *summary = DemoDM->qckhzcx;
    // With no current summary, nothing is deleted and nothing is listed again.
    if (!summary->isActive() || summary->isEmpty())
        return;
    {
        DbTransaction transaction(DemoDM->democnn);
        Query *q = DemoDM->qup;
        q->close();
        // Uses the same match as ListSavedLines, so the lines of another save of the same khbh
        // whose period lies within this one are deleted too.
        q->setSql(QStringLiteral("delete from x_cwmxb_bak where khbh= :khbh and ksrq>= :rq0 and jsrq<= :rq1 "));
        SetLinesOf(q, *summary);
        q->execute();
        q->close();
        q->setSql(QStringLiteral("delete from x_cwhzb_bak where iid= :iid  "));
        // Only the current summary is deleted, by its iid.
        q->setInt(QStringLiteral("iid"), summary->asInt(QStringLiteral("iid")));
        q->execute();
        q->close();
        transaction.commit();
    }
    // After the reopen the first summary is current, and its lines are listed.
    summary->open(); // the same statement and parameters, from the first row
    ListSavedLines();
}

// Only the named columns of that one line change; saved subtotals and totals are not recomputed.
// An iid that matches no line updates nothing.
void UpdateSavedLine(qint64 iid, double je, double yfkje, double qkje, const QString &bzsm)
{
    Query *q = DemoDM->qup;
    q->close();
    q->setSql(QStringLiteral("update x_cwmxb_bak set je= :je,yfkje= :yfkje,qkje= :qkje,bzsm= :bzsm where iid= :iid "));
    q->setFloat(QStringLiteral("je"), je);
    q->setFloat(QStringLiteral("yfkje"), yfkje);
    q->setFloat(QStringLiteral("qkje"), qkje);
    q->setText(QStringLiteral("bzsm"), bzsm);
    q->setInt(QStringLiteral("iid"), iid);
    q->execute();
    q->close();
}
