#include "JanelasDocumentos.h"

#include "AtaConselho.h"
#include "AtaFinal.h"
#include "AtaUnidade.h"
#include "Carteira.h"
#include "Certificado.h"
#include "Contexto.h"
#include "Declaracao.h"
#include "Defasagem.h"
#include "EditorHistorico.h"
#include "EscolhaAlunoHistorico.h"
#include "EstudoDirigido.h"
#include "ImprimeHistorico.h"
#include "MediasAlunos.h"
#include "MontaHistorico.h"
#include "ProvaFinal.h"
#include "RegistroJanelas.h"

void RegistraJanelasDocumentos()
{
    using namespace RegistroJanelas;
    // the transcript: the clean-up before the editor opens, the student chooser (which the entry
    // confirms before it shows, and the user's giving up clears), and the editor, opened only
    // while the choice stands
    registraAcao(QStringLiteral("LimpaHistoricoIncompleto"), [](QWidget *) {
        LimpaHistoricoIncompleto(QSqlDatabase::database(TJanela::conexaoPrograma(), false));
    });
    registra<TF_ConsAlunos>(QStringLiteral("TF_ConsAlunos"), {.antes = [] {
                                Contexto().ConsultaConfirmada = true;
                                return true;
                            }});
    registra<TF_Historico1>(QStringLiteral("TF_Historico1"), {.antes = [] { return Contexto().ConsultaConfirmada; }});
    // the transcript's print: clean-up, chooser, front and, when asked, verso
    registraAcao(QStringLiteral("ImprimeHistorico"), [](QWidget *pai) { ImprimeHistorico(pai); });
    registra<TF_Defasagem>(QStringLiteral("TF_Defasagem"));
    registra<TF_ProvaFinal>(QStringLiteral("TF_ProvaFinal"));
    registra<TF_EstudoDirigido>(QStringLiteral("TF_EstudoDirigido"));
    registra<TF_Carteira>(QStringLiteral("TF_Carteira"));
    registra<TF_Declaracao>(QStringLiteral("TF_Declaracao"));
    // the documents hub of a class
    registra<TF_Certificado>(QStringLiteral("TF_Certificado"));
    registra<TF_Ata>(QStringLiteral("TF_Ata"));
    registra<TF_AtaFinal>(QStringLiteral("TF_AtaFinal"));
    registra<TF_MediasAlunos>(QStringLiteral("TF_MediasAlunos"));
    // kept for the run: what the user typed into the minutes' texts is there at the next opening
    registra<TF_AtaConselho>(QStringLiteral("TF_AtaConselho"), {.mantem = true});
}
