#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <functional>

class XlsSheet;

// Goods and parties read from worksheets laid out as the templates in "导入模板" show: row 1
// the template's header, then one row per batch or party, columns by position. A sheet the
// program's export of the goods or party list wrote is read by its headings instead
// (masterdata/importcolumns.h says which sheets are read how). A sheet in neither layout
// (another template, shifted columns) is refused before anything is written, and so is a goods
// sheet with a row whose key texts are longer than a field holds (the first such row named). Each row is checked first; a sound row deletes what it describes (a batch by its
// seven key columns with its stock row, a party by name and kind) and writes it anew, a faulty
// row is skipped and changes nothing, an empty row is passed over. What the sheet does not
// mention stays. Each function runs in one transaction, its statements prepared once by the
// store's importer: a database error undoes the whole import and travels up as DbError.
// progress(row) is told each sheet row as the import comes to it.

// The header rows of the shipped templates, column 1 first.
extern const QStringList kGoodsTemplateHeaders;
extern const QStringList kPartyTemplateHeaders;

struct SkippedRow {
    int row; // sheet row, counted from 1
    QString reason;
};

struct ImportOutcome {
    QString refusal; // not empty: the sheet was refused as it stands and nothing was written
    int imported = 0;
    QList<SkippedRow> skipped;

    // The closing message: "导入成功！", the rows imported and skipped, and the first few
    // skipped rows with their reasons.
    QString summary() const;
};

// Columns of the layout: 1 name, 3 package size, 4 unit, 5 sales price, 6 form, 7 purchase price,
// 8 batch, 9 expiry, 10 approval number, 11 manufacturer, 12 production date, 13 barcode,
// 14 opening stock. A row without name or package size is skipped. Prices and stock that are
// not numbers count as 0, as does the stock of a sheet without its column (the export has
// none); the stock value is stock x purchase price.
ImportOutcome ImportGoodsSheet(const XlsSheet &sheet, const std::function<void(int row)> &progress = {});

// Columns: 1 name, 3 phone, 4 address, 5 kind. A row without a name, or of a kind other than
// "客户" and "供应商", is skipped.
ImportOutcome ImportPartySheet(const XlsSheet &sheet, const std::function<void(int row)> &progress = {});
