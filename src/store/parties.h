#pragma once

#include <QList>
#include <QString>
#include <QVariant>
#include <functional>

// Customers and suppliers (x_khmcb). A party is its name and its kind (bz 客户 or 供应商):
// the same name as a customer and as a supplier are two parties.
//
// Kept here:
//   - One row per name and kind: saving from the panel or from a document's line updates the
//     row of that name and kind when there is one and inserts otherwise; the import replaces
//     the rows of that name and kind by one; renaming, in the edit dialog or in the grid's name
//     cell, is refused when another party of the kind has the name (PartyNameTaken).
//   - A new party gets pinyin initials of its name (the panel takes the initials shown, which
//     the operator may have changed or cleared); a renamed one gets those of its new name,
//     unless the operator typed other ones in the edit dialog. Saving a stored party again
//     changes only its phone and address; a document's line changes only those it gives, so
//     a line typed without them never blanks what is stored.
//   - The name cell edited in place is never left empty.
//   - Deleting a party leaves documents and money records alone: they keep the name they
//     recorded.
//   - Its texts are stored whole and as typed: every operation that writes a party refuses a
//     text longer than a field holds or with a broken character (TextRefused,
//     store/storetext.h) before it writes anything; nothing is cut.
//
// The functions throw DbError and read and write with statements of their own; the callers
// check the name before (the pages refuse an empty one, the import skips rows without one).

struct Party {
    QString name;     // khmc
    QString phone;    // khdh
    QString address;  // khdz
    QString initials; // pyzjh
    QString kind;     // bz
};

// Throws TextRefused (store/storetext.h) for the first text of the party that cannot be stored
// as it stands; index is its place in an import's list, else -1. Every operation below that
// writes a party's texts checks them so.
void RefuseUnstorableParty(const Party &party, int index = -1);

// Whether a party of this name and kind is stored (the name compared as the catalogue compares
// it, without letter case).
bool PartyStored(const QString &name, const QString &kind);

// The panel's save: a stored party of the name and kind takes the phone and address, keeping
// its initials; otherwise the party is added.
void SaveParty(const Party &party);

// The party named on a confirmed document line is added with the initials of its name when it
// is not stored under that kind; a stored one takes the phone and address typed, each only
// when it is not empty, so a name typed without them keeps what is stored.
void KeepPartyUp(const QString &name, const QString &phone, const QString &address, const QString &kind);

// The party import, in one transaction: every party's texts are checked first (the first
// fault refuses the whole import with the party's index, nothing written); then each replaces
// whatever is stored under its name and kind, with the initials of its name (its own initials
// are not read). progress(i) is told each party's index as the import comes to it.
void ImportParties(const QList<Party> &parties, const std::function<void(int done)> &progress = {});

// The edit dialog's save of party iid, formerly named oldName: a new name brings its own
// initials unless the operator typed other ones than those of the old name.
void EditParty(qint64 iid, const Party &party, const QString &oldName);

void DeleteParty(qint64 iid);

// Whether another party (not the row iid) of this kind has this name already.
bool PartyNameTaken(const QString &name, const QString &kind, qint64 iid);
QString PartyNameTakenMessage(const QString &name, const QString &kind);

// One cell of party `iid` (of kind `kind`) edited in the parties grid, in one transaction: an
// empty name, one taken by another party of the kind, or a text that cannot be stored as it
// stands is refused (DbError with the message to show), and the initials follow a new name. Returns the initials of a new name, else "".
QString EditPartyCell(qint64 iid, const QString &kind, const QString &field, const QVariant &value);
