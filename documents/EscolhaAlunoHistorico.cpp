/*
 * Searches the student table as the user types and hands the chosen student's code to the working
 * context. Each change of text or search order runs the query again through the list model, and
 * the grid's current row is what a choice takes. The answer travels in the context's two fields,
 * not in a return value: accepting sets the confirmation flag and the code, giving up only drops
 * the flag. Code that reads the answer must therefore check the flag before the code, which may
 * still hold an earlier choice.
 */
#include "EscolhaAlunoHistorico.h"

#include "Comando.h"
#include "ComumJanelas.h"
#include "Contexto.h"
#include "ControlesVinculados.h"
#include "DadosHistorico.h"
#include "Dm_Base.h"
#include "Tela.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>

ListaAlunosHistorico::ListaAlunosHistorico(QObject *pai)
    : TPesquisaAlunos(TPesquisaAlunos::Fonte::Alunos,
                      {QStringLiteral("Código"), QStringLiteral("Aluno"), QStringLiteral("Data Nasc."),
                       QStringLiteral("Telefone"), QStringLiteral("Turma")},
                      pai)
{
}

void ListaAlunosHistorico::pesquisa(const QString &conexao, const QString &texto, bool porCodigo)
{
    const QString sql = QStringLiteral("select codigo, aluno, datanasc, telefone, turma1 from taluno "
                                       "where upper(aluno) like :valuno");
    // Names can repeat, so the code breaks ties and two students of the same name keep a fixed
    // order from one read to the next.
    const QList<Chave> ordem = porCodigo ? QList<Chave>{"codigo"} : QList<Chave>{"aluno", "codigo"};
    // Both sides of the comparison are in upper case: typing " ana " searches for ANA inside
    // upper(aluno).
    if (!abre(conexao, sql, {{QStringLiteral(":valuno"), padraoContem(texto.trimmed().toUpper())}},
              ordem, kPorLeitura))
        clear();
}

TF_ConsAlunos::TF_ConsAlunos(QWidget *pai, const QString &conexao) : TJanela(pai, conexao)
{
    setObjectName(QStringLiteral("TF_ConsAlunos"));
    setWindowTitle(QStringLiteral("Consulta aluno"));
    auto *raiz = new QVBoxLayout(this);
    Titulo = Tela::titulo(QStringLiteral("Selecione o Aluno"), this);
    raiz->addWidget(Titulo);

    auto *busca = new QHBoxLayout;
    auto *rotulo = new QLabel(QStringLiteral("Digite para pesquisar"), this);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setMaxLength(50);
    DigitaMaiusculas(Edit1);
    rotulo->setBuddy(Edit1);
    GrupoConsulta = new TGrupoOpcoes(QStringLiteral("Consultar por"),
                                     {{QStringLiteral("Código"), QStringLiteral("C")}, {QStringLiteral("Aluno"), QStringLiteral("A")}},
                                     this);
    GrupoConsulta->setObjectName(QStringLiteral("GrupoConsulta"));
    // Set before the signals are connected below, so the initial choice starts no search while the
    // window is still being built.
    GrupoConsulta->setValor(QStringLiteral("A"));
    busca->addWidget(rotulo);
    busca->addWidget(Edit1, 1);
    busca->addWidget(GrupoConsulta);
    raiz->addLayout(busca);

    qAluno = new ListaAlunosHistorico(this);
    Grade1 = GradeLeitura(this, qAluno);
    Grade1->setAccessibleName(QStringLiteral("Alunos"));
    raiz->addWidget(Grade1, 1);

    auto *barra = new QHBoxLayout;
    barra->addStretch(1);
    BitBtn1 = BotaoBarra(this, barra, QStringLiteral("Seleciona"), QStringLiteral("BitBtn1"));
    BtSair = BotaoBarra(this, barra, QStringLiteral("Sair"), QStringLiteral("BtSair"));
    raiz->addLayout(barra);

    connect(Edit1, &QLineEdit::textChanged, this, &TF_ConsAlunos::Pesquisa);
    connect(GrupoConsulta, &TGrupoOpcoes::escolhido, this, &TF_ConsAlunos::Pesquisa);
    connect(Grade1, &QTableView::doubleClicked, this, &TF_ConsAlunos::BitBtn1Click);
    connect(BitBtn1, &QPushButton::clicked, this, &TF_ConsAlunos::BitBtn1Click);
    connect(BtSair, &QPushButton::clicked, this, &TF_ConsAlunos::BtSairClick);
    Edit1->installEventFilter(this);
    Grade1->installEventFilter(this);
    resize(760, 520);
}

void TF_ConsAlunos::aoMostrar()
{
    Edit1->clear();
    // Called explicitly because clearing an already empty edit emits no textChanged, and the list
    // would then not be read again.
    Pesquisa();
    Edit1->setFocus();
}

void TF_ConsAlunos::Pesquisa()
{
    qAluno->pesquisa(conexao(), Edit1->text(), GrupoConsulta->Valor() == QLatin1String("C"));
    // Puts the current row on the first match, so a choice works without a click in the grid; with
    // no match there is no code and BitBtn1Click leaves the window open.
    if (qAluno->rowCount() > 0)
        Grade1->setCurrentIndex(qAluno->index(0, 0));
}

void TF_ConsAlunos::BitBtn1Click()
{
    const QModelIndex atual = Grade1->currentIndex();
    const QString codigo = atual.isValid() ? qAluno->codigo(atual.row()) : QString();
    if (codigo.isEmpty())
        return;
    // the register cursors follow the choice, as the prints read the student from them
    if (Dm_Base && Dm_Base->conexao() == conexao()) {
        // Only open cursors that are browsing are moved; one in the middle of an edit or insert
        // stays on its record. The result of Locate is not checked, so the choice stands even if a
        // cursor does not find the code.
        for (Tabela *t : {Dm_Base->TAluno, Dm_Base->TAluno1})
            if (t->Active() && t->State() == Dataset::Navegando) {
                if (t->ordem().compare(QLatin1String("Codigo"), Qt::CaseInsensitive) != 0)
                    t->defineOrdem(QStringLiteral("Codigo"));
                t->Locate(QStringLiteral("Codigo"), codigo);
            }
    }
    Contexto().ConsultaConfirmada = true;
    Contexto().AlunoSelecionado = codigo;
    accept();
}

void TF_ConsAlunos::BtSairClick() { reject(); }

void TF_ConsAlunos::reject()
{
    // AlunoSelecionado is left as it was; only the flag tells that nothing was chosen.
    Contexto().ConsultaConfirmada = false;
    TJanela::reject();
}

bool TF_ConsAlunos::eventFilter(QObject *alvo, QEvent *e)
{
    if (TeclaPesquisaLista(alvo, e, Edit1, Grade1, [this] { BitBtn1Click(); }))
        return true;
    return TJanela::eventFilter(alvo, e);
}
