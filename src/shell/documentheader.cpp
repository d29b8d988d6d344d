#include "shell/documentheader.h"

QString DocumentKindText(DocumentKind kind)
{
    return kind == DocumentKind::Sales ? QStringLiteral("出库单") : QStringLiteral("入库单");
}

DocumentKind PrintedDocumentKind(const QString &djlx)
{
    return djlx == DocumentKindText(DocumentKind::Inbound) ? DocumentKind::Inbound : DocumentKind::Sales;
}
