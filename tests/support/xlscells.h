#pragma once

#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

// The cells of an Excel 2.x (BIFF2) file as a spreadsheet program reads them: (row, column) ->
// text (LABEL, from GBK), number (NUMBER, as double) or whole number (INTEGER, as int). Tests
// of the export buttons check what lands where without restating every byte.
struct XlsCells {
    bool ok = false; // the file was read and made only of well-formed records ending in EOF
    QMap<QPair<int, int>, QVariant> cells;

    QVariant at(int row, int column) const { return cells.value({row, column}); }
    bool has(int row, int column) const { return cells.contains({row, column}); }
    int rowCount() const;     // highest row + 1
    bool columnEmpty(int column) const;
};

XlsCells ReadXlsCells(const QString &path);
