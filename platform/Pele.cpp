/*
 * Loads a Qt style sheet file into the running QApplication or takes it off, and maps a skin name
 * to its file.
 */
#include "Pele.h"
#include "Pasta.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace Pele {

bool aplicaArquivo(const QString &arquivo)
{
    // A blank name fails before the current skin or the picture path is touched.
    if (arquivo.trimmed().isEmpty())
        return false;
    QFile f(arquivo);
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return false;
    const QString folha = QString::fromUtf8(f.readAll());
    // pictures of the skin ("url(pele:seta.svg)") are found beside its file
    QDir::setSearchPaths(QStringLiteral("pele"), {QFileInfo(arquivo).absolutePath()});
    // Comes after the search path is set, since applying the sheet may load its "pele:" pictures.
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(folha);
    return true;
}

void remove()
{
    if (auto *app = qobject_cast<QApplication *>(QCoreApplication::instance()))
        app->setStyleSheet(QString());
}

QString arquivoDoNome(const QString &nome)
{
    return Pasta::noPrograma(QStringLiteral("skins/") + nome + QStringLiteral(".qss"));
}

} // namespace Pele
