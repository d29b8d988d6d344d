#include "masterdata/excelimport.h"

#include "store/goodscatalogue.h"
#include "masterdata/importcolumns.h"
#include "masterdata/partykind.h"
#include "platform/text/numbertext.h"
#include "platform/spreadsheet/xlsreader.h"
#include "store/parties.h"
#include "store/storetext.h"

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

// The store's columns of the layouts' columns, column 1 first ("" for one not written).
const QStringList kGoodsFields = {"spmc", "", "xhgg", "dw", "dj", "jx", "jhdj", "ph", "yxrq", "pzwj", "sccj", "scrq", "spbh", "sl"};
const QStringList kPartyFields = {"khmc", "", "khdh", "khdz", "bz"};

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
    // Whether the sheet has the layout's column at all.
    bool has(int column) const { return m_columns->at(column - 1) > 0; }

private:
    const QVector<int> *m_columns;
    QStringList m_texts;
    bool m_empty = true;
};

// The rows of a sheet with a known header, turned into the store's values: empty rows are
// passed over, a row that check() finds fault with is skipped with the reason, every other row
// becomes one value (value()). Then the store imports the values in one operation (import());
// a text it refuses (too long for its field, a broken character) refuses the whole sheet, told
// by the sheet's row and column, and nothing is written.
// fields names the store's column of each layout column, column 1 first.
template <class Value>
ImportOutcome ImportRows(const XlsSheet &sheet, const ImportLayout &layout, const QStringList &fields,
                         const std::function<void(int)> &progress,
                         const std::function<QString(const RowTexts &)> &check,
                         const std::function<Value(const RowTexts &)> &value,
                         const std::function<void(const QList<Value> &, const std::function<void(int)> &)> &import)
{
    ImportOutcome outcome;
    const ImportColumns columns = FindImportColumns(sheet, layout);
    if (!columns.refusal.isEmpty()) {
        outcome.refusal = columns.refusal;
        return outcome;
    }
    QList<Value> values;
    QList<int> sheetRows; // of each value
    values.reserve(std::max(sheet.rowCount() - 1, 0));
    sheetRows.reserve(values.capacity());
    for (int r = 2; r <= sheet.rowCount(); ++r) {
        const RowTexts row(sheet, r, columns);
        if (row.isEmpty())
            continue;
        const QString fault = check(row);
        if (!fault.isEmpty()) {
            outcome.skipped.append({r, fault});
            continue;
        }
        values.append(value(row));
        sheetRows.append(r);
    }
    try {
        import(values, [&](int i) {
            if (progress)
                progress(sheetRows.at(i));
        });
    } catch (const TextRefused &refused) {
        const int r = sheetRows.value(refused.index());
        const int layoutColumn = fields.indexOf(refused.field()) + 1;
        const int sheetColumn = layoutColumn > 0 ? columns.sheetColumns.value(layoutColumn - 1) : 0;
        if (refused.fault().kind == TextFault::Kind::TooLong) {
            outcome.refusal =
                QStringLiteral("工作簿第%1行的%2。\n请改短后再导入，没有导入任何数据！").arg(r).arg(refused.fault().text);
        } else {
            outcome.refusal = QStringLiteral("工作簿第%1行第%2列的%3。\n请改正后再导入，没有导入任何数据！")
                                  .arg(r)
                                  .arg(sheetColumn)
                                  .arg(refused.fault().text);
        }
        outcome.skipped.clear();
        return outcome;
    }
    outcome.imported = values.size();
    if (progress && sheet.rowCount() >= 2)
        progress(sheet.rowCount());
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
    const std::function<QString(const RowTexts &)> check = [](const RowTexts &row) {
        if (row.cell(1).isEmpty())
            return QStringLiteral("缺少药品名称");
        if (row.cell(3).isEmpty())
            return QStringLiteral("缺少药品规格");
        return QString();
    };
    const std::function<ImportedGoods(const RowTexts &)> value = [](const RowTexts &row) {
        ImportedGoods goods{{GoodsKey{row.cell(1), row.cell(3), row.cell(8), row.cell(9), row.cell(10), row.cell(11),
                                      row.cell(12)},
                             row.cell(4), row.cell(6), NumberOrZero(row.cell(5)), NumberOrZero(row.cell(7)),
                             row.cell(13)},
                            std::nullopt};
        // A sheet without the stock column (the program's own export) leaves every batch its stock.
        if (row.has(14))
            goods.stock = NumberOrZero(row.cell(14));
        return goods;
    };
    return ImportRows<ImportedGoods>(sheet, GoodsImportLayout(), kGoodsFields, progress, check, value, ImportGoods);
}

ImportOutcome ImportPartySheet(const XlsSheet &sheet, const std::function<void(int)> &progress)
{
    const std::function<QString(const RowTexts &)> check = [](const RowTexts &row) {
        if (row.cell(1).isEmpty())
            return QStringLiteral("缺少单位名称");
        const QString &kind = row.cell(5);
        if (kind != kCustomerKind && kind != kSupplierKind)
            return kind.isEmpty() ? QStringLiteral("缺少类别") : QStringLiteral("类别“%1”不是客户或供应商").arg(kind);
        return QString();
    };
    const std::function<Party(const RowTexts &)> value = [](const RowTexts &row) {
        return Party{row.cell(1), row.cell(3), row.cell(4), QString(), row.cell(5)};
    };
    return ImportRows<Party>(sheet, PartyImportLayout(), kPartyFields, progress, check, value, ImportParties);
}
