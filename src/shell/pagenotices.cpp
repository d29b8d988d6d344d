/*
 * Gives every page the same notifier, made on first call.
 */
#include "shell/pagenotices.h"

PageNotices &Notices()
{
    static PageNotices notices;
    return notices;
}
