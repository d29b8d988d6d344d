#include "platform/report/pdfcmap.h"

#include <QList>

#include <optional>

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

// The fonts' codes are two bytes (the map's code space is <0000> to <FFFF>). A longer or
// empty code is no code of ours: a map read from elsewhere could name codes past any int, or a
// range of billions of them.
constexpr int kLastCode = 0xFFFF;

std::optional<int> code(const QByteArray &bytes)
{
    if (bytes.isEmpty() || bytes.size() > 2)
        return std::nullopt;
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

// One line of a bfrange section: codes first..last, with an array of destinations or one
// destination to count up from.
void readRange(QMap<int, QString> &map, int first, int last, const QList<QByteArray> &t, bool array)
{
    if (array) {
        for (int i = 0; first + i <= last && 2 + i < t.size(); ++i)
            map.insert(first + i, text(t[2 + i]));
        return;
    }
    // A range counts up from its first destination in its last code unit.
    QString destination = text(t[2]);
    for (int c = first; c <= last && !destination.isEmpty(); ++c) {
        map.insert(c, destination);
        destination.back() = QChar(char16_t(destination.back().unicode() + 1));
    }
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
            const std::optional<int> at = t.size() == 2 ? code(t[0]) : std::nullopt;
            if (at)
                map.insert(*at, text(t[1]));
        } else if (section == Ranges) {
            const QList<QByteArray> t = hexTokens(line);
            const std::optional<int> first = t.size() >= 3 ? code(t[0]) : std::nullopt;
            const std::optional<int> last = t.size() >= 3 ? code(t[1]) : std::nullopt;
            // Both ends are codes of the code space, so a range holds at most all of them.
            if (!first || !last || *last < *first || *last > kLastCode)
                continue;
            readRange(map, *first, *last, t, line.contains('['));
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
