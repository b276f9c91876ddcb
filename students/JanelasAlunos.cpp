#include "JanelasAlunos.h"

#include "ContagemSituacoes.h"
#include "Desmatricular.h"
#include "ImprimeFichaTransf.h"
#include "Matricula.h"
#include "MontaMatricula.h"
#include "NumeroChamada.h"
#include "RegistroJanelas.h"
#include "Transferencia.h"

void RegistraJanelasAlunos()
{
    // enrolments and their moves
    RegistroJanelas::registra<TF_Matricula>(QStringLiteral("TF_Matricula"));
    RegistroJanelas::registra<TF_MontaMatricula>(QStringLiteral("TF_MontaMatricula"));
    RegistroJanelas::registra<TF_Desmatricular>(QStringLiteral("TF_Desmatricular"));
    RegistroJanelas::registra<TF_Nchamada>(QStringLiteral("TF_Nchamada"));
    RegistroJanelas::registra<TF_AdiciRematricula>(QStringLiteral("TF_AdiciRematricula"));
    RegistroJanelas::registra<TF_Transferencia>(QStringLiteral("TF_Transferencia"));
    RegistroJanelas::registra<TF_FichaTransf>(QStringLiteral("TF_FichaTransf"));
}
