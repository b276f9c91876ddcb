#pragma once
#include <QGroupBox>
#include <QHash>
#include <QList>
#include <QPointer>
#include <QStringList>
#include <functional>

class Dataset;
class ModeloDataset;
class QAbstractButton;
class QDataWidgetMapper;
class QFormLayout;
class QHBoxLayout;
class QTableView;
class QVBoxLayout;
class TF_Cadastro;

// The rows of a register's record (a class's years, a teacher's classes, a student's status
// history, enrolment rows, ...) in a panel of the register: a grid of the rows, a small form
// bound to the current row and the panel's own buttons.
//
//   auto *p = new TPainelDetalhe(this, Dm_Base->tTurmaAno, "TURMA x ANO x TURNO");
//   p->adicionaCampo("Turno", "turno", new TCampoLista({...}));
//   p->colunas({"ano", "turno"}, {"Ano", "Turno"});
//   p->navegador({TPainelDetalhe::Anterior, ..., TPainelDetalhe::Atualiza});
//   p->novaLinha = [this](Dataset &d) { d.FieldByName("ano").setAsInteger(Contexto().AnoBase); };
//   adicionaPainel(p);
//
// The dataset is a detail table that follows the register's record, or a query that leLinhas
// opens again for each record. Rows are added, changed and deleted only for a saved record
// shown in browse state; the form is open only while a row is inserted or edited; the grid
// moves only while no row is pending. A save that fails shows the database's message and
// keeps the row pending with what was typed. A read-only register (a user of type "V") makes
// the panel read-only too: its buttons stay disabled and its dataset refuses every change while
// the window is open. A row still pending when the register's record changes or the panel
// goes away is dropped.
class TPainelDetalhe : public QGroupBox
{
    Q_OBJECT
public:
    enum Acao { Anterior, Proximo, Novo, Exclui, Edita, Grava, Cancela, Atualiza };
    struct Botao
    {
        Acao acao;
        QString texto;
        QString nome; // object name
    };

    TPainelDetalhe(TF_Cadastro *registro, Dataset *detalhe, const QString &titulo, QWidget *pai = nullptr);
    ~TPainelDetalhe() override;

    // The buttons: push buttons with captions, in the order given ...
    void botoes(const QList<Botao> &lista);
    // ... or a navigator of small buttons, each with the glyph and the hint of its action.
    void navegador(const QList<Acao> &acoes);
    // Columns of the grid.
    void colunas(const QStringList &campos, const QStringList &titulos);
    // A field of the form, bound to a column of the row through the control's USER property.
    template<class W> W *adicionaCampo(const QString &rotulo, const QString &campo, W *controle)
    {
        adicionaControle(rotulo, campo, controle);
        return controle;
    }
    // The grid below the form and the buttons (it comes first otherwise).
    void gradeNoFim();

    // Reads the rows of the register's current record (a query's parameters); runs whenever
    // that record changes. A detail table that follows its master needs none.
    std::function<void(Dataset &)> leLinhas;
    // Values of a new row (the record's code, the working year).
    std::function<void(Dataset &)> novaLinha;
    // Completes a row right before it is saved.
    std::function<void(Dataset &)> antesDeGravar;
    // The question before a row is deleted.
    QString pergunta = QStringLiteral("Confirma a eliminação do Registro?");
    // The field that gets the focus after Novo and Editar (the first field otherwise).
    QWidget *campoFoco = nullptr;

    // Runs an action as its button does (nothing where the button would be disabled).
    void aciona(Acao acao);
    // Saves the pending row; true when saved.
    bool grava();
    // Reads the rows of the register's record again (leLinhas), dropping a pending row.
    void leDoRegistro();

    Dataset *dataset() const { return m_ds; }
    QTableView *grade() const { return m_grade; }
    QAbstractButton *botao(Acao acao) const { return m_botoes.value(acao); }
    bool editando() const;

protected:
    void showEvent(QShowEvent *e) override;

private:
    void adicionaControle(const QString &rotulo, const QString &campo, QWidget *controle);
    QAbstractButton *novoBotao(Acao acao, QAbstractButton *b);
    bool temRegistro() const;
    void atualiza();
    void focaCampo();

    QPointer<TF_Cadastro> m_registro;
    QPointer<Dataset> m_ds;
    QVBoxLayout *m_raiz = nullptr;
    QTableView *m_grade = nullptr;
    QFormLayout *m_form = nullptr;
    QHBoxLayout *m_linhaBotoes = nullptr;
    ModeloDataset *m_modeloGrade = nullptr;
    ModeloDataset *m_modeloForm = nullptr;
    QDataWidgetMapper *m_mapa = nullptr;
    QList<QPointer<QWidget>> m_campos;
    QStringList m_colunasCampos;   // the column of each of m_campos
    QHash<int, QAbstractButton *> m_botoes;
    bool m_mostrado = false;
};
