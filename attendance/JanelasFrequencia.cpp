#include "JanelasFrequencia.h"

#include "Atestados.h"
#include "Atrasados.h"
#include "ChamadaDigital.h"
#include "ConteudoProgramatico.h"
#include "DiarioClasse.h"
#include "Feriados.h"
#include "FichaDiario.h"
#include "LancaFaltas.h"
#include "ListAtestados.h"
#include "Participa.h"
#include "PlanilhaFreq.h"
#include "RegistroJanelas.h"
#include "RelacaoConteudo.h"
#include "ResumoFaltas.h"
#include "SinteseFaltas.h"

void RegistraJanelasFrequencia()
{
    using namespace RegistroJanelas;
    // the roll call ("Chamada"); its student view and its sheet open from it
    registra<TF_chamada>(QStringLiteral("TF_chamada"));
    registra<TF_ConteudoProgramatico>(QStringLiteral("TF_ConteudoProgramatico"));
    registra<TF_ConteudoProgramatico_1>(QStringLiteral("TF_ConteudoProgramatico_1"));
    // the late arrivals come back as they were left, with the student last chosen
    registra<TF_Atrasados>(QStringLiteral("TF_Atrasados"), {.mantem = true});
    registra<TF_Atestados>(QStringLiteral("TF_Atestados"));
    registra<TF_ListAtestados>(QStringLiteral("TF_ListAtestados"));
    registra<TF_SinteseFaltas>(QStringLiteral("TF_SinteseFaltas"));
    registra<TF_ResumoFaltas>(QStringLiteral("TF_ResumoFaltas"));
    registra<TF_Participa>(QStringLiteral("TF_Participa"));
    registra<TF_LancaFaltas>(QStringLiteral("TF_LancaFaltas"));
    registra<TF_Feriados>(QStringLiteral("TF_Feriados"));
    registra<TF_Faltas_1>(QStringLiteral("TF_Faltas_1"));
    registra<TF_planilhaFreq>(QStringLiteral("TF_planilhaFreq"));
    // the class diary comes back with its choices
    registra<TF_Diario>(QStringLiteral("TF_Diario"), {.mantem = true});
}
