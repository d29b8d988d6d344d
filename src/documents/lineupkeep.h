#pragma once

#include "store/documentstore.h"
#include "documents/entryline.h"
#include "shell/entryheadercontrols.h"
#include "store/confirmedline.h" // ConfirmEntryLine, what a confirmed line writes
#include "store/stockledger.h"

#include <QDate>
#include <QString>
#include <optional>

// What confirming a line on an entry tab reads besides the tab's own controls; the store writes
// the line and its upkeep (ConfirmEntryLine). Every function throws DbError when the database
// refuses a statement.

// The line as the header and line controls and the converted values give it; the party's and the goods name's
// pinyin initials are added. jhdj is the purchase price the line carries.
ScratchLine NewScratchLine(DocumentKind kind, const EntryHeaderControls &header, const LineControls &line,
                           const LineValues &values, double jhdj);

// Under the stock check a sales line must fit the stock (FitsStock of store/stockledger.h).
// What the operator is told when a sales line does not fit the stock.
inline const QString kBeyondStock = QStringLiteral("数量超出库存数量，不能出库！");

// Party kinds of x_khmcb.bz.
inline const QString kCustomerKind = QStringLiteral("客户");
inline const QString kSupplierKind = QStringLiteral("供应商");

// The price of the customer's latest confirmed line of a batch (x_jyb), kept per customer.
std::optional<double> LastPrice(const GoodsKey &key, const QString &party);
// The price of the supplier's latest stored inbound line of a batch (by document date, then
// entry order). Sales prices never count: x_jyb remembers what customers paid.
std::optional<double> LastPurchasePrice(const GoodsKey &key, const QString &supplier);
