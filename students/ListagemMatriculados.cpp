/*
 * Builds the landscape report shared by the enrolled and not-enrolled lists from rows already held
 * in memory. Code, name and class are plain columns; the rest are computed for each row, with a
 * title and a text placed at the same position. The register values pass through one test of the
 * cadastrado field, so the rows must carry the names selected by ColunasCadastro.
 */
#include "ListagemMatriculados.h"

#include "Contexto.h"
#include "ListaImpressa.h"
#include "TextosListas.h"

namespace TF_Listmatricula {

// The alias cadastrado is the marker Lista tests: after a left join it is null exactly when no
// taluno row matched.
const QString ColunasCadastro = QStringLiteral(
    "taluno.Codigo as cadastrado, taluno.DataNasc, taluno.Localizacao, taluno.RG, taluno.ExpedidorRG, taluno.DataExpRG, "
    "taluno.CertidaoNascimento, taluno.LivroRegistro, taluno.FolhaRegistro");

std::unique_ptr<Relatorio> Lista(const QSqlDatabase &db, const QString &titulo, const QList<QVariantMap> &linhas)
{
    auto r = ListaImpressa::nova(titulo, db, ListaImpressa::Orientacao::Paisagem, QStringLiteral("Listagem"));
    ListaImpressa::colunas(*r, {{"Cód.", "codigo", 16}, {"Aluno", "aluno", 80}});
    // Outside type "M" only the heading is blank; the column keeps its values and its width of 40,
    // so the positions below still hold.
    r->coluna(Contexto().TipoListagem == QLatin1String("M") ? QStringLiteral("Turma") : QString(), QStringLiteral("turma"), 40);
    // what the register holds; "-" for a student missing from it
    auto doCadastro = [](std::function<QString(const Relatorio::Ambiente &)> f) {
        return [f](const Relatorio::Ambiente &a) -> QString {
            return a.valor(QStringLiteral("cadastrado")).isNull() ? QStringLiteral("-") : f(a);
        };
    };
    // The three columns above take 16 + 80 + 40 = 136. Each call below then moves x by its width,
    // placing the computed columns at 136, 158, 180 and 202; a changed width above needs this
    // start changed too.
    double x = 136;
    auto coluna = [&](const QString &titulo, const QString &id, double largura, Relatorio::FnTexto f) {
        r->colunas().texto(QStringLiteral("cab_") + id, titulo, {x, 0, largura, 5}).negrito();
        r->detalhe().calculo(id, std::move(f), {x, 0, largura, 5});
        x += largura;
    };
    coluna(QStringLiteral("Dt Nascto"), QStringLiteral("DataNasc"), 22, doCadastro([](const Relatorio::Ambiente &a) -> QString {
               return a.valor(QStringLiteral("DataNasc")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
           }));
    coluna(QStringLiteral("Localização"), QStringLiteral("Localizacao"), 22,
           doCadastro([](const Relatorio::Ambiente &a) -> QString { return a.texto(QStringLiteral("Localizacao")); }));
    // Not wrapped in doCadastro: the date belongs to the enrolment, so it prints even for a
    // student missing from the register. A null date formats as blank, not "-".
    coluna(QStringLiteral("Dt Matr"), QStringLiteral("datamatricula"), 22, [](const Relatorio::Ambiente &a) -> QString {
        return a.valor(QStringLiteral("datamatricula")).toDate().toString(QStringLiteral("dd/MM/yyyy"));
    });
    coluna(QStringLiteral("RG/Reg. Nasc."), QStringLiteral("Documento"), 97, doCadastro([](const Relatorio::Ambiente &a) -> QString {
               return TextosListas::documentoMatricula(a.texto(QStringLiteral("RG")), a.texto(QStringLiteral("ExpedidorRG")),
                                                       a.valor(QStringLiteral("DataExpRG")).toDate(),
                                                       a.texto(QStringLiteral("CertidaoNascimento")),
                                                       a.texto(QStringLiteral("LivroRegistro")),
                                                       a.texto(QStringLiteral("FolhaRegistro")));
           }));
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    r->dados(linhas);
    return r;
}

} // namespace TF_Listmatricula
