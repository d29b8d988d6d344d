#include "shell/documentheader.h"

QString DocumentKindText(DocumentKind kind)
{
    return kind == DocumentKind::Sales ? QStringLiteral("出库单") : QStringLiteral("入库单");
}
