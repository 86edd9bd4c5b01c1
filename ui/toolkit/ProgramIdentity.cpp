/*
 * Loads the program's scalable icon from the built-in resource path.
 */
#include "ui/toolkit/ProgramIdentity.h"

QIcon programIcon()
{
    return QIcon(QStringLiteral(":/icons/addition-chains.svg"));
}
