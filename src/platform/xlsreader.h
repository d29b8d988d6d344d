#pragma once

#include <QString>
#include <QVector>
#include <optional>

// The first worksheet of a workbook saved by a spreadsheet program of the Excel 97 family
// (.xls, BIFF5 or BIFF8), read as text the way a program asking for each cell's value sees it:
// a whole number as "12", another number in its general form ("12.5"), a date as "yyyy-MM-dd",
// a text as it stands, an empty cell as "". Files of the Excel 2.x kind that the program's own
// export writes are not read.
class XlsSheet {
public:
    // The sheet, or nothing when the file cannot be read as such a workbook (error says why).
    static std::optional<XlsSheet> ReadFirstSheet(const QString &path, QString *error = nullptr);

    // The rows and columns in use, counted from the sheet's first row and column.
    int rowCount() const { return m_rows; }
    int columnCount() const { return m_columns; }
    // A cell's text; rows and columns count from 1 as in Cells(row, column). Outside the used
    // range: "".
    QString text(int row, int column) const;

private:
    int m_rows = 0;
    int m_columns = 0;
    QVector<QString> m_cells;
};
