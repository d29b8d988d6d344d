#pragma once

#include <QString>
#include <functional>
#include <optional>

// Template texts carry expressions in square brackets: [qkhdb_s."khmc"] for a field of a data
// set (the quotes around the field are optional), or a variable such as [PAGE#].

// Replaces every bracketed expression by what resolve gives for its inner text (trimmed). An
// expression resolve does not know (nullopt) stays in the text as written, brackets included,
// so that a mistyped expression shows on the page instead of vanishing.
QString ExpandReportText(const QString &text,
                         const std::function<std::optional<QString>(const QString &)> &resolve);

struct ReportFieldRef {
    QString dataSet;
    QString field;
};
// `dataset."field"` or `dataset.field`; nullopt for anything else.
std::optional<ReportFieldRef> ParseReportField(const QString &expression);
