/*
 * Reads the print settings from GlobalSettings. LinesPerVoucher and UnitPriceFormat show a message
 * and return nullopt on unreadable text; UnitPricePattern decides silently.
 */
#include "printing/printsettings.h"

#include "platform/widgets/messages.h"
#include "platform/text/numbertext.h"
#include "shell/global.h"

std::optional<int> LinesPerVoucher()
{
    bool ok = false;
    // trimmed() accepts surrounding spaces; the message shows the text untrimmed.
    const int lines = GlobalSettings->strdyhs.trimmed().toInt(&ok);
    if (!ok) {
        MessageBox(QStringLiteral("每张单据打印行数“%1”不是整数，请重新选择打印纸张！").arg(GlobalSettings->strdyhs), QStringLiteral("提示"));
        return std::nullopt;
    }
    return lines;
}

QString UnitPricePattern()
{
    const std::optional<double> decimals = ParseNumberText(GlobalSettings->s_xsw);
    // Only a readable 2, or an unreadable setting, gives "0.00". Any other number, such as 0 or 4,
    // gives "0.000".
    return !decimals || *decimals == 2 ? QStringLiteral("0.00") : QStringLiteral("0.000");
}

std::optional<QString> UnitPriceFormat()
{
    // The default "2" is written back into the settings object.
    if (GlobalSettings->s_xsw.isEmpty())
        GlobalSettings->s_xsw = QStringLiteral("2");
    const std::optional<double> decimals = ParseNumberText(GlobalSettings->s_xsw);
    if (!decimals) {
        MessageBox(QStringLiteral("单价小数位数“%1”不是数字，请重新设置！").arg(GlobalSettings->s_xsw), QStringLiteral("提示"));
        return std::nullopt;
    }
    return UnitPricePattern();
}
