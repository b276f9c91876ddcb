#include "JanelasFrequencia.h"

#include "ChamadaDigital.h"
#include "LancaFaltas.h"
#include "Participa.h"
#include "RegistroJanelas.h"
#include "ResumoFaltas.h"
#include "SinteseFaltas.h"

void RegistraJanelasFrequencia()
{
    using namespace RegistroJanelas;
    // the roll call ("Chamada"); its student view and its sheet open from it
    registra<TF_chamada>(QStringLiteral("TF_chamada"));
    registra<TF_SinteseFaltas>(QStringLiteral("TF_SinteseFaltas"));
    registra<TF_ResumoFaltas>(QStringLiteral("TF_ResumoFaltas"));
    registra<TF_Participa>(QStringLiteral("TF_Participa"));
    registra<TF_LancaFaltas>(QStringLiteral("TF_LancaFaltas"));
}
