#include "platform/report/reportpage.h"

#include <algorithm>
#include <vector>

namespace {

// The non-empty texts of a page in reading order. Tops compared to a tenth of a millimetre:
// objects of one printed row share their top. Each key is read once: find and the print
// record read the texts of thousands of pages.
std::vector<const PlacedText *> readingOrder(const QList<PlacedText> &items)
{
    struct Keyed {
        int top;
        double left;
        const PlacedText *item;
    };
    std::vector<Keyed> keyed;
    keyed.reserve(size_t(items.size()));
    for (const PlacedText &item : items) {
        if (!item.text.isEmpty())
            keyed.push_back({qRound(item.rect.top() * 10), item.rect.left(), &item});
    }
    std::stable_sort(keyed.begin(), keyed.end(), [](const Keyed &a, const Keyed &b) {
        if (a.top != b.top)
            return a.top < b.top;
        return a.left < b.left;
    });
    std::vector<const PlacedText *> order;
    order.reserve(keyed.size());
    for (const Keyed &k : keyed)
        order.push_back(k.item);
    return order;
}

} // namespace

QStringList PreparedPage::texts() const
{
    QStringList texts;
    for (const PlacedText *item : readingOrder(items))
        texts << item->text;
    return texts;
}

QString PreparedPage::text() const
{
    const std::vector<const PlacedText *> order = readingOrder(items);
    qsizetype length = 0;
    for (const PlacedText *item : order)
        length += item->text.size() + 1;
    QString out;
    out.reserve(length);
    for (size_t i = 0; i < order.size(); ++i) {
        if (i > 0)
            out += QLatin1Char('\n');
        out += order[i]->text;
    }
    return out;
}
