// MÉDIA FINAL of the documents hub: the students of the chosen class with their two averages over
// the subjects of the class's curriculum in the working year, and the class means.

#include "Certificado.h"
#include "Contexto.h"
#include "ExecucaoLonga.h"
#include "ListaImpressa.h"
#include "MediasFinais.h"
#include "Mensagens.h"
#include "ParametrosAno.h"
#include "TextosDocumentos.h"

#include <QButtonGroup>
#include <QLineEdit>

using namespace MediasFinais;

// Makes the list of the class chosen in the hub: students, averages, class means, sort and
// preview, in that order. The reads share one `erro`, so it is tested after each of them before
// the next step uses the result.
void TF_Certificado::BitBtn10Click()
{
    // These settings and AnoDocumento are set before the class is checked, so they stay set even
    // when the click ends in a message.
    CarregaParametrosAno(conexao(), true);
    const int ano = Contexto().AnoBase;
    Contexto().AnoDocumento = QString::number(ano);
    if (Edit3->text().isEmpty()) {
        Mensagens::informa(TextosDocumentos::SelecioneTurma, this);
        return;
    }
    QString erro;
    const QList<QVariantMap> alunos = CertificadoConclusao::alunosDaTurma(db(), TurmaEscolhida, ano, &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    if (alunos.isEmpty()) {
        Mensagens::informa(TextosDocumentos::TurmaSemAluno, this);
        return;
    }

    QList<QVariantMap> tMediaFinal;
    {
        // The block destroys `execucao` before a message or the preview opens.
        ExecucaoLonga execucao(objectName(), this, botoes(), QStringLiteral("Aguarde, calculando as médias..."));
        if (!execucao.iniciada())
            return;
        tMediaFinal = MediasDaTurma(db(), ano, TurmaEscolhida, alunos, &erro, execucao.progresso());
    }
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    const MediasGerais gerais = CalculaMediasGerais(tMediaFinal);
    // With no option marked checkedId is -1, which qBound turns into 0, the first order.
    Ordena(tMediaFinal, Ordem(qBound(0, RadioGroup2->checkedId(), 2)));
    const ListaImpressa::Escola escola = ListaImpressa::escola(db(), &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    // `false` keeps the decimal separator that Numeros uses.
    mostraPrevia(TF_MediaFinalG(tMediaFinal, escola, TextoMediaGeral(gerais.parcial, false),
                                TextoMediaGeral(gerais.final, false)));
}
