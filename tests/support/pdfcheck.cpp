#include "support/pdfcheck.h"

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
    pdf.text = run(QStringLiteral("pdftotext"), {QStringLiteral("-enc"), QStringLiteral("UTF-8"), file, QStringLiteral("-")});
    return pdf;
}

QString Squeezed(const QString &text)
{
    QString out;
    for (QChar c : text) {
        if (!c.isSpace())
            out += c;
    }
    return out;
}

QString PdfPoints(double millimetres)
{
    return QString::number(qRound(millimetres / 25.4 * 72));
}
