#pragma once

#include <QList>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

class DbStatement;
class StoreWrite;

// The voucher ids (zdjh) of document lines and headers: which printed voucher a line goes on.
// The lines of a document are cut into vouchers of perVoucher lines in entry order, and every
// line gets the id of its voucher: the document number, "_" and the voucher's number from 1
// (XS240315000001_2 is the second voucher). Ids are print data, never stock or money. Every
// function throws DbError and leaves the transaction to the caller; each prepares its
// statements once for all the lines (and documents) it is given.

enum class VoucherLines { Scratch, Stored }; // x_djmxlsb / x_djmxb

// A line as the numbering sees it: its row id, its document's number and the id it holds now.
struct VoucherLine {
    qint64 iid = 0;
    QString djh;
    QString zdjh;
};

// The id of the voucher that the line at `index` (from 0, in entry order) of document djh goes
// on, perVoucher lines a voucher.
QString VoucherIdOf(const QString &djh, int index, int perVoucher);

// Every scratch line loses its voucher id.
void ClearScratchVoucherIds();

// Gives every line of `lines` (in entry order) without an id the id of its voucher, perVoucher
// lines a voucher, each line counted under its own document number. Returns the last id given
// ("" when none was).
QString NumberVoucherLines(const QList<VoucherLine> &lines, VoucherLines table, int perVoucher);

// Splits stored documents anew, one after another, with statements prepared once for all of
// them (a batch print splits thousands): every line gets the id of its voucher now, so nothing
// of an earlier split remains, and only a line (or header) whose id changes is written.
//
// A split is one operation of the store: it holds its transaction from its making to commit()
// (what the caller writes meanwhile, the print buffers, stands or falls with it); going without
// commit() undoes every id it wrote.
class StoredVoucherSplit {
public:
    explicit StoredVoucherSplit(int perVoucher);
    ~StoredVoucherSplit();
    StoredVoucherSplit(const StoredVoucherSplit &) = delete;
    StoredVoucherSplit &operator=(const StoredVoucherSplit &) = delete;

    // The stored lines of document djh, in entry (iid) order, with the ids they hold. With
    // headerHolds (the id the document's header holds now) the header gets the id of the last
    // voucher (empty without lines). Returns the document's voucher ids in voucher order.
    QStringList split(const QString &djh, const QList<VoucherLine> &lines,
                      const std::optional<QString> &headerHolds = std::nullopt);
    // Keeps every id written (and what was written beside them).
    void commit();

private:
    std::unique_ptr<StoreWrite> m_write;
    int m_perVoucher;
    std::unique_ptr<DbStatement> m_line, m_header;
};
