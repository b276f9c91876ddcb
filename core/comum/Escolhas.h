#pragma once
#include "Consulta.h"

#include <QGroupBox>
#include <QSqlDatabase>
#include <QWidget>
#include <functional>
#include <optional>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QToolButton;

// The choices a window asks for: a class of the year, a subject of the class's curriculum, a
// student, a route (each a search field), the class and subject as a pair, and the grading
// period of the year.

// A value chosen with the search dialog: a read-only text with a search button and a clear
// button ("Selecione a Turma", "Selecione a Rota", "Selecione o Aluno"). It keeps the code the
// dialog answered and shows the text looked up for it; a code the lookup does not find, or one
// the field's check refuses, is not taken.
class TCampoBusca : public QWidget
{
    Q_OBJECT
public:
    // The text shown for a code; empty optional when the code is not found.
    using Descricao = std::function<std::optional<QString>(const QString &codigo)>;

    TCampoBusca(ModoConsulta modo, Descricao descricao, std::function<int()> ano = {}, bool limpar = true,
                QWidget *pai = nullptr);

    // The class the search is limited to: a subject search lists the class's curriculum, a
    // search of enrolled students the class's students.
    void limitaTurma(std::function<QString()> turma) { m_turma = std::move(turma); }
    // Completes the request of each search (the class and subject filters of a teacher search).
    void completaPedido(std::function<void(PedidoConsulta &)> completa) { m_completa = std::move(completa); }
    // A code found is taken only when `aceita` says so (it tells the user why not).
    void verifica(std::function<bool(const QString &codigo)> aceita) { m_aceita = std::move(aceita); }

    QString codigo() const { return m_codigo; }
    QString texto() const;
    bool vazio() const { return m_codigo.isEmpty(); }
    // Takes a code as if the dialog had answered it (false when it is not found or refused).
    bool escolhe(const QString &codigo);
    void limpa();
    // The search button: the dialog in the field's mode (and year, and class), then escolhe.
    void BtBuscaClick();

    QLineEdit *Edit = nullptr;
    QToolButton *BtBusca = nullptr, *BtLimpa = nullptr;

signals:
    void escolhido();   // a code was taken
    void limpo();

private:
    ModoConsulta m_modo;
    Descricao m_descricao;
    std::function<int()> m_ano;
    std::function<QString()> m_turma;
    std::function<void(PedidoConsulta &)> m_completa;
    std::function<bool(const QString &)> m_aceita;
    QString m_codigo;
};

// The usual search fields: a class of a year (its description), a subject of the curriculum
// of the class `turma` gives (its name; any subject while no class is chosen), a route (its
// name, as stored in trotas), a student of the register (the name) and a teacher (the name;
// the teachers assigned in the year to the class and subject `turma` and `disciplina` give,
// when they give one).
TCampoBusca *CampoTurma(const QString &conexao, std::function<int()> ano, QWidget *pai, bool limpar = true);
TCampoBusca *CampoDisciplina(const QString &conexao, std::function<int()> ano, std::function<QString()> turma,
                             QWidget *pai, bool limpar = true);
TCampoBusca *CampoRota(const QString &conexao, QWidget *pai);
TCampoBusca *CampoAluno(const QString &conexao, QWidget *pai);
TCampoBusca *CampoProfessor(const QString &conexao, std::function<int()> ano, std::function<QString()> turma,
                            std::function<QString()> disciplina, QWidget *pai, bool limpar = true);

// A choice made with the search dialog, in a row of a grid: the caption (the box's buddy),
// the read-only box named 'nome' and its "..." button named "Bt" + 'nome', which it returns.
QToolButton *LinhaDeBusca(QGridLayout *grade, int linha, QWidget *pai, const QString &rotulo, QLineEdit *&caixa,
                          const QString &nome);
// A search field in a row of a grid, its box and button named as above.
void LinhaDeBusca(QGridLayout *grade, int linha, const QString &rotulo, TCampoBusca *campo, const QString &nome);

// The class and subject chosen with the search dialog: two search fields in rows of a grid,
// the subject's search listing the curriculum of the class chosen. A code not found in its
// register, or a dialog closed without a choice, leaves the choice as it was; a teacher
// cannot choose a class or subject that is not the teacher's (`recusa` says so; empty: the
// general message of RestricaoProfessor). The choices become the working context's selected
// class and subject.
class EscolhaTurmaDisciplina : public QWidget
{
    Q_OBJECT
public:
    EscolhaTurmaDisciplina(const QString &conexao, const QString &rotuloTurma, QWidget *pai,
                           const QString &recusa = {});

    void BuscaTurmaClick();
    void BuscaDisciplinaClick();
    // What the search dialog answered.
    void escolheTurma(const QString &codigo);
    void escolheDisciplina(const QString &codigo);
    // "Todas as disciplinas": no subject chosen.
    void todasDisciplinas();
    // The "T" button beside the subject's, which chooses every subject (BtTodas).
    QToolButton *botaoTodas();
    void limpaTurma();

    QString turma() const;
    QString disciplina() const;
    QString descricaoTurma() const;
    QString nomeDisciplina() const;

    TCampoBusca *Turma = nullptr, *Disciplina = nullptr;
    QLineEdit *EditTurma = nullptr, *EditDisciplina = nullptr;   // their boxes
    QToolButton *BtTurma = nullptr, *BtDisciplina = nullptr;     // their search buttons
    QHBoxLayout *LinhaDisciplina = nullptr;   // a window may add its own button to it

signals:
    void mudou();

private:
    QSqlDatabase db() const { return QSqlDatabase::database(m_conexao, false); }
    QString m_conexao, m_recusa;
};

// The choice of the grading period: items "1" to n, n the year's number of periods
// (periodosDoAno), or the layout's own number when the year has no settings row. The first
// item is chosen.
class EscolhaPeriodo : public QGroupBox
{
    Q_OBJECT
public:
    EscolhaPeriodo(const QString &titulo, int padrao, QWidget *pai);
    // Builds the items for the year.
    void monta(const QSqlDatabase &db, int ano);
    // The chosen period (1..n), 0 when none.
    int periodo() const;
    void escolhe(int periodo);
    int itens() const;

    QButtonGroup *Grupo = nullptr;

private:
    int m_padrao;
};
