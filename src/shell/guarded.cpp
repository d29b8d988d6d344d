#include "shell/guarded.h"

#include "platform/dberror.h"
#include "shell/querysteps.h"

bool RunReportingDbErrors(const std::function<void()> &work)
{
    try {
        work();
        return true;
    } catch (const DbError &e) {
        ShowDbError(e);
        return false;
    }
}
