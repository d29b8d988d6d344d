#include "platform/report/reportpage.h"

#include <algorithm>

QStringList PreparedPage::texts() const
{
    QList<const PlacedText *> order;
    for (const PlacedText &item : items) {
        if (!item.text.isEmpty())
            order << &item;
    }
    // Tops compared to a tenth of a millimetre: objects of one printed row share their top.
    const auto top = [](const PlacedText *t) { return qRound(t->rect.top() * 10); };
    std::stable_sort(order.begin(), order.end(), [&top](const PlacedText *a, const PlacedText *b) {
        if (top(a) != top(b))
            return top(a) < top(b);
        return a->rect.left() < b->rect.left();
    });
    QStringList texts;
    for (const PlacedText *item : order)
        texts << item->text;
    return texts;
}

QString PreparedPage::text() const
{
    return texts().join(QLatin1Char('\n'));
}
