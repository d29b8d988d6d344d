#pragma once

#include <QDate>
#include <QString>
#include <stdexcept>

// Document and receipt numbers. A number is never reserved: the next one is derived from the
// highest number of its prefix and day among the stored rows, so a number shown in a new
// document stays free until its lines are saved, and every call returns it again until then.
//
//   document  "XS" (sales) or "RK" (inbound) + yyMMdd + six-digit serial     XS240315000001
//   receipt   "HK" + yyMMdd of today + "001" + five-digit serial            HK24031500100001
//
// Document numbers count only stored lines (x_djmxb), never headers or the scratch lines of the
// document being entered; receipt numbers count x_hkb. The functions read with a query of
// their own.
//
// Failures: a database error travels up as DbError. When no number can be given the functions
// throw NumberError (or NumberExhausted); callers show message() in a message box and start
// no new document.

// No new number can be given; message() is the text to show.
class NumberError : public std::runtime_error {
public:
    explicit NumberError(const QString &message)
        : std::runtime_error(message.toStdString()), m_message(message) {}
    const QString &message() const { return m_message; }

private:
    QString m_message;
};

// Every serial of the day is used (999999 documents of a kind, 99999 receipts). Handing out
// the highest number plus one would overflow into a number that is already stored, so the
// generator refuses instead.
class NumberExhausted : public NumberError {
public:
    using NumberError::NumberError;
};

// "XS" / "RK" numbers of today (Clock::Today()).
QString NextSalesNumber();
QString NextInboundNumber();

// The same for the document date the operator typed; the main window converts its date edit
// and calls these. An invalid date throws NumberError.
QString NextSalesNumberForDate(const QDate &date);
QString NextInboundNumberForDate(const QDate &date);

// "HK" number of today for a receipt, payment, income or expense record.
QString NextRepaymentNumber();
