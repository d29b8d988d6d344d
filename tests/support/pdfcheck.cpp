#include "support/pdfcheck.h"

#include <QHash>
#include <QProcess>
#include <QRegularExpression>
#include <stdexcept>

namespace {

QString run(const QString &program, const QStringList &arguments)
{
    QProcess process;
    process.start(program, arguments);
    if (!process.waitForFinished(60000) || process.exitCode() != 0)
        throw std::runtime_error(qPrintable(program + QStringLiteral(" failed: ") + process.readAllStandardError()));
    return QString::fromUtf8(process.readAllStandardOutput());
}

} // namespace

PdfPages ReadPdf(const QString &file)
{
    PdfPages pdf;
    const QString info = run(QStringLiteral("pdfinfo"), {QStringLiteral("-f"), QStringLiteral("1"), QStringLiteral("-l"),
                                                          QStringLiteral("9999"), file});
    static const QRegularExpression size(QStringLiteral("Page +\\d+ size: +([\\d.]+) x ([\\d.]+) pts"));
    for (auto it = size.globalMatch(info); it.hasNext();) {
        const QRegularExpressionMatch m = it.next();
        pdf.sizes << m.captured(1) + QStringLiteral(" x ") + m.captured(2);
    }
    // Qt names a glyph that a character shares with a radical by the radical (⼈ for 人, ⻆ for
    // 角): a known limit of its PDF writer, which these checks do not test. The fold gives the
    // characters back: Kangxi radicals by their compatibility form, the simplified radicals of
    // the supplement block by their ideograph.
    static const QHash<QChar, QChar> simplified{
        {QChar(0x2EC6), QChar(0x89D2)}, {QChar(0x2ED4), QChar(0x95E8)}, {QChar(0x2ED3), QChar(0x957F)},
        {QChar(0x2EE2), QChar(0x9A6C)}, {QChar(0x2EC5), QChar(0x89C1)}, {QChar(0x2EC9), QChar(0x8D1D)},
        {QChar(0x2ECB), QChar(0x8F66)}, {QChar(0x2EE9), QChar(0x9EC4)}, {QChar(0x2EDC), QChar(0x98DE)},
        {QChar(0x2EDB), QChar(0x98CE)}, {QChar(0x2EA0), QChar(0x6C11)}, {QChar(0x2ED8), QChar(0x9752)},
    };
    pdf.text = run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")})
                   .normalized(QString::NormalizationForm_KC);
    for (QChar &c : pdf.text)
        c = simplified.value(c, c);
    return pdf;
}

QString Squeezed(const QString &text)
{
    QString out;
    for (QChar c : text.normalized(QString::NormalizationForm_KC)) {
        if (!c.isSpace())
            out += c;
    }
    return out;
}

QString PdfPoints(double millimetres)
{
    return QString::number(qRound(millimetres / 25.4 * 72));
}
