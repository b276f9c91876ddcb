#include "JanelasAlunos.h"

#include "AlunoRural.h"
#include "AlunosSituacao.h"
#include "Aniversario.h"
#include "ContagemSituacoes.h"
#include "Desmatricular.h"
#include "Dm_Base.h"
#include "Enderecos.h"
#include "ImprimeFichaTransf.h"
#include "ListaAlunos.h"
#include "MapaMatriculas.h"
#include "MassaMuscular.h"
#include "Matricula.h"
#include "Matriculados.h"
#include "MontaMatricula.h"
#include "Motoristas.h"
#include "NaoMatriculados.h"
#include "NumeroChamada.h"
#include "RegistroJanelas.h"
#include "Rotas.h"
#include "Transferencia.h"
#include "Transportados.h"
#include "TransportadosPeriodo.h"
#include "TransporteEscolar.h"
#include "Veiculos.h"

namespace {
// The registers work on the shared datasets of the main data module.
bool haModuloDados() { return Dm_Base != nullptr; }
} // namespace

void RegistraJanelasAlunos()
{
    using namespace RegistroJanelas;
    const Opcoes doModulo{.antes = haModuloDados};

    // Enrolments and their moves
    registra<TF_Matricula>(QStringLiteral("TF_Matricula"));
    registra<TF_MontaMatricula>(QStringLiteral("TF_MontaMatricula"));
    registra<TF_Desmatricular>(QStringLiteral("TF_Desmatricular"));
    registra<TF_Nchamada>(QStringLiteral("TF_Nchamada"));
    registra<TF_AdiciRematricula>(QStringLiteral("TF_AdiciRematricula"));
    registra<TF_Transferencia>(QStringLiteral("TF_Transferencia"));
    registra<TF_FichaTransf>(QStringLiteral("TF_FichaTransf"));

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

    // School transport
    registra<TF_Motoristas>(QStringLiteral("TF_Motoristas"), doModulo);
    registra<TF_Rotas>(QStringLiteral("TF_Rotas"), doModulo);
    registra<TF_Veiculos>(QStringLiteral("TF_Veiculos"), doModulo);
    registra<TF_Transportados>(QStringLiteral("TF_Transportados"), doModulo);
    registra<TF_TransporteEscolar>(QStringLiteral("TF_TransporteEscolar"));
    registra<TF_TransporteSerie>(QStringLiteral("TF_TransporteSerie"));
    registra<TF_TransportadosPeriodo>(QStringLiteral("TF_TransportadosPeriodo"));
}
