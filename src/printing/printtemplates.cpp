/*
 * Maps the paper-mode text stra2 and the document kind to template file names. ReportTemplatePath
 * resolves a name inside the report folder through AppDir::File.
 */
#include "printing/printtemplates.h"

#include "platform/system/appdir.h"

QString VoucherTemplateFile(const QString &paperMode, DocumentKind kind)
{
    const bool inbound = kind == DocumentKind::Inbound;
    if (paperMode == QLatin1String("k"))
        return inbound ? QStringLiteral("sdgrk.rmf") : QStringLiteral("sdgk.rmf");
    if (paperMode == QLatin1String("Y"))
        return inbound ? QStringLiteral("sdgr.rmf") : QStringLiteral("sdg.rmf");
    // Every mode other than "k" and "Y", including "N" and empty, takes the 3 files.
    return inbound ? QStringLiteral("sdgr3.rmf") : QStringLiteral("sdg3.rmf");
}

QString BlankFormTemplateFile(const QString &paperMode)
{
    if (paperMode == QLatin1String("Y"))
        return QStringLiteral("sdgk_z.rmf");
    if (paperMode == QLatin1String("N"))
        return QStringLiteral("sdg3_kz.rmf");
    // Every mode other than "Y" and "N" takes this blank form.
    return QStringLiteral("sdgk_k.rmf");
}

QString ReportTemplatePath(const QString &fileName)
{
    return AppDir::File(QStringLiteral("report/") + fileName);
}
