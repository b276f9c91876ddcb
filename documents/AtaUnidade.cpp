/*
 * Builds and previews the per-period results of one class in a chosen year. monta does the work in
 * a fixed order: the class's subjects, the student rows made from them, then the year's pass mark
 * for the print. The click handler just passes a finished result to the preview, and the rows of
 * the last build stay in m_linhas for later reading.
 */
#include "AtaUnidade.h"

#include "BarraVisualizar.h"
#include "Contexto.h"
#include "DadosNotas.h"
#include "Escolhas.h"
#include "ImpressaoAtaUnidade.h"
#include "Mensagens.h"
#include "Relatorio.h"

#include <QGridLayout>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QToolButton>
#include <QVBoxLayout>

TF_Ata::TF_Ata(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("F_Ata"));
    setWindowTitle(QStringLiteral("Ata de Resultados"));
    auto *raiz = new QVBoxLayout(this);
    auto *g = new QGridLayout;
    A_Base = new QSpinBox(this);
    A_Base->setObjectName(QStringLiteral("A_Base"));
    A_Base->setRange(2000, 2100);
    auto *rotuloAno = new QLabel(QStringLiteral("Ano"), this);
    rotuloAno->setBuddy(A_Base);
    g->addWidget(rotuloAno, 0, 0);
    g->addWidget(A_Base, 0, 1, Qt::AlignLeft);
    // the classes open in the year of the window
    Turma = CampoTurma(
        conexao, [this] { return A_Base->value(); }, this, false);
    LinhaDeBusca(g, 1, QStringLiteral("Selecione a Turma"), Turma, QStringLiteral("Edit1"));
    // These point at the controls inside Turma, so the text tested in monta is what the search
    // field shows.
    Edit1 = Turma->Edit;
    SpeedButton1 = Turma->BtBusca;
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    raiz->addLayout(g);
    auto *nota = new QLabel(QStringLiteral("A ata de resultados irá considerar alunos matrículados na turma."), this);
    nota->setWordWrap(true);
    raiz->addWidget(nota);
    raiz->addStretch(1);
    // Takes the two button members, still null at this point; they are used from the next line on,
    // so names, tips and the connection must come after this call.
    BarraVisualizar(this, raiz, BitBtn1, BitBtn2);
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn1->setToolTip(QStringLiteral("Visualiza o Relatório"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    BitBtn2->setText(QStringLiteral("Cancelar"));
    BitBtn2->setToolTip(QStringLiteral("Volta a Tela Inicial"));
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Ata::BitBtn1Click);
    resize(480, 170);
}

QString TF_Ata::codigoTurma() const { return Turma->codigo(); }

// Each showing goes back to the working year, while the class chosen earlier stays.
void TF_Ata::aoMostrar() { A_Base->setValue(Contexto().AnoBase); }

void TF_Ata::BitBtn1Click()
{
    if (std::unique_ptr<LoteRelatorios> lote = monta())
        mostraPrevia(std::move(lote));
}

std::unique_ptr<LoteRelatorios> TF_Ata::monta()
{
    // Stops before any read, so m_linhas still holds the rows of the previous build.
    if (Edit1->text().isEmpty()) {
        Mensagens::avisa(QStringLiteral("Selecione uma turma!"), this);
        return nullptr;
    }
    const int ano = A_Base->value();
    const QString turma = Turma->codigo();
    QString erro;
    const QList<ProvaFinal::Disciplina> disciplinas = ProvaFinal::disciplinasTurma(db(), turma, &erro);
    // The rows need the subjects, so a failed first read skips the second and its message is the
    // one shown.
    if (erro.isEmpty())
        m_linhas = AtaUnidade::monta(db(), turma, ano, disciplinas, &erro);
    if (!erro.isEmpty()) {
        // Emptied so that linhas() does not offer older rows, or part of the new ones, after a
        // failure.
        m_linhas.clear();
        Mensagens::erro(erro, this);
        return nullptr;
    }
    if (m_linhas.isEmpty()) {
        Mensagens::avisa(QStringLiteral("Não existem alunos matrículados nesta turma!"), this);
        return nullptr;
    }
    // the pass mark of the year chosen, read for the print alone: the working year's settings
    // stay as they are
    const ParametrosNotas parametros = DadosNotas::parametrosAno(db(), ano);
    // The subjects used to build the rows are passed on to the print as well, so both work from
    // one list.
    return AtaUnidade::ata(db(), Edit1->text(), disciplinas, m_linhas, parametros.media);
}
