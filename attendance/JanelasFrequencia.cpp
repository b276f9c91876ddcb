#include "JanelasFrequencia.h"

#include "ChamadaDigital.h"
#include "RegistroJanelas.h"

void RegistraJanelasFrequencia()
{
    using namespace RegistroJanelas;
    // the roll call ("Chamada"); its student view and its sheet open from it
    registra<TF_chamada>(QStringLiteral("TF_chamada"));
}
