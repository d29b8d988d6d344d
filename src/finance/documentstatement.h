#pragma once

#include <QString>

class Query;

// The document statements of the reconciliation page: one statement per party, with the
// party's listed lines and totals, printed from the buffers tb_khb (one head per party) and
// tb_mxb (its lines), which the statement templates link by the party's name.

// The template of the kind: sdgdz.rmf for outbound documents, sdgdzr.rmf for inbound ones.
QString DocumentStatementTemplate(bool outbound);
// True when the kind's template is in the report folder; otherwise the operator is told
// ("报表模板没有找到！") and the statement is not made.
bool DocumentStatementTemplateFound(bool outbound);

// Empties both buffers and writes them anew, all in one transaction:
//   tb_mxb  one row per row of `lines` from the first (the listed lines, in the list's order);
//   tb_khb  one row per party of `headers` from the first, made from that party's first header
//           (the lowest number), with the totals of the party's lines among `lines`.
// Throws DbError; nothing is then left half written.
void WriteDocumentStatementBuffers(Query *lines, Query *headers, const QString &priceFormat);

// The report engine's part: the buffer data sets closed so the report reads the new rows, the
// kind's template loaded into the main report, the report prepared and previewed. Throws
// DbError from the preparation.
void PreviewDocumentStatement(bool outbound);
// The kind's template loaded and the report designer opened on it; a missing template is
// reported and nothing opens.
void DesignDocumentStatement(bool outbound);
