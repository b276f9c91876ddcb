/*
 * Ties each planning window class to the text by which RegistroJanelas finds it, then has the
 * remote windows registered as well.
 */
#include "JanelasPlanejamento.h"

#include "CompeteEsp.h"
#include "ConsultaPlanejamento.h"
#include "ListasReferencia.h"
#include "PlanoAnual.h"
#include "PlanoAula.h"
#include "PlanoBimestre.h"
#include "RegistroJanelas.h"
#include "UnidadesTematicas.h"
#include "remoto/JanelasRemotas.h"

void RegistraJanelasPlanejamento()
{
    // The text is the lookup key and the compiler does not check it against the class, so renaming
    // a window means changing both, along with whoever opens it by name.
    RegistroJanelas::registra<TF_Metodologia>(QStringLiteral("TF_Metodologia"));
    RegistroJanelas::registra<TF_Recursos>(QStringLiteral("TF_Recursos"));
    RegistroJanelas::registra<TF_Avaliacao>(QStringLiteral("TF_Avaliacao"));
    RegistroJanelas::registra<TF_Temas>(QStringLiteral("TF_Temas"));
    RegistroJanelas::registra<TF_CompeteEsp>(QStringLiteral("TF_CompeteEsp"));
    RegistroJanelas::registra<TF_PlanoAnual>(QStringLiteral("TF_PlanoAnual"));
    RegistroJanelas::registra<TF_PlanoBimestre>(QStringLiteral("TF_PlanoBimestre"));
    RegistroJanelas::registra<TF_PlanoAula>(QStringLiteral("TF_PlanoAula"));
    RegistroJanelas::registra<TF_Plano>(QStringLiteral("TF_Plano"));
    RegistraJanelasRemotas();
}
