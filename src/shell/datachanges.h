#pragma once

#include <QFlags>
#include <QMetaType>

// The kinds of record a change touched, as the store announces them (store/store.h) and the
// pages hear them (Page::dataChanged): a page refreshes what shows a kind that changed.
enum class DataChange : unsigned {
    Goods = 0x01,     // the catalogue of goods batches
    Stock = 0x02,     // the stock of the batches
    Documents = 0x04, // stored documents, headers and lines
    Money = 0x08,     // money records, and the paid and owed amounts of documents
    Parties = 0x10,   // customers and suppliers
    PrintData = 0x20, // ticks and voucher ids of documents
    Settings = 0x40,  // the settings forced at the start of a run
};
Q_DECLARE_FLAGS(DataChanges, DataChange)
Q_DECLARE_OPERATORS_FOR_FLAGS(DataChanges)

// Everything: a restore replaced the file.
inline constexpr DataChanges AllData = DataChanges(0x7f);
