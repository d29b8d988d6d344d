#pragma once

#include <QByteArray>
#include <QByteArrayView>

// The database's LIKE on UTF-8 text for patterns without wildcards of their own: letters
// A-Z match without regard to case, every other character only itself.
QByteArray LikeFold(QByteArrayView text);                          // the pattern, folded once
bool LikeContains(QByteArrayView text, QByteArrayView foldedPattern);   // LIKE '%p%'
bool LikeStartsWith(QByteArrayView text, QByteArrayView foldedPattern); // LIKE 'p%'
// True when the text holds a LIKE wildcard ('%' or '_'), which these functions do not treat.
bool HasLikeWildcard(QByteArrayView text);
