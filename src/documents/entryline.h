#pragma once

#include "masterdata/batchstock.h"

#include <QDate>
#include <QString>

class QComboBox;
class QLineEdit;
class Query;

// Lines of the same GoodsKey (masterdata/batchstock.h) are the same article. Document lines
// carry the approval number in zl, the catalogue, stock and last-price rows in pzwj.
// Binds the seven named parameters :spmc, :xhgg, :ph, :yxrq, :pzwj, :sccj, :scrq.
void BindGoodsKey(Query *query, const GoodsKey &key);

// The controls of the line being typed; both entry tabs have the same set.
struct LineControls {
    QLineEdit *barcode;
    QLineEdit *spec;
    QLineEdit *name;
    QComboBox *unit;
    QLineEdit *price;
    QLineEdit *quantity;
    QLineEdit *amount;
    QLineEdit *maker;
    QLineEdit *form;
    QLineEdit *batch;
    QLineEdit *made;   // production date, kept as text
    QLineEdit *expiry; // kept as text
    QComboBox *approval;

    GoodsKey key() const;
};

// The numbers and the date of a line being confirmed, converted from the edits' texts.
struct LineValues {
    QDate date;
    double price = 0;
    double quantity = 0;
    double amount = 0;
};

// The amount of the line: the exact product price x quantity rounded to two decimals (halves
// to even), the same on both entry tabs. An empty price, quantity or amount edit gets "0"
// first; a text that is not a number stops the computation and the edits keep what they hold.
void ComputeAmount(QLineEdit *price, QLineEdit *quantity, QLineEdit *amount);
