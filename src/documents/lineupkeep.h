#pragma once

#include "store/documentstore.h"
#include "documents/entryline.h"
#include "shell/entryheadercontrols.h"
#include "store/parties.h" // KeepPartyUp, the party a confirmed line records
#include "store/stockledger.h"

#include <QDate>
#include <QString>
#include <optional>

// What confirming a line on an entry tab reads and writes besides the tab's own controls.
// Every function throws DbError when the database refuses a statement.

// One row of the scratch table x_djmxlsb as a confirmed line writes it.
struct ScratchLine {
    QString djh, khmc, khzjh, khdh, khdz;
    QDate drq;
    QString jsr, spmc, spzjh, xhgg, dw;
    double dj = 0, sl = 0, je = 0;
    QString ylk, ywy, sccj, jx, ph, zl, yxrq, djlx;
    double jhdj = 0;
    QString scrq, sgdh, spbh;
};
void InsertScratchLine(const ScratchLine &line);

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

// A manufacturer that is not stored yet is added with its pinyin initials; an empty one is not.
void KeepManufacturerUp(const QString &maker);

// The price of the customer's latest confirmed line of a batch (x_jyb), kept per customer.
void RememberLastPrice(const GoodsKey &key, const QString &party, double price);
std::optional<double> LastPrice(const GoodsKey &key, const QString &party);
// The price of the supplier's latest stored inbound line of a batch (by document date, then
// entry order). Sales prices never count: x_jyb remembers what customers paid.
std::optional<double> LastPurchasePrice(const GoodsKey &key, const QString &supplier);
