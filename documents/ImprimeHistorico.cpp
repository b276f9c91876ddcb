/*
 * Runs the printing of a transcript from choosing the student to previewing both sides. The dialog
 * passes its outcome through the shared Contexto, and the data is read once, so front and verso
 * show the same values. The connection must already be open, as it is not opened here.
 */
#include "ImprimeHistorico.h"

#include "Contexto.h"
#include "EscolhaAlunoHistorico.h"
#include "FrenteHistorico.h"
#include "ImpressaoHistorico.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "MontaHistorico.h"
#include "Tela.h"
#include "VersoHistorico.h"

#include <QSqlDatabase>

void ImprimeHistorico(QWidget *pai, const QString &conexao)
{
    const QSqlDatabase db = QSqlDatabase::database(conexao, false);
    LimpaHistoricoIncompleto(db);

    // Set before the dialog, so a false left from an earlier one cannot end the print.
    Contexto().ConsultaConfirmada = true;
    {
        TF_ConsAlunos escolha(pai, conexao);
        Tela::preparaJanela(&escolha);
        escolha.exec();
    }
    if (!Contexto().ConsultaConfirmada)
        return;

    QString erro;
    const std::optional<ImpressaoHistorico::Impressao> h =
        ImpressaoHistorico::le(db, Contexto().AlunoSelecionado, &erro);
    ListaImpressa::Escola escola;
    if (h)
        escola = ListaImpressa::escola(db, &erro);
    if (!h || !erro.isEmpty()) {
        Mensagens::erro(erro, pai);
        return;
    }

    Relatorio::visualiza(TF_Historico1_1(*h, escola), pai);
    if (!Mensagens::pergunta(QStringLiteral("Deseja imprimir o verso do histórico? "), pai))
        return;
    Relatorio::visualiza(TF_Historico1_1v(*h, escola), pai);
}
