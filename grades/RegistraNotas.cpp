#include "RegistraNotas.h"

#include "CamposNotaDataset.h"
#include "ComponentesNota.h"
#include "EntradaNotas.h"
#include "FaltasNotas.h"
#include "LancConceito.h"
#include "RegistroJanelas.h"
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

    // grade entry, grade components and remote-teaching marks
    using namespace RegistroJanelas;
    registra<TF_NotasDisciplina>(QStringLiteral("TF_NotasDisciplina"));
    registra<TF_NotasAluno>(QStringLiteral("TF_NotasAluno"));
    registra<TF_LancaTestes>(QStringLiteral("TF_LancaTestes"));
    registra<TF_RegistraNota>(QStringLiteral("TF_RegistraNota"));
    registra<TF_FichaProfessor>(QStringLiteral("TF_FichaProfessor"));
    registra<TF_LancConceito>(QStringLiteral("TF_LancConceito"));
    if (!existeAcao(QStringLiteral("CopiaNomesNotas")))
        registraAcao(QStringLiteral("CopiaNomesNotas"),
                     [](QWidget *) { AcertaNotas(QSqlDatabase::database(QStringLiteral("ADConnection"), false)); });
}
