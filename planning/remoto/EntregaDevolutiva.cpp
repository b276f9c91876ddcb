/*
 * Two dialogs print sheets for the school classes ticked in the list they inherit. A click reads
 * the students of all ticked classes in one call, groups them by class code and gives
 * imprimeTurmas a callback that builds the sheet for the class code and description it receives. A
 * failed read shows its message and returns false before any sheet is built. The second dialog
 * also turns its two date boxes into week texts, and for one of its two sheets it marks the
 * transferred students first.
 */
#include "EntregaDevolutiva.h"

#include "Contexto.h"
#include "DadosRemotos.h"
#include "EditData.h"
#include "ListaImpressa.h"
#include "Mensagens.h"
#include "RegrasRemotas.h"
#include "SituacaoNoAno.h"
#include "Tela.h"

#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

using namespace RegrasRemotas;

namespace {

// The class list with its caption, and the Escape hint under it.
QVBoxLayout *listaDeTurmas(TJanelaTurmasRemotas *janela, const QString &titulo)
{
    // Passing the dialog as parent installs this as the dialog's own layout. CheckListBox2 and
    // Label4 are used as they stand, so they must exist before a derived constructor's body calls
    // this.
    auto *raiz = new QVBoxLayout(janela);
    raiz->addWidget(Tela::titulo(titulo, janela));
    auto *rotulo = new QLabel(QStringLiteral("Selecione a(s) Turma(s)  (somente alunos matriculados)"), janela);
    rotulo->setBuddy(janela->CheckListBox2);
    raiz->addWidget(rotulo);
    raiz->addWidget(janela->CheckListBox2, 1);
    raiz->addWidget(janela->Label4);
    return raiz;
}

QPushButton *botao(QWidget *pai, QHBoxLayout *barra, const QString &texto, const char *nome)
{
    auto *b = new QPushButton(texto, pai);
    b->setObjectName(QLatin1String(nome));
    // Push buttons in a QDialog are auto-default, so without this Enter pressed in the list or a
    // date box could start a print or close the window.
    b->setAutoDefault(false);
    barra->addWidget(b);
    return b;
}

// The students of the ticked classes, each class's in name order, read once for the print.
QHash<QString, QList<FolhasRemotas::Aluno>> alunosPorTurma(const QList<QVariantMap> &linhas)
{
    QHash<QString, QList<FolhasRemotas::Aluno>> r;
    // The first row of a class creates its list through operator[], and appending keeps the order
    // of the rows. A column absent from a row gives an empty string, so the address fields may be
    // left out of the read.
    for (const QVariantMap &m : linhas)
        r[m.value(QStringLiteral("Turma")).toString()].append(
            {m.value(QStringLiteral("Codigo")).toString(), m.value(QStringLiteral("Aluno")).toString(),
             m.value(QStringLiteral("Endereco")).toString(), m.value(QStringLiteral("Bairro")).toString()});
    return r;
}

QString textoSemana(const TXDBDateEdit *data)
{
    const QDate segunda = data->Data();
    // Without this test an empty box would print a bare " a " instead of nothing.
    if (!segunda.isValid())
        return {};
    // Five days after a Monday is the Saturday: from Monday the 6th to Saturday the 11th. The
    // weekday is not checked here; it rests on SegundaFeira being attached to the box.
    return segunda.toString(FormatoData) + QStringLiteral(" a ") + segunda.addDays(5).toString(FormatoData);
}

} // namespace

TF_EntregaLivro::TF_EntregaLivro(QWidget *pai, const QString &conexao) : TJanelaTurmasRemotas(pai, conexao)
{
    setObjectName(QStringLiteral("TF_EntregaLivro"));
    setWindowTitle(QStringLiteral("Entrega de LIvro Didático"));
    QVBoxLayout *raiz = listaDeTurmas(this, QStringLiteral("Entrega de Livro Didático"));
    auto *barra = new QHBoxLayout;
    barra->addStretch();
    BitBtn5 = botao(this, barra, QStringLiteral("Imprimir"), "BitBtn5");
    BitBtn2 = botao(this, barra, QStringLiteral("Fecha"), "BitBtn2");
    raiz->addLayout(barra);
    connect(BitBtn5, &QPushButton::clicked, this, &TF_EntregaLivro::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    resize(480, 480);
}

bool TF_EntregaLivro::BitBtn5Click()
{
    QString erro;
    // An empty result is also what classes without students give, so failure is judged by erro
    // alone. The callback below holds references to these locals, so it must not outlive this
    // call.
    const auto alunos = alunosPorTurma(DadosRemotos::alunos(db(), Contexto().AnoBase, turmasMarcadas(), {}, &erro));
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return false;
    }
    const ListaImpressa::Escola escola = ListaImpressa::escola(db());
    return imprimeTurmas(QStringLiteral("Entrega de Livro Didático"), {BitBtn5, BitBtn2},
                         [&](const QString &codigo, const QString &descricao) {
                             // A class without rows gets an empty list from value(), which adds no
                             // entry to the hash.
                             return Folha{FolhasRemotas::EntregaLivro(escola, descricao, alunos.value(codigo))};
                         });
}

TF_Devolutiva::TF_Devolutiva(QWidget *pai, const QString &conexao) : TJanelaTurmasRemotas(pai, conexao)
{
    setObjectName(QStringLiteral("TF_Devolutiva"));
    setWindowTitle(QStringLiteral("Devolutiva das Atividades Remotas"));
    QVBoxLayout *raiz = listaDeTurmas(this, QStringLiteral("Devolutiva das Atividades Remotas"));
    auto *g = new QGridLayout;
    DateEdit2 = new TXDBDateEdit(this);
    DateEdit2->setObjectName(QStringLiteral("DateEdit2"));
    DateEdit1 = new TXDBDateEdit(this);
    DateEdit1->setObjectName(QStringLiteral("DateEdit1"));
    // The order of the pairs is the order of the columns: the return week on the left, the
    // hand-out week on the right.
    const std::pair<TXDBDateEdit *, QString> datas[] = {{DateEdit2, QStringLiteral("Devolução - dia inicial")},
                                                        {DateEdit1, QStringLiteral("Entrega - dia inicial")}};
    int coluna = 0;
    for (const auto &[data, texto] : datas) {
        auto *rotulo = new QLabel(texto, this);
        rotulo->setBuddy(data);
        g->addWidget(rotulo, 0, coluna);
        g->addWidget(data, 1, coluna++);
        // The callback is empty because nothing on screen depends on the dates; the week texts are
        // read from the boxes at print time.
        SegundaFeira(data, [] {});
    }
    raiz->addLayout(g);
    setTabOrder(DateEdit2, DateEdit1);
    auto *barra = new QHBoxLayout;
    BitBtn1 = botao(this, barra, QStringLiteral("Entrega/Devolução"), "BitBtn1");
    BitBtn5 = botao(this, barra, QStringLiteral("Devolutiva"), "BitBtn5");
    barra->addStretch();
    BitBtn2 = botao(this, barra, QStringLiteral("Fecha"), "BitBtn2");
    raiz->addLayout(barra);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_Devolutiva::BitBtn1Click);
    connect(BitBtn5, &QPushButton::clicked, this, &TF_Devolutiva::BitBtn5Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::close);
    resize(520, 520);
}

QString TF_Devolutiva::semanaEntrega() const { return textoSemana(DateEdit1); }
QString TF_Devolutiva::semanaDevolucao() const { return textoSemana(DateEdit2); }

bool TF_Devolutiva::BitBtn5Click()
{
    QString erro;
    // No address columns are requested, since this sheet shows only the student's name.
    const auto alunos = alunosPorTurma(DadosRemotos::alunos(db(), Contexto().AnoBase, turmasMarcadas(), {}, &erro));
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return false;
    }
    const ListaImpressa::Escola escola = ListaImpressa::escola(db());
    // Read once before the classes are printed, so all their sheets carry the same week.
    const QString semana = semanaEntrega();
    return imprimeTurmas(QStringLiteral("Devolutiva das Atividades Remotas"), {BitBtn1, BitBtn5, BitBtn2},
                         [&](const QString &codigo, const QString &descricao) {
                             return Folha{FolhasRemotas::Devolutiva(escola, descricao, semana, alunos.value(codigo))};
                         });
}

bool TF_Devolutiva::BitBtn1Click()
{
    const int ano = Contexto().AnoBase;
    QString erro;
    // This sheet prints the address and district under each name, so the two columns are asked for
    // here.
    const QList<QVariantMap> linhas = DadosRemotos::alunos(
        db(), ano, turmasMarcadas(), {QStringLiteral("Endereco"), QStringLiteral("Bairro")}, &erro);
    if (!erro.isEmpty()) {
        Mensagens::erro(erro, this);
        return false;
    }
    auto alunos = alunosPorTurma(linhas);
    QStringList codigos;
    // The codes of all ticked classes are gathered first, so the statuses come from one call
    // instead of one for each student.
    for (const QVariantMap &m : linhas)
        codigos << m.value(QStringLiteral("Codigo")).toString();
    // a status that cannot be read leaves the names unmarked
    const SituacoesAno situacoes = SituacoesNoAno(db(), codigos, ano);
    // The references are not const, so the mark stays in the hash that the callback reads later;
    // this must therefore come before imprimeTurmas. A student "Ana" with the letter "T" prints as
    // "Ana (Transferido(a) )".
    for (QList<FolhasRemotas::Aluno> &turma : alunos)
        for (FolhasRemotas::Aluno &a : turma)
            if (situacoes.letra(a.codigo) == u"T")
                a.nome = FolhasRemotas::nomeTransferido(a.nome);
    const ListaImpressa::Escola escola = ListaImpressa::escola(db());
    const QString devolucao = semanaDevolucao(), entrega = semanaEntrega();
    return imprimeTurmas(
        QStringLiteral("Entrega/Devolução Atividades Remotas"), {BitBtn1, BitBtn5, BitBtn2},
        [&](const QString &codigo, const QString &descricao) {
            // Both weeks are plain strings, so swapping them would still compile: the return week
            // goes first, then the hand-out week.
            return Folha{FolhasRemotas::EntregaDevolucao(escola, descricao, devolucao, entrega, alunos.value(codigo))};
        });
}
