#include "masterdata/importcolumns.h"

#include "masterdata/excelimport.h"
#include "masterdata/partykind.h"
#include "platform/spreadsheet/xlsreader.h"

#include <algorithm>
#include <numeric>
#include <optional>

namespace {

// Column 2 of both templates is a note the import never reads; its header may say anything.
constexpr int kUnreadColumn = 2;

// A header as typed may differ from the template in spaces and in full-width parentheses.
QString HeaderForm(QString text)
{
    text.replace(QChar(0xFF08), QLatin1Char('(')).replace(QChar(0xFF09), QLatin1Char(')'));
    text.remove(QLatin1Char(' ')).remove(QChar(0x3000));
    return text.trimmed();
}

// Why the sheet's first row is not the template's header, or nothing when it is.
std::optional<QString> HeaderMismatch(const XlsSheet &sheet, const ImportLayout &layout)
{
    const QStringList &headers = layout.headers;
    for (int c = 1; c <= headers.size(); ++c) {
        if (c == kUnreadColumn)
            continue;
        const QString found = sheet.text(1, c).trimmed();
        if (HeaderForm(found) == HeaderForm(headers.at(c - 1)))
            continue;
        const QString was = found.isEmpty() ? QStringLiteral("工作簿中为空") : QStringLiteral("工作簿中为“%1”").arg(found);
        return QStringLiteral("工作簿第一行的标题与导入格式不符：第%1列应为“%2”，%3。\n"
                              "请参照导入模板“%4”编辑后再导入，没有导入任何数据！")
            .arg(c)
            .arg(headers.at(c - 1), was, layout.templateFile);
    }
    return std::nullopt;
}

// What a heading of the sheet names.
struct Heading {
    int column = 0; // the layout column it names; 0 for none
    bool unread = false; // a column the import does not read
    bool exported = false; // a heading only the export writes
};

Heading Name(const ImportLayout &layout, const QString &text)
{
    const QString form = HeaderForm(text);
    for (int c = 1; c <= layout.headers.size(); ++c) {
        if (form == HeaderForm(layout.headers.at(c - 1)))
            return c == kUnreadColumn ? Heading{0, true, false} : Heading{c, false, false};
    }
    for (const auto &[name, column] : layout.exportNames) {
        if (form == HeaderForm(name))
            return {column, false, true};
    }
    for (const QString &name : layout.unreadNames) {
        if (form == HeaderForm(name))
            return {0, true, true};
    }
    return {};
}

// The columns by the sheet's headings, and whether they carry the export's.
struct ByHeadings {
    ImportColumns columns;
    bool exported = false;
};

ByHeadings MatchHeadings(const XlsSheet &sheet, const ImportLayout &layout)
{
    ByHeadings found;
    QVector<int> &at = found.columns.sheetColumns;
    at.fill(0, layout.headers.size());
    QString &refusal = found.columns.refusal;
    for (int c = 1; c <= sheet.columnCount(); ++c) {
        const QString text = sheet.text(1, c).trimmed();
        if (text.isEmpty())
            continue;
        const Heading heading = Name(layout, text);
        found.exported = found.exported || heading.exported;
        if (!refusal.isEmpty() || heading.unread)
            continue;
        if (heading.column == 0) {
            refusal = QStringLiteral("工作簿第一行第%1列的标题“%2”不是可以导入的列。\n"
                                     "请删去这一列，或把标题改为导入模板“%3”中的列名后再导入，没有导入任何数据！")
                          .arg(c)
                          .arg(text, layout.templateFile);
        } else if (at[heading.column - 1] != 0) {
            refusal = QStringLiteral("工作簿第一行第%1列和第%2列都是“%3”。\n请删去其中一列后再导入，没有导入任何数据！")
                          .arg(at[heading.column - 1])
                          .arg(c)
                          .arg(layout.headers.at(heading.column - 1));
        } else {
            at[heading.column - 1] = c;
        }
    }
    for (int c = 1; c <= layout.headers.size() && refusal.isEmpty(); ++c) {
        if (c != kUnreadColumn && at[c - 1] == 0 && !layout.optionalColumns.contains(c))
            refusal = QStringLiteral("工作簿第一行没有“%1”这一列。\n"
                                     "请加上这一列（列名参照导入模板“%2”）后再导入，没有导入任何数据！")
                          .arg(layout.headers.at(c - 1), layout.templateFile);
    }
    return found;
}

} // namespace

const ImportLayout &GoodsImportLayout()
{
    // The export writes the goods grid's columns: 选择, 药品名称, 拼音助记符, 药品规格, 单位, 单价,
    // 剂型, 进货单价, 批号, 有效日期, 批准文号, 生产厂家, 生产日期, 条形码; no opening stock.
    static const ImportLayout layout{
        kGoodsTemplateHeaders,
        QStringLiteral("导入商品信息格式.xls"),
        {{QStringLiteral("单价"), 5}, {QStringLiteral("有效日期"), 9}},
        {QStringLiteral("选择"), QStringLiteral("拼音助记符")},
        {14},
    };
    return layout;
}

const ImportLayout &PartyImportLayout()
{
    // The export writes the party grid's columns: the name, 拼音助记符, the phone and the
    // address under the captions of the kind listed (客户名称 or 供应商名称 ...), and 标志, the
    // kind.
    static const ImportLayout layout = [] {
        ImportLayout parties{kPartyTemplateHeaders, QStringLiteral("客户信息导入格式.xls"), {}, {QStringLiteral("拼音助记符")}, {}};
        for (const bool customer : {true, false}) {
            const PartyCaptions captions = PartyCaptionsOf(customer);
            parties.exportNames << qMakePair(captions.name, 1) << qMakePair(captions.phone, 3)
                                << qMakePair(captions.address, 4);
        }
        parties.exportNames << qMakePair(QStringLiteral("标志"), 5);
        return parties;
    }();
    return layout;
}

ImportColumns FindImportColumns(const XlsSheet &sheet, const ImportLayout &layout)
{
    const std::optional<QString> mismatch = HeaderMismatch(sheet, layout);
    if (!mismatch) {
        ImportColumns byPosition;
        byPosition.sheetColumns.resize(layout.headers.size());
        std::iota(byPosition.sheetColumns.begin(), byPosition.sheetColumns.end(), 1);
        return byPosition;
    }
    ByHeadings byHeadings = MatchHeadings(sheet, layout);
    if (!byHeadings.columns.refusal.isEmpty() && !byHeadings.exported)
        byHeadings.columns.refusal = *mismatch;
    return byHeadings.columns;
}
