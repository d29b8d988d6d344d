#pragma once

#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>
#include <QVector>

class XlsSheet;

// Where the columns of an import layout stand in a sheet, found from the sheet's first row.
//
// A sheet laid out as the template (its header row, columns by position; the second column, a
// note, may be headed anything) is read by position. Any other sheet is read by its headings
// when each of them names a column of the layout, under the template's heading or the one the
// program's own export of the list writes (a goods export starts with 选择 and says 单价 for
// 销售单价), or a column the import does not read, and when it holds every column the layout
// needs. Headings compare without spaces, full-width parentheses as half-width ones.
//
// A sheet that is neither is refused. One that carries headings of the export is told in those
// terms: the heading the import does not know, the column named twice, the column missing.
// Any other is told where its first row departs from the template.
struct ImportLayout {
    QStringList headers; // the template's header row, column 1 first
    QString templateFile; // the template the operator is pointed to
    // Headings the program's export gives a layout column (column counted from 1).
    QList<QPair<QString, int>> exportNames;
    // Headings of the export's columns the import does not read.
    QStringList unreadNames;
    // Layout columns a sheet read by its headings may leave out: their cells read as empty.
    QList<int> optionalColumns;
};

// The goods and party layouts of the import.
const ImportLayout &GoodsImportLayout();
const ImportLayout &PartyImportLayout();

struct ImportColumns {
    // Not empty: why the sheet is refused (the message for the operator).
    QString refusal;
    // For each layout column (index column - 1), the sheet column it stands in, counted from 1;
    // 0 when the sheet has none.
    QVector<int> sheetColumns;
};

ImportColumns FindImportColumns(const XlsSheet &sheet, const ImportLayout &layout);
