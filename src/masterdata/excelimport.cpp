#include "masterdata/excelimport.h"

#include "store/goodscatalogue.h"
#include "masterdata/importcolumns.h"
#include "masterdata/partykind.h"
#include "platform/database/dbtransaction.h"
#include "platform/text/numbertext.h"
#include "platform/spreadsheet/xlsreader.h"
#include "shell/datamod.h"
#include "store/parties.h"

#include <algorithm>
#include <optional>

const QStringList kGoodsTemplateHeaders = {
    QStringLiteral("药品名称"), QStringLiteral("备注(不导入)"), QStringLiteral("药品规格"), QStringLiteral("单位"),
    QStringLiteral("销售单价"), QStringLiteral("剂型"),         QStringLiteral("进货单价"), QStringLiteral("批号"),
    QStringLiteral("有效期"),   QStringLiteral("批准文号"),     QStringLiteral("生产厂家"), QStringLiteral("生产日期"),
    QStringLiteral("条形码"),   QStringLiteral("期初库存数量"),
};

const QStringList kPartyTemplateHeaders = {
    QStringLiteral("单位名称"), QStringLiteral("备注(不导入)"), QStringLiteral("联系电话"), QStringLiteral("地址"),
    QStringLiteral("类别(客户或供应商)"),
};

namespace {

// How many skipped rows the closing message names.
constexpr int kSkippedNamed = 5;

double NumberOrZero(const QString &text)
{
    return ParseNumberText(text).value_or(0.0);
}

// The texts of one sheet row, trimmed: cell(column) counts from 1 in the template's layout,
// wherever the sheet holds that column; a row is empty when no cell of it holds anything. Each
// cell is looked up once: with tens of thousands of rows, looking the same cells up again for
// every check took longer than writing them.
class RowTexts {
public:
    RowTexts(const XlsSheet &sheet, int row, const ImportColumns &columns) : m_columns(&columns.sheetColumns)
    {
        const int width = std::max(sheet.columnCount(), *std::max_element(m_columns->begin(), m_columns->end()));
        m_texts.reserve(width);
        for (int c = 1; c <= width; ++c) {
            m_texts.append(sheet.text(row, c).trimmed());
            m_empty = m_empty && m_texts.last().isEmpty();
        }
    }
    const QString &cell(int column) const
    {
        static const QString kNone;
        const int at = m_columns->at(column - 1);
        return at > 0 ? m_texts.at(at - 1) : kNone;
    }
    bool isEmpty() const { return m_empty; }

private:
    const QVector<int> *m_columns;
    QStringList m_texts;
    bool m_empty = true;
};

// What a row says and how it is written.
struct RowRules {
    // Why the row is skipped; empty when it is written.
    std::function<QString(const RowTexts &)> check;
    // Why the whole sheet is refused for this row before anything is written (a text that
    // would be stored cut short); empty when the row does not stand in the way.
    std::function<QString(const RowTexts &)> refuse;
};

// Runs the rows of a sheet with a known header: a row that refuse() finds fault with refuses
// the whole sheet before anything is written; then, in one transaction, empty rows are passed
// over, a row that check() finds fault with is skipped with the reason, every other row is
// written through one Importer (the store's writer whose statements are prepared once).
template <class Importer>
ImportOutcome ImportRows(const XlsSheet &sheet, const ImportLayout &layout, const std::function<void(int)> &progress,
                         const RowRules &rules, const std::function<void(Importer &, const RowTexts &)> &write)
{
    ImportOutcome outcome;
    const ImportColumns columns = FindImportColumns(sheet, layout);
    if (!columns.refusal.isEmpty()) {
        outcome.refusal = columns.refusal;
        return outcome;
    }
    QList<RowTexts> rows;
    rows.reserve(std::max(sheet.rowCount() - 1, 0));
    for (int r = 2; r <= sheet.rowCount(); ++r) {
        rows.append(RowTexts(sheet, r, columns));
        const QString why = rules.refuse ? rules.refuse(rows.last()) : QString();
        if (!why.isEmpty()) {
            outcome.refusal = QStringLiteral("工作簿第%1行的%2。\n请改短后再导入，没有导入任何数据！").arg(r).arg(why);
            return outcome;
        }
    }
    DbTransaction transaction(DemoDM->democnn);
    Importer importer;
    for (int r = 2; r <= sheet.rowCount(); ++r) {
        if (progress)
            progress(r);
        const RowTexts &row = rows.at(r - 2);
        if (row.isEmpty())
            continue;
        const QString fault = rules.check(row);
        if (!fault.isEmpty()) {
            outcome.skipped.append({r, fault});
            continue;
        }
        write(importer, row);
        ++outcome.imported;
    }
    transaction.commit();
    return outcome;
}

} // namespace

QString ImportOutcome::summary() const
{
    QString text = QStringLiteral("导入成功！\n共导入%1行，跳过%2行。").arg(imported).arg(skipped.size());
    if (skipped.isEmpty())
        return text;
    QStringList named;
    for (int i = 0; i < skipped.size() && i < kSkippedNamed; ++i)
        named << QStringLiteral("第%1行（%2）").arg(skipped.at(i).row).arg(skipped.at(i).reason);
    text += QStringLiteral("\n跳过的行：") + named.join(QStringLiteral("、"));
    if (skipped.size() > kSkippedNamed)
        text += QStringLiteral("等");
    return text;
}

ImportOutcome ImportGoodsSheet(const XlsSheet &sheet, const std::function<void(int)> &progress)
{
    auto key = [](const RowTexts &row) {
        return GoodsKey{row.cell(1), row.cell(3), row.cell(8), row.cell(9), row.cell(10), row.cell(11), row.cell(12)};
    };
    RowRules rules;
    rules.check = [](const RowTexts &row) {
        if (row.cell(1).isEmpty())
            return QStringLiteral("缺少药品名称");
        if (row.cell(3).isEmpty())
            return QStringLiteral("缺少药品规格");
        return QString();
    };
    rules.refuse = [&](const RowTexts &row) { return TooLongGoodsKeyText(key(row)); };
    const std::function<void(GoodsImporter &, const RowTexts &)> write = [&](GoodsImporter &importer,
                                                                             const RowTexts &row) {
        importer.import({key(row), row.cell(4), row.cell(6), NumberOrZero(row.cell(5)), NumberOrZero(row.cell(7)),
                         row.cell(13)},
                        NumberOrZero(row.cell(14)));
    };
    return ImportRows(sheet, GoodsImportLayout(), progress, rules, write);
}

ImportOutcome ImportPartySheet(const XlsSheet &sheet, const std::function<void(int)> &progress)
{
    RowRules rules;
    rules.check = [](const RowTexts &row) {
        if (row.cell(1).isEmpty())
            return QStringLiteral("缺少单位名称");
        const QString &kind = row.cell(5);
        if (kind != kCustomerKind && kind != kSupplierKind)
            return kind.isEmpty() ? QStringLiteral("缺少类别") : QStringLiteral("类别“%1”不是客户或供应商").arg(kind);
        return QString();
    };
    const std::function<void(PartyImporter &, const RowTexts &)> write = [](PartyImporter &importer,
                                                                            const RowTexts &row) {
        importer.import(row.cell(1), row.cell(3), row.cell(4), row.cell(5));
    };
    return ImportRows(sheet, PartyImportLayout(), progress, rules, write);
}
