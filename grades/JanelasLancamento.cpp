#include "JanelasLancamento.h"

#include "EscolhaComponentesNota.h"
#include "FaltasNotas.h"
#include "FichaProfessor.h"
#include "LancConceito.h"
#include "NotasAluno.h"
#include "NotasDisciplina.h"
#include "RegistraComponentesNota.h"
#include "RegistroJanelas.h"

void RegistraJanelasLancamento()
{
    using namespace RegistroJanelas;
    registra<TF_NotasDisciplina>(QStringLiteral("TF_NotasDisciplina"));
    registra<TF_NotasAluno>(QStringLiteral("TF_NotasAluno"));
    registra<TF_LancaTestes>(QStringLiteral("TF_LancaTestes"));
    registra<TF_RegistraNota>(QStringLiteral("TF_RegistraNota"));
    registra<TF_FichaProfessor>(QStringLiteral("TF_FichaProfessor"));
    registra<TF_LancConceito>(QStringLiteral("TF_LancConceito"));
    // the menu entries of grade entry fill the empty name copies first; registered here
    // unless the grade book's commands already did
    if (!existeAcao(QStringLiteral("CopiaNomesNotas")))
        registraAcao(QStringLiteral("CopiaNomesNotas"),
                     [](QWidget *) { AcertaNotas(QSqlDatabase::database(QStringLiteral("ADConnection"), false)); });
}
