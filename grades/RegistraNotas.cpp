#include "RegistraNotas.h"

#include "CamposNotaDataset.h"
#include "ComandosNotas.h"
#include "ConselhoClasse.h"
#include "Dm_Base.h"
#include "Dm_Notas.h"
#include "EditorGrade.h"
#include "Ganchos.h"
#include "JanelaMediaParcial.h"
#include "JanelaProcessaGrade.h"
#include "JanelaResultadoFinal.h"
#include "RegistroJanelas.h"
#include "RelacaoSituacao.h"
#include "ResultaMonta.h"
#include "ResumoMatriculas.h"

void RegistraNotas()
{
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

    using namespace RegistroJanelas;
    registra<TF_Grade>(QStringLiteral("TF_Grade"));
    registra<TF_ProcessaGrade>(QStringLiteral("TF_ProcessaGrade"));
    registra<TF_ResultFinal>(QStringLiteral("TF_ResultFinal"));
    registra<TF_CalcResultFinal>(QStringLiteral("TF_CalcResultFinal"));
    registra<TF_Conceitos>(QStringLiteral("TF_Conceitos"));
    registra<Tf_RelacaoTransf>(QStringLiteral("Tf_RelacaoTransf"));
    registra<TF_ResumoMat>(QStringLiteral("TF_ResumoMat"));
    registra<TF_resultaMonta>(QStringLiteral("TF_resultaMonta"));
    registraAcao(QStringLiteral("AtualizaFaltas"), [](QWidget *pai) { AtualizaFaltasComando(pai); });
    registraAcao(QStringLiteral("LimpaResultadoFinal"), [](QWidget *pai) { LimpaResultadoFinalComando(pai); });
    registraAcao(QStringLiteral("CopiaNomesNotas"), [](QWidget *pai) { CopiaNomesNotasComando(pai); });
}
