#pragma once

#include "printing/printbuffers.h"
#include "platform/database/dbquery.h"
#include "store/voucherstore.h"

#include <QString>
#include <optional>

// The vouchers of stored documents for a print: each document's lines and header read once, its
// lines split anew into vouchers (store/voucherstore.h: only the ids that change are written)
// and, when it is printed, its vouchers written into the print buffers. The statements are
// prepared once for every document of the print. Everything written from the making to commit()
// is one transaction of the store's split. Throws DbError.
class StoredVouchers {
public:
    // buffers: where printed documents go (nullptr when the print only splits).
    StoredVouchers(int perVoucher, PrintBufferWriter *buffers);

    struct Print {
        bool headerId = false; // the header's zdjh gets the id of its last voucher
        bool buffered = false; // the vouchers go into the print buffers
        // With a kind the company name is followed by the voucher title of the kind and total.
        std::optional<DocumentKind> titled;
    };
    void add(const QString &djh, const Print &print);
    // Keeps the split and the buffers written since the making (one transaction of the store).
    void commit() { m_split.commit(); }

private:
    int m_perVoucher;
    PrintBufferWriter *m_buffers;
    StoredVoucherSplit m_split;
    Query m_lines, m_header;
};
