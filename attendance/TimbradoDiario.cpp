/*
 * Reads one picture column from every row of tempresa, in order of Codigo, and gives those rows to
 * a report whose detail is a single page: the picture box is 35 high, the line lies at 36 and the
 * detail ends at 37.
 */
#include "TimbradoDiario.h"

#include "Comando.h"

namespace TimbradoDiario {

std::unique_ptr<Relatorio> Timbrado(const QSqlDatabase &db, Papel papel, QString *erro)
{
    const QString campo = papel == Papel::Eja ? QStringLiteral("timbre2") : QStringLiteral("timbre");
    QString falha;
    const QList<QVariantMap> escolas =
        linhas(db, QStringLiteral("select ") + campo + QStringLiteral(" from tempresa order by Codigo"), {}, &falha);
    // Only the error text tells a failed read from a table with no rows.
    if (!falha.isEmpty()) {
        if (erro)
            *erro = falha;
        return nullptr;
    }
    auto r = std::make_unique<Relatorio>(papel == Papel::Eja ? QStringLiteral("Timbrado Eja")
                                                             : QStringLiteral("Papel Timbrado"));
    r->margens(6.35, 6.35, 6.35, 6.35);
    const double w = r->larguraUtil();
    // each school record on a page of its own
    auto &d = r->detalhe();
    d.imagemCampo(QStringLiteral("ppDBImage15"), campo, {0, 0, w, 35}).ocupaQuadro();
    d.linha(QStringLiteral("ppLine1"), {0, 36, w, 0});
    d.altura(37).novaPagina();
    r->dados(escolas);
    return r;
}

} // namespace TimbradoDiario
