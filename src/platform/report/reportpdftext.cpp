#include "platform/report/reportpdftext.h"

#include "platform/report/radicaltable.h"

#include <QFile>
#include <QSaveFile>

namespace {

int hexValue(char c)
{
    if (c >= '0' && c <= '9')
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

// Rewrites a <hhhh> token at `at` (the "<") in place when it names a radical.
bool mendToken(QByteArray &data, qsizetype at)
{
    if (at + 5 >= data.size() || data[at + 5] != '>')
        return false;
    int code = 0;
    bool lower = false;
    for (int i = 1; i <= 4; ++i) {
        const int v = hexValue(data[at + i]);
        if (v < 0)
            return false;
        lower = lower || (data[at + i] >= 'a' && data[at + i] <= 'f');
        code = code * 16 + v;
    }
    const char16_t ideograph = IdeographOfRadical(char16_t(code));
    if (ideograph == code)
        return false;
    const char *digits = lower ? "0123456789abcdef" : "0123456789ABCDEF";
    int v = ideograph;
    for (int i = 4; i >= 1; --i, v >>= 4)
        data[at + i] = digits[v & 0xF];
    return true;
}

// The destinations of one map line: every token of a "[...]" list, the third token of a range
// of one code, the second of a single code. A range of several codes counting up from one
// character stays as it is: its characters follow each other and are not radicals.
void mendLine(QByteArray &data, qsizetype begin, qsizetype end, bool ranges)
{
    QList<qsizetype> tokens;
    for (qsizetype i = data.indexOf('<', begin); i >= 0 && i < end; i = data.indexOf('<', i + 1))
        tokens << i;
    const bool list = data.indexOf('[', begin) >= 0 && data.indexOf('[', begin) < end;
    if (ranges && list) {
        for (qsizetype t = 2; t < tokens.size(); ++t)
            mendToken(data, tokens[t]);
    } else if (ranges && tokens.size() == 3 && data.mid(tokens[0], 6) == data.mid(tokens[1], 6)) {
        mendToken(data, tokens[2]);
    } else if (!ranges && tokens.size() == 2) {
        mendToken(data, tokens[1]);
    }
}

void mendMap(QByteArray &data, qsizetype begin, qsizetype end)
{
    int section = 0; // 1 within bfchar, 2 within bfrange
    for (qsizetype line = begin; line < end;) {
        qsizetype next = data.indexOf('\n', line);
        if (next < 0 || next > end)
            next = end;
        const QByteArray text = data.mid(line, next - line).trimmed();
        if (text.endsWith("beginbfchar"))
            section = 1;
        else if (text.endsWith("beginbfrange"))
            section = 2;
        else if (text == "endbfchar" || text == "endbfrange")
            section = 0;
        else if (section)
            mendLine(data, line, next, section == 2);
        line = next + 1;
    }
}

} // namespace

bool MendPdfTextLayer(const QString &file)
{
    QFile in(file);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray data = in.readAll();
    in.close();
    const QByteArray original = data;
    const QByteArray key("/ToUnicode ");
    for (qsizetype at = data.indexOf(key); at >= 0; at = data.indexOf(key, at + 1)) {
        bool ok = false;
        const qsizetype numberEnd = data.indexOf(' ', at + key.size());
        const int object = data.mid(at + key.size(), numberEnd - at - key.size()).toInt(&ok);
        if (!ok)
            continue;
        const QByteArray head = "\n" + QByteArray::number(object) + " 0 obj";
        const qsizetype obj = data.indexOf(head);
        const qsizetype stream = obj < 0 ? -1 : data.indexOf("stream\n", obj);
        const qsizetype end = stream < 0 ? -1 : data.indexOf("endstream", stream);
        if (end > stream)
            mendMap(data, stream + 7, end);
    }
    if (data == original)
        return true;
    QSaveFile out(file);
    if (!out.open(QIODevice::WriteOnly) || out.write(data) != data.size())
        return false;
    return out.commit();
}
