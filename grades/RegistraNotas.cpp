#include "RegistraNotas.h"
#include "JanelasLancamento.h"

#include "CamposNotaDataset.h"
#include "Dm_Base.h"
#include "Dm_Notas.h"
#include "Ganchos.h"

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
}
