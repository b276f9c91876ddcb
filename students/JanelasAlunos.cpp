#include "JanelasAlunos.h"

#include "AlunoRural.h"
#include "AlunosSituacao.h"
#include "Aniversario.h"
#include "Dm_Base.h"
#include "Enderecos.h"
#include "ListaAlunos.h"
#include "MapaMatriculas.h"
#include "MassaMuscular.h"
#include "Matriculados.h"
#include "NaoMatriculados.h"
#include "RegistroJanelas.h"

void RegistraJanelasAlunos()
{
    using namespace RegistroJanelas;

    // Class lists, enrolment lists and the lists from the student register
    registra<TF_Listalunos>(QStringLiteral("TF_Listalunos"));
    registra<TF_Listmatriculados>(QStringLiteral("TF_Listmatriculados"));
    registra<TF_ListNMatriculados>(QStringLiteral("TF_ListNMatriculados"));
    registra<TF_AlunosSituacao>(QStringLiteral("TF_AlunosSituacao"));
    registra<TF_SelecaoTurma>(QStringLiteral("TF_SelecaoTurma"));
    registra<TF_AlunoRural>(QStringLiteral("TF_AlunoRural"));
    registra<TF_Enderecos>(QStringLiteral("TF_Enderecos"));
    registra<TF_MassaMuscular>(QStringLiteral("TF_MassaMuscular"));
    registra<TF_Aniversario>(QStringLiteral("TF_Aniversario"));
    registra<TF_PeriodoAnive>(QStringLiteral("TF_PeriodoAnive"));
}
