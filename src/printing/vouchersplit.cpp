#include "printing/vouchersplit.h"

#include "platform/database/controlsoff.h"
#include "platform/widgets/waitcursor.h"
#include "platform/widgets/workprogress.h"
#include "platform/database/dberror.h"
#include "platform/database/dbquery.h"
#include "platform/database/dbtransaction.h"
#include "printing/printsettings.h"
#include "shell/datamod.h"
#include "shell/querysteps.h"

namespace {

enum class Lines { Scratch, Stored };

bool hasRows(const Query *q)
{
    return q->isActive() && q->recordCount() > 0;
}

void writeId(Lines lines, qint64 iid, const QString &id)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(lines == Lines::Scratch ? QStringLiteral("update x_djmxlsb set zdjh= :zdjh where iid= :iid ")
                                      : QStringLiteral("update x_djmxb set zdjh= :zdjh where iid= :iid "));
    up.setText(QStringLiteral("zdjh"), id);
    up.setInt(QStringLiteral("iid"), iid);
    up.execute();
}

void writeHeaderId(const QString &djh, const QString &id)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_djhzb set zdjh= :zdjh where djh= :djh "));
    up.setText(QStringLiteral("zdjh"), id);
    up.setText(QStringLiteral("djh"), djh);
    up.execute();
}

// Gives every line of the walk without an id the id of its voucher, perVoucher lines a voucher.
void numberLines(Query &walk, Lines lines, int perVoucher, bool alsoHeader)
{
    int page = 1;
    int n = 0;
    for (walk.first(); !walk.eof(); walk.next()) {
        if (!walk.text(QStringLiteral("zdjh")).isEmpty())
            continue;
        const QString djh = walk.text(QStringLiteral("djh"));
        const QString id = djh + QLatin1Char('_') + QString::number(page);
        writeId(lines, walk.asInt(QStringLiteral("iid")), id);
        if (alsoHeader)
            writeHeaderId(djh, id);
        if (++n >= perVoucher) {
            ++page;
            n = 0;
        }
    }
}

void splitStoredDocument(const QString &djh, int perVoucher, bool alsoHeader)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_djmxb set zdjh= :zdjh where djh= :djh  "));
    up.setText(QStringLiteral("zdjh"), QString());
    up.setText(QStringLiteral("djh"), djh);
    up.execute();
    if (alsoHeader) {
        up.close();
        up.setSql(QStringLiteral("update x_djhzb set zdjh= :zdjh where djh= :djh  "));
        up.setText(QStringLiteral("zdjh"), QString());
        up.setText(QStringLiteral("djh"), djh);
        up.execute();
    }
    Query &walk = *DemoDM->qz;
    walk.close();
    walk.setSql(QStringLiteral("select * from x_djmxb where djh= :djh "));
    walk.setText(QStringLiteral("djh"), djh);
    walk.open();
    numberLines(walk, Lines::Stored, perVoucher, alsoHeader);
    walk.close();
}

} // namespace

bool PressSplitButton(bool (*split)())
{
    try {
        return split();
    } catch (const DbError &e) {
        ShowDbError(e);
        return false;
    }
}

bool SplitScratchVouchers()
{
    Query &lines = *DemoDM->qsplsb;
    if (!hasRows(&lines))
        return false;
    const std::optional<int> perVoucher = LinesPerVoucher();
    if (!perVoucher)
        return false;
    DbTransaction tx(DemoDM->democnn);
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_djmxlsb set zdjh= :zdjh "));
    up.setText(QStringLiteral("zdjh"), QString());
    up.execute();
    lines.close();
    lines.open();
    numberLines(lines, Lines::Scratch, *perVoucher, false);
    tx.commit();
    lines.close();
    lines.open();
    return true;
}

bool SplitQueriedDocument()
{
    Query &row = *DemoDM->qdjcx;
    if (!hasRows(&row))
        return false;
    const std::optional<int> perVoucher = LinesPerVoucher();
    if (!perVoucher)
        return false;
    DbTransaction tx(DemoDM->democnn);
    splitStoredDocument(row.text(QStringLiteral("djh")), *perVoucher, false);
    tx.commit();
    return true;
}

bool SplitListedDocuments()
{
    Query &headers = *DemoDM->qdjhz;
    if (!hasRows(&headers))
        return false;
    const std::optional<int> perVoucher = LinesPerVoucher();
    if (!perVoucher)
        return false;
    const WaitCursor wait;
    // The walk below writes while it reads: every listed header is held first.
    headers.fetchAllRows();
    DbTransaction tx(DemoDM->democnn);
    {
        WorkProgress progress(QStringLiteral("正在拆分单据，请稍候……"));
        const ControlsOff off(headers);
        for (headers.first(); !headers.eof(); headers.next()) {
            splitStoredDocument(headers.text(QStringLiteral("djh")), *perVoucher, true);
            progress.show(headers.currentRow() + 1, headers.recordCount());
        }
        headers.first();
    }
    tx.commit();
    return true;
}
