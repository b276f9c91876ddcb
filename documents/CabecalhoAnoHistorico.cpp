/*
 * Edits the heading of one year of a school history in a small frameless dialog. Data goes one way
 * at each step: aoMostrar copies the heading into the fields, and OK checks the two numbers and
 * copies the fields back. Until that copy the heading is untouched, which is why cancelling has
 * nothing to undo. The result is handled by its stored value, and one that the three choices do
 * not cover can pass through unchanged.
 */
#include "CabecalhoAnoHistorico.h"

#include "ControlesVinculados.h"
#include "EntradaHistorico.h"
#include "Mensagens.h"
#include "Tela.h"
#include "TextosDocumentos.h"

#include <QFormLayout>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

using EntradaHistorico::inteiroOuAvisa;

namespace {

QLineEdit *campo(QFormLayout *form, const QString &rotulo, const QString &nome, int tamanho, Caixa caixa = Caixa::Livre)
{
    QLineEdit *e = CampoTexto(tamanho, caixa);
    e->setObjectName(nome);
    form->addRow(rotulo, e);
    return e;
}

} // namespace

TF_Historico1A::TF_Historico1A(DadosHistorico::Cabecalho &cabecalho, const QString &tipoEnsino, QWidget *pai,
                               const QString &conexao)
    : TJanela(pai, conexao), m_cab(cabecalho), m_tipoEnsino(tipoEnsino)
{
    setObjectName(QStringLiteral("TF_Historico1A"));
    setWindowTitle(QStringLiteral("Histórico escolar"));
    // no title bar and no system icons: the frame is the window's own
    setWindowFlags(Qt::Dialog | Qt::FramelessWindowHint);
    // Without a title bar the window has no border of its own, so this box draws one; the zero
    // margins below put it right at the window's edge.
    auto *moldura = new QFrame(this);
    moldura->setFrameShape(QFrame::Box);
    auto *externo = new QVBoxLayout(this);
    externo->setContentsMargins(0, 0, 0, 0);
    externo->addWidget(moldura);
    auto *raiz = new QVBoxLayout(moldura);

    // Created without text, since aoMostrar writes the title according to the kind of teaching.
    Panel2 = Tela::titulo(QString(), moldura);
    Panel2->setObjectName(QStringLiteral("Panel2"));
    raiz->addWidget(Panel2);
    auto *form = new QFormLayout;
    Edit1 = campo(form, QStringLiteral("Estabelecimento"), QStringLiteral("Edit1"), 40);
    Edit2 = campo(form, QStringLiteral("Cidade"), QStringLiteral("Edit2"), 30);
    Edit5 = campo(form, QStringLiteral("Estado"), QStringLiteral("Edit5"), 4, Caixa::Maiuscula);
    Edit3 = campo(form, QStringLiteral("Ano"), QStringLiteral("Edit3"), 11);
    Edit4 = campo(form, QStringLiteral("Dias Letivos"), QStringLiteral("Edit4"), 11);
    // The fields were made without a parent. Adding the form to the frame's layout is what makes
    // them children of the frame, so they are shown and destroyed with it.
    raiz->addLayout(form);
    // Pairs each caption with the value stored in the heading; Valor() and setValor() work with
    // the stored values, so a caption can be reworded without touching the data.
    RadioGroup1 = new TGrupoOpcoes(QStringLiteral("Resultado"),
                                   {{QStringLiteral("Aprovado"), TextosDocumentos::AprovadoHistorico},
                                    {QStringLiteral("Reprovado"), TextosDocumentos::ReprovadoHistorico},
                                    {QStringLiteral("Em curso"), TextosDocumentos::EmCursoHistorico}},
                                   moldura);
    RadioGroup1->setObjectName(QStringLiteral("RadioGroup1"));
    raiz->addWidget(RadioGroup1);

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BitBtn2 = new QPushButton(QStringLiteral("OK"), moldura);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn1 = new QPushButton(QStringLiteral("Cancelar"), moldura);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    barra->addWidget(BitBtn2);
    barra->addWidget(BitBtn1);
    raiz->addLayout(barra);
    connect(BitBtn2, &QPushButton::clicked, this, &TF_Historico1A::BitBtn2Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Historico1A::BitBtn1Click);
}

// Refills the fields from the heading at each showing, so text typed before a cancel does not come
// back.
void TF_Historico1A::aoMostrar()
{
    Edit1->setText(m_cab.estabelecimento);
    Edit2->setText(m_cab.cidade);
    Edit5->setText(m_cab.estado);
    // a result that is none of the three leaves the choice as it was
    if (m_cab.resultado == TextosDocumentos::AprovadoHistorico || m_cab.resultado == TextosDocumentos::ReprovadoHistorico
        || m_cab.resultado == TextosDocumentos::EmCursoHistorico)
        RadioGroup1->setValor(m_cab.resultado);
    Edit3->setText(QString::number(m_cab.ano));
    Edit4->setText(QString::number(m_cab.diasLetivos));
    // Any code other than "F", an empty one included, gets the EJA title.
    Panel2->setText(m_tipoEnsino == QLatin1String("F") ? QStringLiteral("Histórico Escolar - Ensino Fundamental")
                                                        : QStringLiteral("Histórico Escolar - EJA"));
    Edit1->setFocus();
}

void TF_Historico1A::BitBtn2Click()
{
    // both numbers checked before anything is copied: a refused one leaves the buffer as it was
    const std::optional<int> ano = inteiroOuAvisa(Edit3, QStringLiteral("Ano deve ser um número inteiro"), this);
    // Tests whether a number was read, not its value: 0 passes, while a refused text stops here
    // after the notice and leaves the dialog open.
    if (!ano)
        return;
    const std::optional<int> dias = inteiroOuAvisa(Edit4, QStringLiteral("Dias letivos deve ser um número inteiro"), this);
    if (!dias)
        return;
    m_cab.estabelecimento = Edit1->text();
    m_cab.cidade = Edit2->text();
    m_cab.estado = Edit5->text();
    const QString resultado = RadioGroup1->Valor();
    // No choice marked means an empty value, and the heading keeps its result. One holding an
    // unlisted "X" that opened with nothing marked still holds "X" after OK, unless the user picks
    // a choice.
    if (!resultado.isEmpty())
        m_cab.resultado = resultado;
    m_cab.ano = *ano;
    m_cab.diasLetivos = *dias;
    // Comes last, so the heading is complete before the dialog reports acceptance.
    accept();
}

void TF_Historico1A::BitBtn1Click() { reject(); }
