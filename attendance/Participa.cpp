/*
 * Lists how often the participants of social programmes attended in a period. Leaving the second
 * date proposes the number of school days, which the user may overwrite; the preview button then
 * checks the period, has participantes() count the attendance and passes the result to TF_R7(),
 * which only formats it. The counted lines stay in m_linhas after the preview, and a run that
 * stops before the count leaves the earlier ones there.
 */
#include "Participa.h"

#include "BarraVisualizar.h"
#include "Contexto.h"
#include "EditData.h"
#include "LinhaPeriodo.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "Numeros.h"
#include "Relatorio.h"
#include "RestricaoProfessor.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QVBoxLayout>

using namespace ContagemFaltas;

TF_Participa *F_Participa = nullptr;

TF_Participa::TF_Participa(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Participa"));
    setWindowTitle(QStringLiteral("Frequência para participantes de programa social"));
    auto *raiz = new QVBoxLayout(this);
    // Only a helper for building the row: it ends with the constructor, while the edits live on as
    // children of the window and the layout goes to `raiz`.
    const LinhaPeriodo periodo(this, QStringLiteral("DataInicial"), QStringLiteral("DataFinal"));
    DataInicial = periodo.de;
    DataFinal = periodo.ate;
    raiz->addLayout(periodo.layout);
    auto *form = new QFormLayout;
    DiasLetivo = new QSpinBox(this);
    DiasLetivo->setObjectName(QStringLiteral("DiasLetivo"));
    // setValue() keeps to this range too, so a calculated count outside 0 to 9999 is cut to the
    // nearer limit.
    DiasLetivo->setRange(0, 9999);
    auto *rotuloDias = new QLabel(QStringLiteral("Dias letivos"), this);
    rotuloDias->setBuddy(DiasLetivo);
    form->addRow(rotuloDias, DiasLetivo);
    raiz->addLayout(form);
    CkTransporte = new QCheckBox(QStringLiteral("Considerar falta do transporte como frequencia"), this);
    CkTransporte->setObjectName(QStringLiteral("CkTransporte"));
    CkTransporte->setChecked(true);
    raiz->addWidget(CkTransporte);
    // This call creates both buttons and sets the two members, so the close button can be given
    // its own caption and name only afterwards.
    BarraVisualizar(this, raiz, BtVisualizar, BtFecha);
    BtFecha->setText(QStringLiteral("Fecha"));
    BtFecha->setObjectName(QStringLiteral("BtFecha"));
    // Only the second date triggers the calculation; a number typed by hand stays until that edit
    // finishes again.
    connect(DataFinal, &QLineEdit::editingFinished, this, &TF_Participa::DataFinalSaiu);
    connect(BtVisualizar, &QPushButton::clicked, this, &TF_Participa::BtVisualizarClick);
    F_Participa = this;
}

TF_Participa::~TF_Participa()
{
    if (F_Participa == this)
        F_Participa = nullptr;
}

void TF_Participa::DataFinalSaiu() { DiasLetivo->setValue(diasUteis(DataInicial->Data(), DataFinal->Data())); }

void TF_Participa::BtVisualizarClick()
{
    // Wraps the edits already in the window; `layout` stays null in this form and must not be
    // used.
    const LinhaPeriodo periodo(DataInicial, DataFinal);
    if (!periodo.informado(this))
        return;
    const QDate de = DataInicial->Data(), ate = DataFinal->Data();
    // Lives until the method returns, so it spans the count as well as the preview call.
    TJanela::Execucao execucao(this);
    if (!execucao.iniciada())
        return;
    const int ano = Contexto().AnoBase;
    // Read once, so that the percentage and the caption of the print rest on the same number of
    // days.
    const int dias = DiasLetivo->value();
    bool ok = false;
    QString erro;
    m_linhas = participantes(db(), de, ate, dias, CkTransporte->isChecked(), RestricaoProfessor::doUsuario(ano), ano,
                             &ok, &erro);
    if (!ok) {
        Mensagens::erro(erro, this);
        return;
    }
    // With 20 days the caption ends in " - 20 dias letivos".
    mostraPrevia(TF_R7(db(), m_linhas,
                       periodo.texto(QStringLiteral(" a ")) + QStringLiteral(" - ") + QString::number(dias)
                           + QStringLiteral(" dias letivos")));
}

std::unique_ptr<Relatorio> TF_R7(const QSqlDatabase &db, const QList<LinhaParticipa> &linhas, const QString &periodo)
{
    auto r = ListaImpressa::nova(QStringLiteral("FREQUÊNCIA DE ALUNOS PARTICIPANTES DE PROGRAMAS SOCIAIS"), db,
                                 ListaImpressa::Orientacao::Retrato,
                                 QStringLiteral("Impressão de frequencia de participantes programas do governo"));
    r->cabecalhoPagina()
        .texto(QStringLiteral("Participacao"), periodo, {0, 15, 0, 5})
        .negrito()
        .alinha(Qt::AlignCenter);
    // The second text of each column is the key under which the maps below store the value; both
    // must change together. The widths add up to 190.
    ListaImpressa::colunas(*r, {{"Código", "Aluno", 18},
                                {"Aluno", "Nome", 94},
                                {"Dias Freq", "DiasFrequente", 22, Qt::AlignRight},
                                {"Falta Transp", "FaltaTransporte", 26, Qt::AlignRight},
                                {"% Frequência", "Frequencia", 30, Qt::AlignRight}});
    ListaImpressa::contagem(*r, QStringLiteral("Quantidade de Registros:"));
    // The percentage is optional: a line without one gets an empty cell instead of a zero.
    QList<QVariantMap> dados;
    dados.reserve(linhas.size());
    for (const LinhaParticipa &l : linhas)
        dados.append(
            {{QStringLiteral("Aluno"), l.aluno},
             {QStringLiteral("Nome"), l.nome},
             {QStringLiteral("DiasFrequente"), l.diasFrequente},
             {QStringLiteral("FaltaTransporte"), l.faltaTransporte},
             {QStringLiteral("Frequencia"), l.frequencia ? Numeros::formata(*l.frequencia, 2, false) : QString()}});
    r->dados(dados);
    return r;
}
