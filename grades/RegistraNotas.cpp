#include "RegistraNotas.h"
#include "JanelasLancamento.h"

#include "CamposNotaDataset.h"
#include "Dm_Base.h"
#include "Dm_Notas.h"
#include "Ganchos.h"
#include "GanchoSituacaoAnual.h"
#include "SituacaoAnual.h"

void RegistraNotas()
{
    RegistraJanelasLancamento();
    TGanchosPrincipal &g = GanchosPrincipal();
    g.criaDmBase = [cria = g.criaDmBase] {
        if (cria)
            cria();
        InstalaCamposNotaModulos(Dm_Base, nullptr);
    };
    g.criaDmNotas = [cria = g.criaDmNotas] {
        if (cria)
            cria();
        InstalaCamposNotaModulos(nullptr, Dm_Notas);
    };

    // the student history's year result: the grade rows as prints read them, then the
    // history's steps of the year result
    GanchoSituacaoAnual &h = SituacaoAnualDoHistorico();
    h.camposNota = [](Dataset &notas) { InstalaCamposNota(notas, VarianteNota::Documento); };
    h.situacaoAnual = [](const QSqlDatabase &db, const QString &aluno, const QList<LinhaSituacao> &linhas,
                         const QStringList &dispensas, int ano) {
        const std::optional<QString> r =
            SituacaoAnualAluno(db, aluno, linhas, dispensas, ano, OpcoesSituacao::historico());
        return AjustaSituacaoAluno(db, aluno, ano, r.value_or(QString()));
    };
}
