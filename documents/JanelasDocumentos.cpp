#include "JanelasDocumentos.h"

#include "MontaHistorico.h"
#include "RegistroJanelas.h"

#include <QSqlDatabase>

void RegistraJanelasDocumentos()
{
    using namespace RegistroJanelas;
    registraAcao(QStringLiteral("LimpaHistoricoIncompleto"), [](QWidget *) {
        LimpaHistoricoIncompleto(QSqlDatabase::database(QStringLiteral("ADConnection"), false));
    });
}
