/*
 * Holds the token only as an environment variable, so keeping an empty one removes the variable
 * instead of blanking it.
 */
#include "ActivationToken.h"

#include <QtGlobal>

namespace ActivationToken {

void keep(const QString& token)
{
    if (token.isEmpty())
        drop();
    else
        qputenv(Variable, token.toUtf8());
}

QString current()
{
    return qEnvironmentVariable(Variable);
}

void drop()
{
    qunsetenv(Variable);
}

} // namespace ActivationToken
