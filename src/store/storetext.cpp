/*
 * Builds the store's text refusal and the checks that throw it, testing each text with
 * StorableText.
 */
#include "store/storetext.h"

TextRefused::TextRefused(const TextFault &fault, const QString &field, int index)
    : DbError(fault.typed()), m_fault(fault), m_field(field), m_index(index)
{
}

void RefuseUnstorableTexts(std::initializer_list<FieldText> texts, int index)
{
    // The first unstorable text throws, so the texts after it are never checked.
    for (const FieldText &t : texts) {
        if (!StorableText(t.text))
            RefuseUnstorableText(QString::fromLatin1(t.field), QString::fromUtf8(t.what), t.text, index);
    }
}

void RefuseUnstorableText(const QString &field, const QString &what, const QString &text, int index)
{
    if (!StorableText(text))
        throw TextRefused(FieldTextFault(what, text), field, index);
}
