#pragma once

#include "store/moneykind.h"

#include <QString>

// True when `party` (matched exactly) is a party of the kind that a statement can be about: a
// customer / supplier of the catalogue, or the name on a stored document or money record of
// the kind. A name that matches nobody would only give a statement of zeros. Throws DbError.
bool StatementPartyKnown(MoneyKind kind, const QString &party);
