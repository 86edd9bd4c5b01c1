#include "ui/TablesChanged.h"

TablesChanged& TablesChanged::instance()
{
    static TablesChanged notifier;
    return notifier;
}
