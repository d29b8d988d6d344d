#pragma once

// A document as the entry pages, the save and the prints share it: its kind and its header.

#include <QDate>
#include <QString>

// Which entry tab a document comes from: the kind text stored in djlx and the sign of its
// stock effect (sales take stock out, inbound documents bring it in).
enum class DocumentKind { Sales, Inbound };
QString DocumentKindText(DocumentKind kind); // "出库单" / "入库单"
// The kind a stored kind text prints as: "入库单" inbound, any other text a sale.
DocumentKind PrintedDocumentKind(const QString &djlx);

// The columns of a document line as the stored lines (x_djmxb) and the scratch lines of the
// entry pages (x_djmxlsb) both carry them, without the row id: each table numbers its own rows
// (other writers of the file take ids in the stored lines too), so a line copied from one to
// the other takes a fresh id there, in the order of the ids it had.
const QString &DocumentLineColumns();

// The header of the document being saved, as the entry tab's controls hold it, already
// converted: a text that is not a date or a number never gets this far.
struct DocumentHeader {
    QDate date;
    QString party;
    QString phone;
    QString address;
    QString handler;
    QString salesman;
    QString storage;  // 存运条件 of the header
    QString remark;
    QString manualNo; // 手工单号
    double totalQuantity = 0;
    double totalAmount = 0;
    double paid = 0;  // only sales documents carry an amount received at entry
};
