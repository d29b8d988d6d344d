#pragma once

#include <QDate>

// Clearing old data: the money records (x_hkb) dated in the range by their own date, and the
// documents (headers and lines) dated in it by the document date, all of them or none (one
// transaction). The stock is not moved: it keeps what the cleared documents did. Throws DbError;
// nothing is deleted then. Uses DemoDM->qdel.
void ClearRecordsBetween(const QDate &from, const QDate &to);
