/*
 * Connects the grade code to hooks and registries that the rest of the program calls. It installs
 * the calculated fields on the data modules' grade datasets, supplies the two functions behind the
 * student history's year result, and registers windows and commands under text names. The hooks
 * run later, when a module is made or a result is asked for.
 */
#include "RegistraNotas.h"

#include "AlunosProvaFinal.h"
#include "Boletim.h"
#include "BoletimRemoto.h"
#include "BoletimTurma.h"
#include "CamposNotaDataset.h"
#include "ComandosNotas.h"
#include "ConselhoClasse.h"
#include "ConsultaLanca.h"
#include "Dm_Base.h"
#include "Dm_Notas.h"
#include "EditorGrade.h"
#include "GanchoSituacaoAnual.h"
#include "Ganchos.h"
#include "JanelaGraficoRendimento.h"
#include "JanelaMediaParcial.h"
#include "JanelaProcessaGrade.h"
#include "JanelaResultadoFinal.h"
#include "JanelaResultadoMontagem.h"
#include "JanelasLancamento.h"
#include "PlanilhaNotas.h"
#include "RegistroJanelas.h"
#include "RelacaoSituacao.h"
#include "ResumoMatriculas.h"
#include "SemMedia.h"
#include "SituacaoAnual.h"
#include "SomaNotas.h"

void RegistraNotas()
{
    RegistraJanelasLancamento();
    TGanchosPrincipal &g = GanchosPrincipal();
    TDm_Base::instalaCampos(QStringLiteral("notas"), [](TDm_Base &base) { InstalaCamposNotaModulos(&base, nullptr); });
    // The hook already present is copied into the lambda before the assignment replaces it, so it
    // stays in the chain and runs first. Calling RegistraNotas twice would chain this lambda onto
    // itself and install the fields twice.
    g.criaDmNotas = [cria = g.criaDmNotas] {
        if (cria)
            cria();
        // Dm_Notas is read when the hook runs, after the earlier hook, not at registration.
        InstalaCamposNotaModulos(nullptr, Dm_Notas);
    };

    // the student history's year result: the grade rows as prints read them, then the
    // history's steps of the year result
    GanchoSituacaoAnual &h = SituacaoAnualDoHistorico();
    h.camposNota = [](Dataset &notas) { InstalaCamposNota(notas, VarianteNota::Documento); };
    h.situacaoAnual = [](const QSqlDatabase &db, const QString &aluno, const QList<LinhaSituacao> &linhas,
                         const QStringList &dispensas, int ano) {
        // The result is optional. When there is none, an empty text goes on to
        // AjustaSituacaoAluno, so the adjustment runs in both cases.
        const std::optional<QString> r =
            SituacaoAnualAluno(db, aluno, linhas, dispensas, ano, OpcoesSituacao::historico());
        return AjustaSituacaoAluno(db, aluno, ano, r.value_or(QString()));
    };

    using namespace RegistroJanelas;
    // The keys repeat the class names letter by letter, including their uneven capitals, as in
    // Tf_RelacaoTransf.
    registra<TF_Grade>(QStringLiteral("TF_Grade"));
    registra<TF_ProcessaGrade>(QStringLiteral("TF_ProcessaGrade"));
    registra<TF_ResultFinal>(QStringLiteral("TF_ResultFinal"));
    registra<TF_CalcResultFinal>(QStringLiteral("TF_CalcResultFinal"));
    registra<TF_Conceitos>(QStringLiteral("TF_Conceitos"));
    registra<Tf_RelacaoTransf>(QStringLiteral("Tf_RelacaoTransf"));
    registra<TF_ResumoMat>(QStringLiteral("TF_ResumoMat"));
    registra<TF_resultaMonta>(QStringLiteral("TF_resultaMonta"));
    // These three names run a function with the given parent widget; no window class is tied to
    // them.
    registraAcao(QStringLiteral("AtualizaFaltas"), [](QWidget *pai) { AtualizaFaltasComando(pai); });
    registraAcao(QStringLiteral("LimpaResultadoFinal"), [](QWidget *pai) { LimpaResultadoFinalComando(pai); });
    registraAcao(QStringLiteral("CopiaNomesNotas"), [](QWidget *pai) { CopiaNomesNotasComando(pai); });

    // report cards, grade sheets and lists of the grade book
    registra<TF_Boletim>(QStringLiteral("TF_Boletim"));
    registra<TF_boletimTurma>(QStringLiteral("TF_boletimTurma"));
    registra<TFSemMedia>(QStringLiteral("TFSemMedia"));
    registra<TF_PlanilhaNotas>(QStringLiteral("TF_PlanilhaNotas"));
    registra<TF_SomaNotas>(QStringLiteral("TF_SomaNotas"));
    registra<TF_AlunosSitua>(QStringLiteral("TF_AlunosSitua"));
    registra<TF_Grafico>(QStringLiteral("TF_Grafico"));

    // remote-teaching report card and pending entries
    registra<TF_Rendimento>(QStringLiteral("TF_Rendimento"));
    registra<TF_ConsultaLanca>(QStringLiteral("TF_ConsultaLanca"));
}
