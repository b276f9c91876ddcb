#include "JanelasAlunos.h"

#include "Aluno.h"
#include "AlunoAntigo.h"
#include "ConsultaAluno.h"
#include "ContagemSituacoes.h"
#include "Desmatricular.h"
#include "Dm_Base.h"
#include "Entrevista.h"
#include "ImprimeFichaTransf.h"
#include "Matricula.h"
#include "MontaMatricula.h"
#include "NumeroChamada.h"
#include "Ocorrencia.h"
#include "Oficinas.h"
#include "Prontuario.h"
#include "Recibo.h"
#include "RegistroJanelas.h"
#include "Transferencia.h"

namespace {

// The student windows work on the shared datasets of the main data module.
bool haModuloDados() { return Dm_Base != nullptr; }

} // namespace

void RegistraJanelasAlunos()
{
    using namespace RegistroJanelas;
    const Opcoes doModulo{.antes = haModuloDados};

    // Students, their status history, the quick search and the former students
    registra<TF_Aluno>(QStringLiteral("TF_Aluno"), doModulo);
    registra<Tf_consultaaluno>(QStringLiteral("Tf_consultaaluno"), doModulo);
    registra<TF_AlunoAntigo>(QStringLiteral("TF_AlunoAntigo"), doModulo);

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

    // enrolments and their moves
    RegistroJanelas::registra<TF_Matricula>(QStringLiteral("TF_Matricula"));
    RegistroJanelas::registra<TF_MontaMatricula>(QStringLiteral("TF_MontaMatricula"));
    RegistroJanelas::registra<TF_Desmatricular>(QStringLiteral("TF_Desmatricular"));
    RegistroJanelas::registra<TF_Nchamada>(QStringLiteral("TF_Nchamada"));
    RegistroJanelas::registra<TF_AdiciRematricula>(QStringLiteral("TF_AdiciRematricula"));
    RegistroJanelas::registra<TF_Transferencia>(QStringLiteral("TF_Transferencia"));
    RegistroJanelas::registra<TF_FichaTransf>(QStringLiteral("TF_FichaTransf"));
}
