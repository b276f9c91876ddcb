// The selection panel of the hub's class list with results (Panel4) and the list it prints.
#include "Certificado.h"
#include "Contexto.h"
#include "EditData.h"
#include "Escolhas.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "RelacaoAlunos.h"
#include "TextosDocumentos.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QGroupBox>
#include <QKeyEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <algorithm>

using namespace CategoriasRelacao;

namespace {

// The ids 1 and 2 must be those given to the group's buttons. Other ids, including the -1 of a
// group with nothing checked, mean no restriction by zone.
RelacaoAlunos::Zona zonaEscolhida(const QButtonGroup *grupo)
{
    switch (grupo->checkedId()) {
    case 1: return RelacaoAlunos::Zona::Urbana;
    case 2: return RelacaoAlunos::Zona::Rural;
    default: return RelacaoAlunos::Zona::Todas;
    }
}

} // namespace

void TF_Certificado::BitBtn9Click()
{
    if (Edit3->text().isEmpty()) {
        Mensagens::informa(TextosDocumentos::SelecioneTurma, this);
        return;
    }
    // Each opening checks the lines again, so marks removed in an earlier use of the panel are not
    // kept.
    for (int i = 0; i < CheckListBox1->count(); ++i)
        CheckListBox1->item(i)->setCheckState(Qt::Checked);
    // the ten lines in two columns of five
    CheckListBox1->setFlow(QListView::TopToBottom);
    CheckListBox1->setWrapping(true);
    CheckListBox1->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    CheckListBox1->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // The scroll bars are off, so the fixed size has to hold all the lines. With a frame of 1, a
    // row hint of 18 and a column hint of 120, moldura is 6 and the list becomes 254 wide (240 + 6
    // + 8) and 96 high (90 + 6).
    const int moldura = 2 * CheckListBox1->frameWidth() + 4;
    CheckListBox1->setFixedSize(2 * CheckListBox1->sizeHintForColumn(0) + moldura + 8,
                                5 * CheckListBox1->sizeHintForRow(0) + moldura);
    // in front of the sections, at the window's right edge under the top panel
    Panel4->adjustSize();
    // Measured after the list has its fixed size, because the panel's hint depends on it.
    const QSize tamanho = Panel4->sizeHint().expandedTo(Panel4->minimumSizeHint());
    int topo = 0;
    // The panel starts 8 pixels below the lowest of these four controls, whichever that is in the
    // current layout.
    for (const QWidget *w : {static_cast<QWidget *>(BitBtn2), static_cast<QWidget *>(RadioGroup3Caixa),
                             static_cast<QWidget *>(DateEdit1), static_cast<QWidget *>(CampoTurma)})
        topo = std::max(topo, w->geometry().bottom() + 8);
    // In a window 1000 wide a panel of 300 starts at x = 692; in one narrower than the panel x
    // stays at 0. The height is cut to what remains under topo, and never goes below zero.
    Panel4->setGeometry(std::max(0, width() - tamanho.width() - 8), topo, tamanho.width(),
                        std::min(tamanho.height(), std::max(0, height() - topo - 8)));
    Panel4->setAutoFillBackground(true);
    Panel4->show();
    Panel4->raise();
    CheckListBox1->setCurrentRow(0);
    CheckListBox1->setFocus();
}

void TF_Certificado::BitBtn8Click()
{
    Panel4->hide();
    BitBtn9->setFocus();
}

void TF_Certificado::keyPressEvent(QKeyEvent *e)
{
    // Only a plain Esc with the panel open is taken here, and it is accepted so that it goes no
    // further. Other keys, and Esc with the panel closed, keep the behaviour of TJanela.
    if (e->key() == Qt::Key_Escape && e->modifiers() == Qt::NoModifier && Panel4->isVisible()) {
        BitBtn8Click();
        e->accept();
        return;
    }
    TJanela::keyPressEvent(e);
}

std::optional<Relacao> TF_Certificado::MontaRelacaoAlunos()
{
    Selecao selecao{};
    // Both limits are needed: the list may not be read past its items, nor selecao past
    // Quantidade. A position without an item stays false from the initialisation.
    for (int i = 0; i < CheckListBox1->count() && i < Quantidade; ++i)
        selecao[size_t(i)] = CheckListBox1->item(i)->checkState() == Qt::Checked;
    if (Edit3->text().isEmpty()) {
        Mensagens::informa(TextosDocumentos::SelecioneTurma, this);
        return std::nullopt;
    }
    const int ano = Contexto().AnoBase;
    const RelacaoAlunos::Zona zona = zonaEscolhida(RadioGroup4);
    QString erro;
    const QList<QVariantMap> alunos = RelacaoAlunos::alunosDaTurma(db(), TurmaEscolhida, ano, zona, &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return std::nullopt;
    }
    if (alunos.isEmpty()) {
        Mensagens::informa(TextosDocumentos::NenhumAlunoMatriculado, this);
        return std::nullopt;
    }
    Relacao relacao(selecao);
    // the class's students with their year results
    const bool terminou = PercorreAlunos(
        QStringLiteral("Aguarde, montando a relação de alunos..."), alunos, true, [&](const AlunoDaTurma &a) {
            relacao.adicionaAluno(a.cadastro.value(QStringLiteral("Codigo")).toString(),
                                  a.cadastro.value(QStringLiteral("Aluno")).toString(), a.resultado);
            return true;
        });
    // An unfinished walk yields no list at all, rather than one with part of the class.
    if (!terminou)
        return std::nullopt;
    // Set only after the walk has finished, so a cancelled or failed attempt leaves the previous
    // CodigoTurma in place. The query below already uses the new value.
    CodigoTurma = TurmaEscolhida;
    // the students who left the class in the year
    const QList<QVariantMap> situacoes =
        RelacaoAlunos::situacoesDaTurma(db(), CodigoTurma, ano, zona, CheckBox5->isChecked(), &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return std::nullopt;
    }
    QList<Relacao::Situacao> saidas;
    for (const QVariantMap &s : situacoes)
        saidas << Relacao::Situacao{s.value(QStringLiteral("aluno")).toString(),
                                    s.value(QStringLiteral("aluno1")).toString(),
                                    s.value(QStringLiteral("ativo")).toString()};
    // Applied after the students have been added, and before limpa, which closes the building of
    // the list.
    relacao.aplicaSituacoes(saidas);
    relacao.limpa();
    return relacao;
}

void TF_Certificado::BitBtn6Click()
{
    const std::optional<Relacao> relacao = MontaRelacaoAlunos();
    // MontaRelacaoAlunos has already shown the reason where it met an error or an empty class, so
    // nothing more is said here.
    if (!relacao)
        return;
    QString erro;
    const ListaImpressa::Escola escola = ListaImpressa::escola(db(), &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return;
    }
    RelacaoAlunos::Cabecalho c;
    c.ano = Contexto().AnoBase;
    c.descricaoTurma = Edit3->text();
    c.zona = zonaEscolhida(RadioGroup4);
    c.porCodigo = RadioGroup1->checkedId() == 1;
    mostraPrevia(RelacaoAlunos::TF_RelacaoAlunos(*relacao, c, escola));
}
