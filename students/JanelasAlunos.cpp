/*
 * Pairs each student window class with its name as text, one registra call per class, and hands
 * the pairs to RegistroJanelas. The function constructs no window itself; it passes on types,
 * names and options. The calls come in two kinds: those given doModulo carry a test that the main
 * data module exists, and the others are registered with no options of their own. No call uses the
 * result of another, so the grouping is by subject.
 */
#include "JanelasAlunos.h"

#include "Aluno.h"
#include "AlunoAntigo.h"
#include "AlunoRural.h"
#include "AlunosSituacao.h"
#include "Aniversario.h"
#include "ConsultaAluno.h"
#include "ContagemSituacoes.h"
#include "Desmatricular.h"
#include "Dm_Base.h"
#include "Enderecos.h"
#include "Entrevista.h"
#include "FichasMatriculaEmBranco.h"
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
#include "Ocorrencia.h"
#include "Oficinas.h"
#include "Prontuario.h"
#include "Recibo.h"
#include "RegistroJanelas.h"
#include "Rotas.h"
#include "SelecaoAluno.h"
#include "Transferencia.h"
#include "Transportados.h"
#include "TransportadosPeriodo.h"
#include "TransporteEscolar.h"
#include "Veiculos.h"

namespace {

// The student windows work on the shared datasets of the main data module.
bool haModuloDados() { return Dm_Base != nullptr; }

} // namespace

void RegistraJanelasAlunos()
{
    using namespace RegistroJanelas;
    // Holds the function itself, not its result: Dm_Base is compared with null whenever antes is
    // called, not when this line runs. One constant serves all the registrations that need the
    // test.
    const Opcoes doModulo{.antes = haModuloDados};

    // Students, their status history, the quick search and the former students
    registra<TF_Aluno>(QStringLiteral("TF_Aluno"), doModulo);
    // The template argument and the text are independent of each other: a misspelt name still
    // compiles, so a renamed class needs both changed. Case counts too, as in the lower-case f
    // here.
    registra<Tf_consultaaluno>(QStringLiteral("Tf_consultaaluno"), doModulo);
    registra<TF_AlunoAntigo>(QStringLiteral("TF_AlunoAntigo"), doModulo);

    // Sheets: the blank enrolment forms and the student's data sheet
    registra<TF_FichasMat>(QStringLiteral("TF_FichasMat"), doModulo);
    registra<TF_SelecaoAluno>(QStringLiteral("TF_SelecaoAluno"), doModulo);

    // Workshops
    registra<TF_Oficinas>(QStringLiteral("TF_Oficinas"), doModulo);
    registra<TF_ListalunoOficina>(QStringLiteral("TF_ListalunoOficina"), doModulo);

    // Incidents
    registra<TF_Ocorrencia>(QStringLiteral("TF_Ocorrencia"), doModulo);
    registra<TF_Listocorrencias>(QStringLiteral("TF_Listocorrencias"), doModulo);
    registra<TF_Entrevista>(QStringLiteral("TF_Entrevista"), doModulo);
    registra<TF_Prontuario>(QStringLiteral("TF_Prontuario"), doModulo);

    // Receipts
    registra<TF_Recibo>(QStringLiteral("TF_Recibo"), doModulo);

    // Enrolments and their moves
    registra<TF_Matricula>(QStringLiteral("TF_Matricula"));
    // This group and the lists after it pass no doModulo, so their registrations carry no test of
    // Dm_Base. A window here that starts using the module's shared datasets needs the option
    // added.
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
    // The transport group is mixed: the four registrations above carry the module test, while this
    // one and the two after it do not.
    registra<TF_TransporteEscolar>(QStringLiteral("TF_TransporteEscolar"));
    registra<TF_TransporteSerie>(QStringLiteral("TF_TransporteSerie"));
    registra<TF_TransportadosPeriodo>(QStringLiteral("TF_TransportadosPeriodo"));
}
