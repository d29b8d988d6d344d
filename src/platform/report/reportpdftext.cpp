#include "platform/report/reportpdftext.h"

#include "platform/report/pdfcmap.h"
#include "platform/report/pdfobjects.h"

#include <QHash>

#include <algorithm>

namespace {

// One glyph of a text object: the line of the page's content that shows it, its code.
struct Glyph {
    qsizetype line;
    int code;
    QString character; // the character it was drawn for, when known
};

// One text object (BT ... ET) of a page as Qt writes it: a font, then each glyph on a line of
// its own ("x y Td <0001> Tj"). A bold drawn twice over repeats the glyphs inside a span of no
// text, which is left out here.
struct TextObject {
    int font = -1;
    qsizetype begin = 0; // the lines of BT and ET
    qsizetype end = 0;
    QList<Glyph> glyphs;
    QString actualText; // when set, the whole object reads as this text
};

struct Page {
    int contents = -1;
    QList<QByteArray> lines;
    QList<TextObject> objects;
};

int glyphCode(const QByteArray &line)
{
    const qsizetype open = line.lastIndexOf('<');
    const qsizetype close = line.lastIndexOf('>');
    bool ok = false;
    const int code = close > open && open >= 0 ? line.mid(open + 1, close - open - 1).toInt(&ok, 16) : 0;
    return ok ? code : -1;
}

QList<TextObject> textObjects(const QList<QByteArray> &lines)
{
    QList<TextObject> objects;
    TextObject *current = nullptr;
    int spans = 0;
    for (qsizetype i = 0; i < lines.size(); ++i) {
        const QByteArray &line = lines[i];
        if (line == "BT") {
            objects.append(TextObject());
            current = &objects.last();
            current->begin = i;
            spans = 0;
        } else if (!current) {
            continue;
        } else if (line == "ET") {
            current->end = i;
            current = nullptr;
        } else if (line.startsWith("/F") && line.contains(" Tf")) {
            current->font = line.mid(2, line.indexOf(' ') - 2).toInt();
        } else if (line.endsWith("BDC")) {
            ++spans;
        } else if (line == "EMC") {
            --spans;
        } else if (spans == 0 && line.endsWith("> Tj")) {
            current->glyphs.append({i, glyphCode(line), QString()});
        }
    }
    return objects;
}

// The content streams of the pages, in page order.
QList<int> pageContents(const PdfObjects &pdf, int node)
{
    const QByteArray body = pdf.object(node);
    if (PdfObjects::name(body, "/Type") == "Page")
        return {PdfObjects::reference(body, "/Contents")};
    QList<int> contents;
    for (int kid : PdfObjects::references(body, "/Kids"))
        contents << pageContents(pdf, kid);
    return contents;
}

QList<Page> readPages(const PdfObjects &pdf)
{
    QList<Page> pages;
    for (int number : pdf.numbers()) {
        const QByteArray body = pdf.object(number);
        if (PdfObjects::name(body, "/Type") != "Pages" || PdfObjects::reference(body, "/Parent") >= 0)
            continue;
        for (int contents : pageContents(pdf, number)) {
            Page page;
            page.contents = contents;
            QByteArray data;
            if (!pdf.streamData(contents, &data))
                return {};
            page.lines = data.split('\n');
            page.objects = textObjects(page.lines);
            pages << page;
        }
    }
    return pages;
}

// The characters of a run one by one, a pair of surrogates as one.
QStringList characters(const QString &run)
{
    QStringList out;
    for (qsizetype i = 0; i < run.size(); ++i) {
        const qsizetype length = run[i].isHighSurrogate() && i + 1 < run.size() && run[i + 1].isLowSurrogate() ? 2 : 1;
        out << run.mid(i, length);
        i += length - 1;
    }
    return out;
}

QByteArray actualText(const QString &text)
{
    QByteArray hex;
    for (QChar c : text)
        hex += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return "/Span << /ActualText <FEFF" + hex + "> >> BDC";
}

// The characters each glyph of a font was drawn for, each with how often, the first drawn first.
using Drawn = QHash<int, QMap<int, QList<std::pair<QString, int>>>>;

void count(Drawn &drawn, int font, int code, const QString &character)
{
    auto &seen = drawn[font][code];
    for (auto &[c, n] : seen) {
        if (c == character) {
            ++n;
            return;
        }
    }
    seen.append({character, 1});
}

// The character a glyph is named by: the one drawn most with it.
QString mostDrawn(const QList<std::pair<QString, int>> &seen)
{
    std::pair<QString, int> best;
    for (const auto &entry : seen) {
        if (entry.second > best.second)
            best = entry;
    }
    return best.first;
}

// Each font's map names its glyphs by the characters drawn with them. The names it gave.
QHash<int, QMap<int, QString>> nameGlyphs(PdfObjects &pdf, const Drawn &drawn)
{
    QHash<int, QMap<int, QString>> named;
    for (auto font = drawn.cbegin(); font != drawn.cend(); ++font) {
        const int map = PdfObjects::reference(pdf.object(font.key()), "/ToUnicode");
        QByteArray cmap;
        if (map < 0 || !pdf.streamData(map, &cmap))
            continue;
        QMap<int, QString> entries = ReadToUnicodeMap(cmap);
        for (auto glyph = font->cbegin(); glyph != font->cend(); ++glyph)
            entries.insert(glyph.key(), named[font.key()][glyph.key()] = mostDrawn(glyph.value()));
        pdf.setStream(map, WriteToUnicodeMap(entries));
    }
    return named;
}

// A glyph drawn for another character than the one its font's map names it by carries the
// character it was drawn for, and so does a text object whose glyphs are not one a character.
// So does the empty box (glyph 0) a font draws for a character that no installed font has: it
// stands for every such character alike, so no map can name it, and the text it was drawn for
// would be lost from the layer.
void markActualText(PdfObjects &pdf, const Page &page, const QHash<int, QMap<int, QString>> &named)
{
    QList<QByteArray> lines = page.lines;
    // From the end, so the lines before keep their places.
    for (auto object = page.objects.crbegin(); object != page.objects.crend(); ++object) {
        if (!object->actualText.isEmpty()) {
            lines.insert(object->end + 1, "EMC");
            lines.insert(object->begin, actualText(object->actualText));
            continue;
        }
        const QMap<int, QString> names = named.value(object->font);
        for (auto glyph = object->glyphs.crbegin(); glyph != object->glyphs.crend(); ++glyph) {
            if (!glyph->character.isEmpty()
                && (glyph->code == 0 || names.value(glyph->code, glyph->character) != glyph->character)) {
                lines.insert(glyph->line + 1, "EMC");
                lines.insert(glyph->line, actualText(glyph->character));
            }
        }
    }
    if (lines.size() != page.lines.size())
        pdf.setStream(page.contents, lines.join('\n'));
}

bool isSubsetName(const QByteArray &name)
{
    if (name.size() < 8 || name[6] != '+')
        return false;
    return std::all_of(name.begin(), name.begin() + 6, [](char c) { return c >= 'A' && c <= 'Z'; });
}

// A CID font whose descriptor names it as a subset carries the same name, and so does the
// font that reaches it: readers take a font's name from those.
void tagSubsetFonts(PdfObjects &pdf)
{
    QHash<int, QByteArray> tagged;
    for (int number : pdf.numbers()) {
        QByteArray body = pdf.object(number);
        const int descriptor = PdfObjects::reference(body, "/FontDescriptor");
        if (descriptor < 0 || !PdfObjects::name(body, "/Subtype").startsWith("CIDFontType"))
            continue;
        const QByteArray name = PdfObjects::name(pdf.object(descriptor), "/FontName");
        const QByteArray base = PdfObjects::name(body, "/BaseFont");
        if (!isSubsetName(name) || isSubsetName(base) || name.mid(7) != base)
            continue;
        if (PdfObjects::setName(body, "/BaseFont", name)) {
            pdf.setObject(number, body);
            tagged.insert(number, name);
        }
    }
    for (int number : pdf.numbers()) {
        QByteArray body = pdf.object(number);
        const QList<int> descendants = PdfObjects::references(body, "/DescendantFonts");
        if (descendants.size() == 1 && tagged.contains(descendants[0])
            && PdfObjects::setName(body, "/BaseFont", tagged.value(descendants[0]))) {
            pdf.setObject(number, body);
        }
    }
}

} // namespace

bool WritePdfTextLayer(const QString &file, const QStringList &runs)
{
    PdfObjects pdf;
    if (!pdf.read(file))
        return false;
    QList<Page> pages = readPages(pdf);
    QList<TextObject *> objects;
    for (Page &page : pages) {
        for (TextObject &object : page.objects)
            objects << &object;
    }
    if (!pages.isEmpty() && objects.size() == runs.size()) {
        Drawn drawn;
        for (qsizetype i = 0; i < objects.size(); ++i) {
            TextObject &object = *objects[i];
            const QStringList chars = characters(runs[i]);
            // Glyphs that are not one for each character (shaped text): the object as a whole
            // says what it shows.
            if (chars.size() != object.glyphs.size()) {
                object.actualText = runs[i];
                continue;
            }
            for (qsizetype g = 0; g < chars.size(); ++g) {
                object.glyphs[g].character = chars[g];
                // The box of a character no font has is named by no character (above).
                if (object.glyphs[g].code > 0)
                    count(drawn, object.font, object.glyphs[g].code, chars[g]);
            }
        }
        const QHash<int, QMap<int, QString>> named = nameGlyphs(pdf, drawn);
        for (const Page &page : std::as_const(pages))
            markActualText(pdf, page, named);
    }
    tagSubsetFonts(pdf);
    return pdf.write(file);
}
