#include "RegistraNotas.h"

#include "AlunosSitua.h"
#include "Boletim.h"
#include "BoletimTurma.h"
#include "PlanilhaNotas.h"
#include "RegistroJanelas.h"
#include "SemMedia.h"
#include "SomaNotas.h"

#include "CamposNotaDataset.h"
#include "Dm_Base.h"
#include "Dm_Notas.h"
#include "Ganchos.h"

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

    // report cards, grade sheets and lists of the grade book
    RegistroJanelas::registra<TF_Boletim>(QStringLiteral("TF_Boletim"));
    RegistroJanelas::registra<TF_boletimTurma>(QStringLiteral("TF_boletimTurma"));
    RegistroJanelas::registra<TFSemMedia>(QStringLiteral("TFSemMedia"));
    RegistroJanelas::registra<TF_PlanilhaNotas>(QStringLiteral("TF_PlanilhaNotas"));
    RegistroJanelas::registra<TF_SomaNotas>(QStringLiteral("TF_SomaNotas"));
    RegistroJanelas::registra<TF_AlunosSitua>(QStringLiteral("TF_AlunosSitua"));
}
