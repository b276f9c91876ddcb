/*
 * Edits a student's status rows one at a time through a TPainelDetalhe over the data module's
 * TSituacao cursor. The constructor binds the inputs to the columns and sets how a new row is
 * filled; showing the panel loads the classes and puts the current row straight into editing.
 * Since a row is thus normally under edit, BtNovaClick and BtFecharClick first go through
 * gravaPendente, which checks the date and saves. The register supplies the student's code and the
 * read-only state.
 */
#include "PainelSituacao.h"

#include "Cadastro.h"
#include "ComboPesquisa.h"
#include "Contexto.h"
#include "DadosAlunos.h"
#include "EditData.h"
#include "Mensagens.h"
#include "PainelDetalhe.h"
#include "TextosSituacao.h"

#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlQuery>
#include <QSqlQueryModel>
#include <QTableView>
#include <QVBoxLayout>

TPainelSituacao::TPainelSituacao(TF_Cadastro *registro) : TJanela(registro), m_registro(registro)
{
    setObjectName(QStringLiteral("PainelSituacao"));
    setWindowTitle(QStringLiteral("SITUAÇÃO DO ALUNO"));
    auto *raiz = new QVBoxLayout(this);
    Detalhe = new TPainelDetalhe(registro, Dm_Base->TSituacao, QStringLiteral("SITUAÇÃO DO ALUNO"), this);
    Detalhe->setObjectName(QStringLiteral("BoxSituacao"));
    // the rows are chosen in the register's grid: the panel shows the one chosen
    Detalhe->grade()->hide();
    raiz->addWidget(Detalhe);

    EditAno = Detalhe->adicionaCampo(QStringLiteral("Ano"), QStringLiteral("Ano"), new QSpinBox);
    EditAno->setObjectName(QStringLiteral("EditAno"));
    EditAno->setRange(1900, 2999);
    EditData = Detalhe->adicionaCampo(QStringLiteral("Data"), QStringLiteral("data"), new TXDBDateEdit);
    EditData->setObjectName(QStringLiteral("EditData"));
    QList<QPair<QString, QString>> opcoes;
    // Captions and letters come from TextosSituacao, so a status added there appears here too; the
    // choice is bound to the column Ativo.
    for (const TextosSituacao::Situacao &s : TextosSituacao::todas())
        opcoes.append({s.opcao, s.letra});
    RadioSituacao = Detalhe->adicionaCampo(QString(), QStringLiteral("Ativo"),
                                           new TGrupoOpcoes(QStringLiteral("Situação Ano Base"), opcoes));
    RadioSituacao->setObjectName(QStringLiteral("RadioSituacao"));
    MemoObserva = Detalhe->adicionaCampo(QStringLiteral("Descrição da situação"), QStringLiteral("observa"), new QPlainTextEdit);
    MemoObserva->setObjectName(QStringLiteral("observa"));
    MemoObserva->setTabChangesFocus(true);
    MemoObserva->setMaximumHeight(70);
    LookTurma = Detalhe->adicionaCampo(QStringLiteral("Turma base"), QStringLiteral("turma"), new TXDBLookUp);
    LookTurma->setObjectName(QStringLiteral("LookTurma"));
    // The model is still empty here; aoMostrar gives it its rows.
    m_turmas = new QSqlQueryModel(this);
    LookTurma->setListSource(m_turmas);
    LookTurma->setKeyField(QStringLiteral("Codigo"));
    LookTurma->setListField(QStringLiteral("Descricao"));
    Detalhe->campoFoco = EditAno;

    auto *barra = new QHBoxLayout;
    auto botao = [&](QPushButton *&b, const QString &nome, const QString &texto, const QString &dica) {
        b = new QPushButton(texto, this);
        b->setObjectName(nome);
        b->setToolTip(dica);
        // Without this, Enter in a field of a dialog could press one of these buttons.
        b->setAutoDefault(false);
        barra->addWidget(b);
    };
    botao(BtNova, QStringLiteral("BtNova"), QStringLiteral("Nova"), QStringLiteral("Insere Novo Registro"));
    botao(BtExcluir, QStringLiteral("BtExcluirSituacao"), QStringLiteral("Excluir"), QStringLiteral("Deleta o Registro Corrente"));
    botao(BtFechar, QStringLiteral("BtFecharSituacao"), QStringLiteral("Fechar"), QStringLiteral("Volta a Tela Inicial"));
    barra->addStretch(1);
    raiz->addLayout(barra);
    // Read once, when the panel is built. BtNovaClick and BtExcluirClick ask the register again,
    // so they hold even if its state has changed since.
    const bool ro = registro->somenteLeitura();
    BtNova->setEnabled(!ro);
    BtExcluir->setEnabled(!ro);
    connect(BtNova, &QPushButton::clicked, this, &TPainelSituacao::BtNovaClick);
    connect(BtExcluir, &QPushButton::clicked, this, &TPainelSituacao::BtExcluirClick);
    connect(BtFechar, &QPushButton::clicked, this, &TPainelSituacao::BtFecharClick);

    // Fills a row just begun by Novo. The student comes from the register's current record, which
    // ties the row to that student. With a working year of 2024, Ano is 2024 and the class is the
    // one enrolled in during 2024, whatever today's date says.
    Detalhe->novaLinha = [this](Dataset &d) {
        const int ano = Contexto().AnoBase;
        const QString aluno = m_registro->dataset()->FieldByName(QStringLiteral("Codigo")).AsString();
        d.FieldByName(QStringLiteral("Aluno")).setAsString(aluno);
        d.FieldByName(QStringLiteral("Ano")).setAsInteger(ano);
        d.FieldByName(QStringLiteral("data")).setAsDate(QDate::currentDate());
        d.FieldByName(QStringLiteral("turma")).setAsString(DadosAlunos::turmaMatriculada(d.db(), aluno, ano));
    };
    resize(620, 360);
}

TPainelSituacao::~TPainelSituacao() = default;

void TPainelSituacao::aoMostrar()
{
    // the classes of the register, by description
    QSqlQuery q(Dm_Base->TSituacao->db());
    // If the query fails, the model keeps the classes it had before.
    if (q.exec(QStringLiteral("select Codigo, Descricao from tturma order by Descricao")))
        m_turmas->setQuery(std::move(q));
    editaAtual();
}

// Starts editing the current row so the user can type at once. It does nothing while an edit is
// already open, which would otherwise be started over, nor for a read-only register or a student
// without rows.
void TPainelSituacao::editaAtual()
{
    if (!Detalhe->editando() && !m_registro->somenteLeitura() && !Detalhe->dataset()->IsEmpty())
        Detalhe->aciona(TPainelDetalhe::Edita);
}

// True when nothing is left to save, either because no edit was open or because the save worked;
// callers must stop on false. A row opened by editaAtual goes through the same date check even
// when nothing was typed.
bool TPainelSituacao::gravaPendente()
{
    if (!Detalhe->editando())
        return true;
    if (!EditData->Data().isValid()) {
        Mensagens::avisa(QStringLiteral("O Campo Data Precisa ser Preenchido"), this);
        EditData->setFocus();
        return false;
    }
    return Detalhe->grava();
}

// The pending row has to be saved before Novo moves the cursor to a new one; if that fails, the
// user stays on the old row.
void TPainelSituacao::BtNovaClick()
{
    if (m_registro->somenteLeitura() || !gravaPendente())
        return;
    Detalhe->aciona(TPainelDetalhe::Novo);
}

void TPainelSituacao::BtExcluirClick()
{
    Dataset *d = Detalhe->dataset();
    // A row still being inserted is not in the table yet, so there is nothing to delete; it is
    // dropped through the question in BtFecharClick.
    if (m_registro->somenteLeitura() || d->IsEmpty() || d->State() == Dataset::Inserindo)
        return;
    if (!Mensagens::pergunta(QStringLiteral("Tem certeza que deseja excluir esta situação do aluno?"), this))
        return;
    if (!d->Delete()) {
        Mensagens::erro(d->UltimoErro(), this);
        return;
    }
    // The cursor now rests on another row, if one is left, and that row is opened for editing in
    // turn.
    editaAtual();
}

bool TPainelSituacao::BtFecharClick()
{
    // a row that cannot be saved as it is: stay and correct it, or leave it unsaved
    if (!gravaPendente()) {
        if (!Mensagens::pergunta(TextoDescarta, this))
            return false;
        // Cancelling ends the edit, so the refresh below does not meet a half-typed row.
        Detalhe->aciona(TPainelDetalhe::Cancela);
    }
    Detalhe->dataset()->Refresh();
    hide();
    setResult(QDialog::Accepted);
    return true;
}

// When BtFecharClick gives false the base is not called, which keeps the dialog open with what was
// typed.
void TPainelSituacao::reject()
{
    // the close box and Escape are "Fechar"
    if (BtFecharClick())
        TJanela::reject();
}
