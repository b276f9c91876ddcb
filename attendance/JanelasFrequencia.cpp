#include "JanelasFrequencia.h"

#include "Atestados.h"
#include "Atrasados.h"
#include "ConteudoProgramatico.h"
#include "ListAtestados.h"
#include "RegistroJanelas.h"
#include "RelacaoConteudo.h"

void RegistraJanelasFrequencia()
{
    RegistroJanelas::registra<TF_ConteudoProgramatico>(QStringLiteral("TF_ConteudoProgramatico"));
    RegistroJanelas::registra<TF_ConteudoProgramatico_1>(QStringLiteral("TF_ConteudoProgramatico_1"));
    // the late arrivals come back as they were left, with the student last chosen
    RegistroJanelas::registra<TF_Atrasados>(QStringLiteral("TF_Atrasados"), {.mantem = true});
    RegistroJanelas::registra<TF_Atestados>(QStringLiteral("TF_Atestados"));
    RegistroJanelas::registra<TF_ListAtestados>(QStringLiteral("TF_ListAtestados"));
}
