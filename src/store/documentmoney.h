#pragma once

#include <QString>

// What was paid on a stored document (x_djhzb.yfkje) and what is still owed on it (wfkje).
//
// Kept here:
//   - Only the money records of a document move these two amounts (store/moneyrecords.h calls
//     these functions in the transaction that writes the record); a document's save writes
//     them once, with the header.
//   - Money moves between paid and owed: paid rises by what owed falls and the other way
//     round, so their sum, the document's amount (zje) as the save writes it, stays as it was.
//   - Both amounts are held in cents: every result is rounded to two decimals.
//   - A number that names no stored header changes nothing. An income or expense record names
//     none: its number is empty, and every saved document has one.
//   - A document saved again keeps what has been paid on it (store/documentstore.h): deleting
//     a record later takes back exactly its amount from what the document carries.
//
// The functions write with statements of their own and throw DbError; the caller's store
// operation (store/moneyrecords.h) holds the transaction.

// A repayment of `amount` on a document whose paid and owed amounts are `paid` and `owed` as
// they were read when it was entered: paid + amount, owed - amount.
void SettleDocumentMoney(const QString &document, double paid, double owed, double amount);

// A record of `amount` taken back: the stored paid amount falls and the owed one rises by it.
void TakeBackDocumentMoney(const QString &document, double amount);
