#include "JanelasFrequencia.h"

#include "ChamadaDigital.h"
#include "Feriados.h"
#include "FichaDiario.h"
#include "RegistroJanelas.h"

void RegistraJanelasFrequencia()
{
    using namespace RegistroJanelas;
    // the roll call ("Chamada"); its student view and its sheet open from it
    registra<TF_chamada>(QStringLiteral("TF_chamada"));
    registra<TF_Feriados>(QStringLiteral("TF_Feriados"));
    registra<TF_Faltas_1>(QStringLiteral("TF_Faltas_1"));
}
