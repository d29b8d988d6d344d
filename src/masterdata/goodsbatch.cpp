#include "masterdata/goodsbatch.h"

#include "platform/dbquery.h"
#include "shell/datamod.h"

GoodsBatchKey GoodsBatchKey::OfRow(const Query &query, int row)
{
    if (row < 0)
        row = query.currentRow();
    QStringList values;
    for (const QString &field : kGoodsBatchFields)
        values << Query::displayText(query.cell(row, query.fieldIndex(field)));
    return {values.at(0), values.at(1), values.at(2), values.at(3), values.at(4), values.at(5), values.at(6)};
}

void GoodsBatchKey::bind(Query &statement, const QString &suffix) const
{
    const QString *values[] = {&spmc, &xhgg, &ph, &yxrq, &pzwj, &sccj, &scrq};
    for (int i = 0; i < kGoodsBatchFields.size(); ++i)
        statement.setText(kGoodsBatchFields.at(i) + suffix, *values[i]);
}

void ClearGoodsTicks()
{
    Query *up = DemoDM->qup;
    up->close();
    // Only ticked rows are written: most visits find none, and a catalogue has 100,000 rows.
    up->setSql(QStringLiteral("update x_spmcb set sfxz= :t0 where sfxz<> :t0 "));
    up->setBool(QStringLiteral("t0"), false);
    up->execute();
    up->close();
}
