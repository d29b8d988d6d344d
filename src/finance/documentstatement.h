#pragma once

#include <QString>
#include <optional>

class Query;
struct ReconciliationFilter;

// The document statements of the reconciliation page: one statement per party, with the
// party's listed lines and totals, printed from the buffers tb_khb (one head per party) and
// tb_mxb (its lines), which the statement templates link by the party's name.

// The template of the kind: sdgdz.rmf for outbound documents, sdgdzr.rmf for inbound ones.
QString DocumentStatementTemplate(bool outbound);

// The format of unit prices on a statement: "0.00" when s_xsw is 2, else "0.000". An empty
// s_xsw is set to "2" first; a text that is no number is refused with a message (nothing).
std::optional<QString> StatementPriceFormat();

// Empties both buffers and writes them anew, all in one transaction:
//   tb_mxb  one row per row of `lines` from the first (the listed lines, in the list's order);
//   tb_khb  one row per party of `headers` from the first, made from that party's first header
//           (the lowest number), with the party's totals under `filter`.
// Throws DbError; nothing is then left half written.
void WriteDocumentStatementBuffers(Query *lines, Query *headers, const ReconciliationFilter &filter,
                                   const QString &priceFormat);

// The report engine's part: the buffer data sets closed so the report reads the new rows, the
// kind's template loaded, the report prepared and previewed.
void PreviewDocumentStatement(bool outbound);
// The kind's template loaded and the report designer opened on it.
void DesignDocumentStatement(bool outbound);
