#include "JanelasAlunos.h"

#include "Aluno.h"
#include "AlunoAntigo.h"
#include "ConsultaAluno.h"
#include "Dm_Base.h"
#include "RegistroJanelas.h"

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
}
