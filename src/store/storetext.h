#pragma once

#include "platform/database/dberror.h"
#include "platform/text/textlength.h"

#include <QString>
#include <initializer_list>

// Texts the store writes are stored whole and as typed, or not at all: every operation that
// writes texts a person gave (a dialog, a grid cell, an imported cell) checks them before it
// writes anything, and refuses the first that is longer than a field holds or holds a broken
// character (platform/text/textlength.h). Cut short, a name would name another batch or
// party, or none; a broken character would come back as "?".

// The refusal: a DbError whose message is the one the operator reads
// ("药品名称有32768个字符，最多只能容纳32767个字符，请改短后再输入！"), with the column and, for an
// operation over a list of rows (an import), the row's index in the list.
class TextRefused : public DbError {
public:
    TextRefused(const TextFault &fault, const QString &field, int index);

    const TextFault &fault() const { return m_fault; }
    const QString &field() const { return m_field; }
    int index() const { return m_index; } // -1: the operation took one row

private:
    TextFault m_fault;
    QString m_field;
    int m_index;
};

// One text an operation writes: its column, how the operator calls it, the text.
struct FieldText {
    const char *field;
    const char *what; // UTF-8
    const QString &text;
};

// Throws TextRefused for the first of the texts that cannot be stored as it stands ...
void RefuseUnstorableTexts(std::initializer_list<FieldText> texts, int index = -1);
// ... or for the one text, when it cannot.
void RefuseUnstorableText(const QString &field, const QString &what, const QString &text, int index = -1);
