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
// (another template, shifted columns) is refused before anything is written. Each row is
// checked first: a faulty row is skipped and changes nothing, an empty row is passed over, a
// sound row becomes a value that the store's import (ImportGoods, ImportParties) writes: it
// replaces what the row describes (a batch by its seven key columns, a party by name and kind).
// What the sheet does not mention stays. The store writes all rows in one transaction; a text
// it refuses (longer than a field holds, or with a broken character) refuses the whole sheet,
// told by the sheet's row (and column), and nothing is written; a database error undoes the
// whole import and travels up as DbError. progress(row) is told sheet rows as the import
// comes to them.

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
// not numbers count as 0; the stock value is stock x purchase price. A sheet without the stock
// column (the program's own export has none) leaves each batch the stock it has, and a new
// batch gets an empty stock row.
ImportOutcome ImportGoodsSheet(const XlsSheet &sheet, const std::function<void(int row)> &progress = {});

// Columns: 1 name, 3 phone, 4 address, 5 kind. A row without a name, or of a kind other than
// "客户" and "供应商", is skipped.
ImportOutcome ImportPartySheet(const XlsSheet &sheet, const std::function<void(int row)> &progress = {});
