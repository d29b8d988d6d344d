#pragma once

#include "documents/documentsave.h"

#include <functional>

// Removes every stored line and header of the kind whose import date (drrq) is today, and
// takes the removed lines back out of the stock: an inbound line lowers the quantity of its
// batch, a sales line raises it; stock values stay. progress(done, total) follows the lines.
// All of it happens in one transaction: on DbError nothing is removed and no stock moved.
void RemoveTodaysImports(DocumentKind kind, const std::function<void(int done, int total)> &progress = {});
