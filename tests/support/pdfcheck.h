#pragma once

#include <QString>
#include <QStringList>

// What a PDF holds, read with poppler's tools, as a person checking an archived print would.
struct PdfPages {
    QStringList sizes; // "683 x 264" per page, in points, as pdfinfo gives them
    QString text;      // the text layer (pdftotext)
};
PdfPages ReadPdf(const QString &file);

// The fonts a PDF names (pdffonts): the name a reader shows, and whether it says the font is
// embedded as a subset.
struct PdfFont {
    QString name;
    bool subset = false;
};
QList<PdfFont> ReadPdfFonts(const QString &file);

// The text with every blank and line break taken out, so a value broken over two lines of
// its cell is still found whole.
QString Squeezed(const QString &text);

// A page side of so many millimetres in the whole points a PDF's page box holds.
QString PdfPoints(double millimetres);
