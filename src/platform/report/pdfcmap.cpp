#include "platform/report/pdfcmap.h"

#include <QList>

namespace {

// The <hex> tokens of one line of a map, each as its bytes.
QList<QByteArray> hexTokens(const QByteArray &line)
{
    QList<QByteArray> tokens;
    for (qsizetype at = line.indexOf('<'); at >= 0; at = line.indexOf('<', at + 1)) {
        const qsizetype end = line.indexOf('>', at);
        if (end < 0)
            break;
        tokens << QByteArray::fromHex(line.mid(at + 1, end - at - 1));
        at = end;
    }
    return tokens;
}

int code(const QByteArray &bytes)
{
    int value = 0;
    for (char c : bytes)
        value = value * 256 + uchar(c);
    return value;
}

QString text(const QByteArray &utf16be)
{
    QString out;
    for (qsizetype i = 0; i + 1 < utf16be.size(); i += 2)
        out += QChar(char16_t(uchar(utf16be[i]) << 8 | uchar(utf16be[i + 1])));
    return out;
}

QByteArray hex(const QString &characters)
{
    QByteArray out;
    for (QChar c : characters)
        out += QByteArray::number(c.unicode(), 16).rightJustified(4, '0').toUpper();
    return out;
}

} // namespace

QMap<int, QString> ReadToUnicodeMap(const QByteArray &cmap)
{
    QMap<int, QString> map;
    enum { None, Chars, Ranges } section = None;
    for (const QByteArray &raw : cmap.split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.endsWith("beginbfchar")) {
            section = Chars;
        } else if (line.endsWith("beginbfrange")) {
            section = Ranges;
        } else if (line == "endbfchar" || line == "endbfrange") {
            section = None;
        } else if (section == Chars) {
            const QList<QByteArray> t = hexTokens(line);
            if (t.size() == 2)
                map.insert(code(t[0]), text(t[1]));
        } else if (section == Ranges) {
            const QList<QByteArray> t = hexTokens(line);
            if (t.size() < 3)
                continue;
            const int first = code(t[0]);
            const int last = code(t[1]);
            if (line.contains('[')) {
                for (int i = 0; first + i <= last && 2 + i < t.size(); ++i)
                    map.insert(first + i, text(t[2 + i]));
            } else {
                // A range counts up from its first destination in its last code unit.
                QString destination = text(t[2]);
                for (int c = first; c <= last && !destination.isEmpty(); ++c) {
                    map.insert(c, destination);
                    destination.back() = QChar(char16_t(destination.back().unicode() + 1));
                }
            }
        }
    }
    return map;
}

QByteArray WriteToUnicodeMap(const QMap<int, QString> &map)
{
    QByteArray out = "/CIDInit /ProcSet findresource begin\n"
                     "12 dict begin\n"
                     "begincmap\n"
                     "/CIDSystemInfo << /Registry (Adobe) /Ordering (UCS) /Supplement 0 >> def\n"
                     "/CMapName /Adobe-Identity-UCS def\n"
                     "/CMapType 2 def\n"
                     "1 begincodespacerange\n"
                     "<0000> <FFFF>\n"
                     "endcodespacerange\n";
    // A block of single codes holds at most a hundred.
    QList<int> codes;
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        if (!it.value().isEmpty())
            codes << it.key();
    }
    for (qsizetype begin = 0; begin < codes.size(); begin += 100) {
        const qsizetype count = qMin<qsizetype>(100, codes.size() - begin);
        out += QByteArray::number(count) + " beginbfchar\n";
        for (qsizetype i = begin; i < begin + count; ++i) {
            out += '<' + QByteArray::number(codes[i], 16).rightJustified(4, '0').toUpper() + "> <"
                   + hex(map.value(codes[i])) + ">\n";
        }
        out += "endbfchar\n";
    }
    out += "endcmap\n"
           "CMapName currentdict /CMap defineresource pop\n"
           "end\n"
           "end\n";
    return out;
}
