#pragma once

#include <QByteArray>
#include <QString>

// The bytes of an Excel 2.x (BIFF2) file, built record by record in a test to compare a
// written file against.
class XlsBytes {
public:
    // BOF (version 5, worksheet), CODEPAGE 936, FORMATCOUNT 21 and the 21 built-in formats.
    XlsBytes &opening();
    XlsBytes &format(const QByteArray &text);
    // attributes: the three attribute bytes of the cell.
    XlsBytes &label(int row, int column, const QByteArray &text, const QByteArray &attributes = QByteArray(3, 0));
    XlsBytes &integer(int row, int column, int value, const QByteArray &attributes = QByteArray(3, 0));
    XlsBytes &number(int row, int column, double value, const QByteArray &attributes = QByteArray(3, 0));
    XlsBytes &eof();

    const QByteArray &bytes() const { return m_bytes; }

    static QByteArray word(int value);

private:
    XlsBytes &record(int type, const QByteArray &body);
    static QByteArray cell(int row, int column, const QByteArray &attributes);

    QByteArray m_bytes;
};

// The whole content of a file ("" when it cannot be read).
QByteArray FileBytes(const QString &path);
