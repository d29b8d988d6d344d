#pragma once

#include "documents/entryline.h"

#include <QString>

class QLineEdit;
class QWidget;

// The typed searches of the entry tabs. Each opens its lookup query with the text typed so far;
// a single match fills the fields at once, several open the lookup dialog (a choice fills
// them), none moves the focus on without a message. Each throws DbError.

// Customers (suppliers = false) or suppliers by name or pinyin initials; fills name, phone
// and address (a filter that wants the name alone leaves phone and address null).
struct PartyPick {
    bool suppliers;
    QLineEdit *name;
    QLineEdit *phone;
    QLineEdit *address;
    QWidget *focusWhenNone;
    QWidget *focusWhenFilled;
    QString messageWhenNone = {}; // told before the focus moves when nothing matches
};
void PickParty(QWidget *owner, const PartyPick &pick);

// Catalogue batches that have a stock row, by name, pinyin initials or package size anywhere
// or by the start of the barcode (the search text is the barcode edit). Fills the line with the
// batch and its catalogue sales price (or purchase price), replaced, when the last-price setting
// is on, by the customer's remembered sales price (or the supplier's last purchase price); then
// the focus goes to the quantity.
struct GoodsPick {
    LineControls line;
    QLineEdit *party;
    bool purchasePrice; // inbound lines are priced at the purchase price
    QWidget *focusWhenNone;
};
void PickGoods(QWidget *owner, const GoodsPick &pick);

// Manufacturers whose name or pinyin initials start with the text of maker.
void PickManufacturer(QWidget *owner, QLineEdit *maker, QWidget *focusWhenNone, QWidget *focusWhenFilled);
