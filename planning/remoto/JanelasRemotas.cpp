/*
 * Enters the remote-teaching window classes in RegistroJanelas, each under a string equal to its
 * class name. The headers above are needed because registra takes the class itself as a template
 * argument.
 */
#include "JanelasRemotas.h"

#include "Aproveitamento.h"
#include "Distribui.h"
#include "EntregaDevolutiva.h"
#include "Monitoramento.h"
#include "Questionario.h"
#include "RegistroJanelas.h"
#include "UsoInternet.h"

void RegistraJanelasRemotas()
{
    // The string does not follow the class: renaming a class leaves its registered name as written
    // here.
    RegistroJanelas::registra<Tf_distribui>(QStringLiteral("Tf_distribui"));
    RegistroJanelas::registra<TF_Aproveita>(QStringLiteral("TF_Aproveita"));
    RegistroJanelas::registra<TF_UsoInternet>(QStringLiteral("TF_UsoInternet"));
    RegistroJanelas::registra<TF_Monitoramento>(QStringLiteral("TF_Monitoramento"));
    RegistroJanelas::registra<TF_EntregaLivro>(QStringLiteral("TF_EntregaLivro"));
    RegistroJanelas::registra<TF_Devolutiva>(QStringLiteral("TF_Devolutiva"));
    RegistroJanelas::registra<TF_Questiona>(QStringLiteral("TF_Questiona"));
}
