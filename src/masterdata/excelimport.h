#pragma once

#include <functional>

class XlsSheet;

// Goods and parties read from worksheets laid out as the templates in "导入模板" show: row 1
// a header, then one row per batch or party, columns by position. Every row first deletes what
// it describes (a batch by its seven key columns with its stock row, a party by name and kind)
// and then writes it anew; what the sheet does not mention stays. Each function runs in one
// transaction: a database error undoes the whole import and travels up as DbError.
// progress(row) is told each sheet row as it is read.

// Columns: 1 name, 3 package size, 4 unit, 5 sales price, 6 form, 7 purchase price,
// 8 batch, 9 expiry, 10 approval number, 11 manufacturer, 12 production date, 13 barcode,
// 14 opening stock. A row without name or package size is skipped (after its deletes). Prices
// and stock that are not numbers count as 0; the stock value is stock x purchase price.
void ImportGoodsSheet(const XlsSheet &sheet, const std::function<void(int row)> &progress = {});

// Columns: 1 name, 3 phone, 4 address, 5 kind ("客户" or "供应商", taken as it stands).
// The first row without a name ends the import.
void ImportPartySheet(const XlsSheet &sheet, const std::function<void(int row)> &progress = {});
