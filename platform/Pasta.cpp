/*
 * Resolves the program folder: the one set by definePrograma, else the executable's, else the
 * current directory, each ended with "/" so names join by plain concatenation.
 */
#include "Pasta.h"

#include <QCoreApplication>
#include <QDir>

namespace Pasta {

namespace {
QString &definida()
{
    static QString p;
    return p;
}
QString comBarra(QString p)
{
    if (!p.isEmpty() && !p.endsWith(u'/'))
        p += u'/';
    return p;
}
} // namespace

QString programa()
{
    if (!definida().isEmpty())
        return definida();
    QString p;
    if (QCoreApplication::instance())
        p = QCoreApplication::applicationDirPath();
    if (p.isEmpty())
        p = QDir::currentPath();
    return comBarra(p);
}

// An empty path drops the override.
void definePrograma(const QString &pasta) { definida() = comBarra(pasta); }

QString noPrograma(const QString &nome) { return programa() + nome; }

} // namespace Pasta
