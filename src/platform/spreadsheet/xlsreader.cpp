#include "platform/spreadsheet/xlsreader.h"

#include "platform/spreadsheet/compoundfile.h"
#include "platform/text/numbertext.h"
#include "platform/spreadsheet/xlsnumberformat.h"
#include "platform/spreadsheet/xlstext.h"

#include <QFile>
#include <QVector>
#include <QtEndian>
#include <bit>
#include <cmath>

namespace {

enum RecordType : quint16 {
    kFormula = 0x0006,
    kEof = 0x000A,
    kDateMode = 0x0022,
    kFilePass = 0x002F,
    kContinue = 0x003C,
    kCodePage = 0x0042,
    kBoundSheet = 0x0085,
    kMulRk = 0x00BD,
    kRString = 0x00D6,
    kXf = 0x00E0,
    kSst = 0x00FC,
    kLabelSst = 0x00FD,
    kNumber = 0x0203,
    kLabel = 0x0204,
    kBoolErr = 0x0205,
    kString = 0x0207,
    kArray = 0x0221,
    kTable = 0x0236,
    kRk = 0x027E,
    kFormat = 0x041E,
    kSharedFormula = 0x04BC,
    kBof = 0x0809,
};

constexpr quint16 kBiff8 = 0x0600;
constexpr quint16 kBiff5 = 0x0500;
constexpr quint8 kWorksheetKind = 0;
constexpr int kDefaultCodePage = 1252;
constexpr qint64 kLargestFile = qint64(512) << 20; // far beyond the 65536 rows a workbook holds

struct Record {
    quint16 type = 0;
    QByteArray body;
};

// The records of a BIFF stream from a given offset: type word, length word, body.
class RecordReader {
public:
    RecordReader(const QByteArray &stream, qsizetype at) : m_stream(&stream), m_at(at) {}

    // The next record; false at the end of the stream or when a record claims more bytes than
    // the stream holds.
    bool next(Record *record)
    {
        if (m_at < 0 || m_at + 4 > m_stream->size())
            return false;
        const auto *p = reinterpret_cast<const uchar *>(m_stream->constData() + m_at);
        const quint16 size = qFromLittleEndian<quint16>(p + 2);
        if (m_at + 4 + size > m_stream->size())
            return false;
        record->type = qFromLittleEndian<quint16>(p);
        record->body = m_stream->mid(m_at + 4, size);
        m_at += 4 + size;
        return true;
    }
    // The bodies of the CONTINUE records that follow, consumed.
    QList<QByteArray> continuations()
    {
        QList<QByteArray> parts;
        Record record;
        for (RecordReader ahead = *this; ahead.next(&record) && record.type == kContinue; *this = ahead)
            parts.append(record.body);
        return parts;
    }

private:
    const QByteArray *m_stream;
    qsizetype m_at;
};

quint16 Word16(const QByteArray &body, qsizetype at)
{
    return qFromLittleEndian<quint16>(body.constData() + at);
}

quint32 Word32(const QByteArray &body, qsizetype at)
{
    return qFromLittleEndian<quint32>(body.constData() + at);
}

double Double(const QByteArray &body, qsizetype at)
{
    return std::bit_cast<double>(qFromLittleEndian<quint64>(body.constData() + at));
}

// A number packed in 32 bits: a 30-bit integer or the high 30 bits of a double, either
// divided by 100 when the lowest bit says so.
double RkNumber(quint32 rk)
{
    double value = (rk & 0x02) ? static_cast<double>(static_cast<qint32>(rk) >> 2)
                               : std::bit_cast<double>(static_cast<quint64>(rk & 0xFFFFFFFC) << 32);
    return (rk & 0x01) ? value / 100 : value;
}

QString ErrorText(quint8 code)
{
    switch (code) {
    case 0x00:
        return QStringLiteral("#NULL!");
    case 0x07:
        return QStringLiteral("#DIV/0!");
    case 0x0F:
        return QStringLiteral("#VALUE!");
    case 0x17:
        return QStringLiteral("#REF!");
    case 0x1D:
        return QStringLiteral("#NAME?");
    case 0x24:
        return QStringLiteral("#NUM!");
    default:
        return QStringLiteral("#N/A");
    }
}

QString BoolText(bool value)
{
    return value ? QStringLiteral("TRUE") : QStringLiteral("FALSE");
}

} // namespace

// Reads the workbook globals (code page, date system, formats, shared strings, the sheet list)
// and then the cells of the first worksheet.
class XlsSheetReader {
public:
    explicit XlsSheetReader(const QByteArray &stream) : m_stream(stream) {}

    std::optional<XlsSheet> read(QString *error, XlsSheet::Refusal *refusal);

private:
    bool fail(const QString &why, XlsSheet::Refusal refusal = XlsSheet::Refusal::Unreadable)
    {
        m_error = why;
        m_refusal = refusal;
        return false;
    }
    bool readGlobals();
    bool readGlobal(const Record &record, RecordReader &records);
    bool readSheet(XlsSheet *sheet);
    bool readCell(const Record &record, RecordReader &records, XlsSheet *sheet);
    // The text of a number in a cell of the given XF: a date when its format shows one.
    QString numberText(double value, quint16 xf) const;
    // A text the way LABEL, RSTRING and STRING records hold it in this BIFF version.
    // skip: bytes before the text. byteCount: a BIFF5 text counted in one byte (FORMAT).
    std::optional<QString> cellText(QList<QByteArray> parts, qsizetype skip, bool byteCount = false) const;

    const QByteArray &m_stream;
    QString m_error;
    XlsSheet::Refusal m_refusal = XlsSheet::Refusal::Unreadable;
    bool m_biff8 = true;
    int m_codePage = kDefaultCodePage;
    bool m_base1904 = false;
    QVector<quint16> m_xfFormats;
    QHash<int, bool> m_dateFormats; // the workbook's own formats: index -> shows a date
    QVector<QString> m_strings;
    qint64 m_firstSheet = -1;
};

std::optional<XlsSheet> XlsSheetReader::read(QString *error, XlsSheet::Refusal *refusal)
{
    XlsSheet sheet;
    if (readGlobals() && readSheet(&sheet))
        return sheet;
    if (error)
        *error = m_error;
    if (refusal)
        *refusal = m_refusal;
    return std::nullopt;
}

bool XlsSheetReader::readGlobals()
{
    RecordReader records(m_stream, 0);
    Record record;
    if (!records.next(&record) || record.type != kBof || record.body.size() < 4)
        return fail(QStringLiteral("the workbook does not start with a BOF record"));
    const quint16 version = Word16(record.body, 0);
    if (version != kBiff8 && version != kBiff5)
        return fail(QStringLiteral("the workbook is of an unknown version"));
    m_biff8 = version == kBiff8;
    while (records.next(&record)) {
        if (record.type == kEof)
            return m_firstSheet >= 0 || fail(QStringLiteral("the workbook has no worksheet"));
        if (!readGlobal(record, records))
            return false;
    }
    return fail(QStringLiteral("the workbook globals are cut short"));
}

bool XlsSheetReader::readGlobal(const Record &record, RecordReader &records)
{
    const QByteArray &body = record.body;
    switch (record.type) {
    case kFilePass:
        return fail(QStringLiteral("the workbook is protected by a password"), XlsSheet::Refusal::Encrypted);
    case kCodePage:
        if (body.size() >= 2)
            m_codePage = Word16(body, 0);
        break;
    case kDateMode:
        if (body.size() >= 2)
            m_base1904 = Word16(body, 0) == 1;
        break;
    case kXf:
        if (body.size() < 4)
            return fail(QStringLiteral("an XF record is damaged"));
        m_xfFormats.append(Word16(body, 2));
        break;
    case kFormat: {
        if (body.size() < 3)
            return fail(QStringLiteral("a FORMAT record is damaged"));
        const std::optional<QString> code = cellText({body}, 2, true);
        if (!code)
            return fail(QStringLiteral("a FORMAT record is damaged"));
        m_dateFormats.insert(Word16(body, 0), IsDateFormatCode(*code));
        break;
    }
    case kSst: {
        BiffTextReader strings(QList<QByteArray>{body} + records.continuations());
        const std::optional<quint32> total = strings.word32(), unique = total ? strings.word32() : std::nullopt;
        if (!unique)
            return fail(QStringLiteral("the shared string table is damaged"));
        // The count is not trusted for reserving room: each string is read before it is kept.
        for (quint32 i = 0; i < *unique; ++i) {
            std::optional<QString> text = strings.unicodeText();
            if (!text)
                return fail(QStringLiteral("the shared string table is damaged"));
            m_strings.append(*text);
        }
        break;
    }
    case kBoundSheet:
        if (body.size() < 6)
            return fail(QStringLiteral("a BOUNDSHEET record is damaged"));
        if (m_firstSheet < 0 && static_cast<quint8>(body.at(5)) == kWorksheetKind)
            m_firstSheet = Word32(body, 0);
        break;
    default:
        break;
    }
    return true;
}

bool XlsSheetReader::readSheet(XlsSheet *sheet)
{
    RecordReader records(m_stream, m_firstSheet);
    Record record;
    if (m_firstSheet >= m_stream.size() || !records.next(&record) || record.type != kBof)
        return fail(QStringLiteral("the first worksheet does not start with a BOF record"));
    int depth = 0; // charts and other substreams embedded in the sheet
    while (records.next(&record)) {
        if (record.type == kBof) {
            ++depth;
        } else if (record.type == kEof) {
            if (depth-- == 0)
                return true;
        } else if (depth == 0 && !readCell(record, records, sheet)) {
            return false;
        }
    }
    return fail(QStringLiteral("the first worksheet is cut short"));
}

bool XlsSheetReader::readCell(const Record &record, RecordReader &records, XlsSheet *sheet)
{
    const QByteArray &body = record.body;
    auto damaged = [this, &record]() {
        return fail(QStringLiteral("a cell record (type %1) is damaged").arg(record.type, 4, 16, QLatin1Char('0')));
    };
    switch (record.type) {
    case kLabelSst:
        if (body.size() < 10)
            return damaged();
        if (Word32(body, 6) >= static_cast<quint32>(m_strings.size()))
            return fail(QStringLiteral("a cell refers to a shared string that does not exist"));
        sheet->setCell(Word16(body, 0), Word16(body, 2), m_strings.at(Word32(body, 6)));
        return true;
    case kLabel:
    case kRString: {
        // A text longer than one record goes on in CONTINUE records, as for STRING.
        const std::optional<QString> text =
            body.size() >= 8 ? cellText(QList<QByteArray>{body} + records.continuations(), 6) : std::nullopt;
        if (!text)
            return damaged();
        sheet->setCell(Word16(body, 0), Word16(body, 2), *text);
        return true;
    }
    case kNumber:
        if (body.size() < 14)
            return damaged();
        sheet->setCell(Word16(body, 0), Word16(body, 2), numberText(Double(body, 6), Word16(body, 4)));
        return true;
    case kRk:
        if (body.size() < 10)
            return damaged();
        sheet->setCell(Word16(body, 0), Word16(body, 2), numberText(RkNumber(Word32(body, 6)), Word16(body, 4)));
        return true;
    case kMulRk: {
        // Row, first column, then an XF and a number for each column, then the last column.
        if (body.size() < 6 || (body.size() - 6) % 6 != 0)
            return damaged();
        const int row = Word16(body, 0);
        const int first = Word16(body, 2);
        for (qsizetype i = 0; 4 + 6 * i + 6 <= body.size() - 2; ++i) {
            const qsizetype at = 4 + 6 * i;
            sheet->setCell(row, first + static_cast<int>(i), numberText(RkNumber(Word32(body, at + 2)), Word16(body, at)));
        }
        return true;
    }
    case kBoolErr:
        if (body.size() < 8)
            return damaged();
        sheet->setCell(Word16(body, 0), Word16(body, 2),
                       body.at(7) ? ErrorText(static_cast<quint8>(body.at(6))) : BoolText(body.at(6)));
        return true;
    case kFormula: {
        if (body.size() < 20)
            return damaged();
        const int row = Word16(body, 0);
        const int column = Word16(body, 2);
        if (Word16(body, 12) != 0xFFFF) {
            sheet->setCell(row, column, numberText(Double(body, 6), Word16(body, 4)));
            return true;
        }
        switch (body.at(6)) {
        case 0: { // a text, in the STRING record after the formula (and its shared parts)
            Record next;
            while (records.next(&next) && (next.type == kSharedFormula || next.type == kArray || next.type == kTable)) {
            }
            if (next.type != kString)
                return fail(QStringLiteral("a text formula has no STRING record"));
            const std::optional<QString> text = cellText(QList<QByteArray>{next.body} + records.continuations(), 0);
            if (!text)
                return damaged();
            sheet->setCell(row, column, *text);
            return true;
        }
        case 1:
            sheet->setCell(row, column, BoolText(body.at(8)));
            return true;
        case 2:
            sheet->setCell(row, column, ErrorText(static_cast<quint8>(body.at(8))));
            return true;
        default: // 3: an empty text
            return true;
        }
    }
    default: // BLANK and MULBLANK (formatted empty cells) and what is not a cell
        return true;
    }
}

std::optional<QString> XlsSheetReader::cellText(QList<QByteArray> parts, qsizetype skip, bool byteCount) const
{
    BiffTextReader reader(std::move(parts));
    if (!reader.skip(skip))
        return std::nullopt;
    if (m_biff8)
        return reader.unicodeText();
    const std::optional<quint16> size = byteCount ? std::optional<quint16>(reader.byte()) : reader.word16();
    QByteArray bytes;
    for (quint16 i = 0; size && i < *size; ++i) {
        const std::optional<quint8> b = reader.byte();
        if (!b)
            return std::nullopt;
        bytes.append(static_cast<char>(*b));
    }
    if (!size)
        return std::nullopt;
    // BIFF5 texts are bytes: a workbook marked UTF-16 (code page 1200) holds them in Windows
    // Western, as other spreadsheet programs read them.
    return FromCodePage(bytes, m_codePage == 1200 ? kDefaultCodePage : m_codePage);
}

QString XlsSheetReader::numberText(double value, quint16 xf) const
{
    if (!std::isfinite(value))
        return QStringLiteral("#NUM!");
    if (xf < m_xfFormats.size()) {
        const int format = m_xfFormats.at(xf);
        const bool date = m_dateFormats.contains(format) ? m_dateFormats.value(format) : IsBuiltInDateFormat(format);
        if (date) {
            if (const std::optional<QDate> day = SerialDate(value, m_base1904))
                return day->toString(QStringLiteral("yyyy-MM-dd"));
        }
    }
    if (value == std::trunc(value) && std::fabs(value) < 1e15)
        return QString::number(static_cast<qint64>(value));
    return GeneralNumberText(value);
}

void XlsSheet::setCell(int row, int column, const QString &text)
{
    if (text.isEmpty()) {
        m_cells.remove(key(row, column));
        return;
    }
    m_cells.insert(key(row, column), text);
    m_rows = std::max(m_rows, row + 1);
    m_columns = std::max(m_columns, column + 1);
}

std::optional<XlsSheet> XlsSheet::FromBytes(const QByteArray &file, QString *error, Refusal *refusal)
{
    if (refusal)
        *refusal = Refusal::Unreadable;
    const std::optional<QByteArray> stream =
        ReadCompoundStream(file, {QStringLiteral("Workbook"), QStringLiteral("Book")}, error);
    if (!stream)
        return std::nullopt;
    return XlsSheetReader(*stream).read(error, refusal);
}

std::optional<XlsSheet> XlsSheet::ReadFirstSheet(const QString &path, QString *error, Refusal *refusal)
{
    if (refusal)
        *refusal = Refusal::Unreadable;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        if (error)
            *error = file.errorString();
        return std::nullopt;
    }
    if (file.size() > kLargestFile) {
        if (error)
            *error = QStringLiteral("the file is too large for a workbook");
        return std::nullopt;
    }
    return FromBytes(file.readAll(), error, refusal);
}

QString XlsSheet::text(int row, int column) const
{
    if (row < 1 || column < 1 || row > m_rows || column > m_columns)
        return QString();
    return m_cells.value(key(row - 1, column - 1));
}
