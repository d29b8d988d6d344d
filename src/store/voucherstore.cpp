#include "store/voucherstore.h"

#include "platform/database/dbquery.h"
#include "platform/database/dbstatement.h"
#include "shell/datamod.h"
#include "store/storewrite.h"

namespace {

void writeHeaderId(const QString &djh, const QString &id)
{
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_djhzb set zdjh= :zdjh where djh= :djh "));
    up.setText(QStringLiteral("zdjh"), id);
    up.setText(QStringLiteral("djh"), djh);
    up.execute();
}

// The walk's lines numbered into vouchers; with `renumber` every line gets its id anew, else
// only the lines without one. A line that holds its id already is not written again: a batch
// printed again writes nothing. Returns the last id given.
QString numberLines(Query &walk, VoucherLines lines, int perVoucher, bool renumber)
{
    DbStatement up(&DemoDM->democnn,
                   lines == VoucherLines::Scratch
                       ? QStringLiteral("update x_djmxlsb set zdjh= :zdjh where iid= :iid and zdjh<> :zdjh collate binary ")
                       : QStringLiteral("update x_djmxb set zdjh= :zdjh where iid= :iid and zdjh<> :zdjh collate binary "));
    QString last;
    int page = 1;
    int n = 0;
    for (walk.first(); !walk.eof(); walk.next()) {
        if (!renumber && !walk.text(QStringLiteral("zdjh")).isEmpty())
            continue;
        last = walk.text(QStringLiteral("djh")) + QLatin1Char('_') + QString::number(page);
        up.setValue(QStringLiteral("zdjh"), last);
        up.setValue(QStringLiteral("iid"), walk.asInt(QStringLiteral("iid")));
        up.execute();
        if (++n >= perVoucher) {
            ++page;
            n = 0;
        }
    }
    return last;
}

} // namespace

void ClearScratchVoucherIds()
{
    const StoreScope scope;
    Query &up = *DemoDM->qup;
    up.close();
    up.setSql(QStringLiteral("update x_djmxlsb set zdjh= :zdjh "));
    up.setText(QStringLiteral("zdjh"), QString());
    up.execute();
}

QString NumberVoucherLines(Query &walk, VoucherLines lines, int perVoucher)
{
    const StoreScope scope;
    return numberLines(walk, lines, perVoucher, false);
}

void SplitStoredDocument(const QString &djh, int perVoucher, bool alsoHeader)
{
    const StoreScope scope;
    // Every line of the document is numbered anew: none keeps an id of an earlier split.
    Query &walk = *DemoDM->qz;
    walk.close();
    walk.setSql(QStringLiteral("select * from x_djmxb where djh= :djh "));
    walk.setText(QStringLiteral("djh"), djh);
    walk.open();
    const QString last = numberLines(walk, VoucherLines::Stored, perVoucher, true);
    walk.close();
    // The header's old id goes in the same statement: a document without lines keeps none.
    if (alsoHeader)
        writeHeaderId(djh, last);
}
