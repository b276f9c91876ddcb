#pragma once
#include <QGroupBox>
#include <QSqlDatabase>
#include <QWidget>

class QButtonGroup;
class QGridLayout;
class QHBoxLayout;
class QLineEdit;
class QToolButton;

// A choice made with the search dialog, in a row of a grid: the caption (the box's buddy),
// the read-only box named 'nome' and its "..." button named "Bt" + 'nome', which it returns.
QToolButton *LinhaDeBusca(QGridLayout *grade, int linha, QWidget *pai, const QString &rotulo, QLineEdit *&caixa,
                          const QString &nome);

// The class and subject chosen with the search dialog in the windows of grade components:
// the read-only boxes with their buttons, and the codes chosen. A code not found in its
// register, or a dialog closed without a choice, leaves the choice as it was; a teacher
// cannot choose a class or subject that is not the teacher's.
class EscolhaTurmaDisciplina : public QWidget
{
    Q_OBJECT
public:
    EscolhaTurmaDisciplina(const QString &conexao, const QString &rotuloTurma, QWidget *pai);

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

    QString turma() const { return m_turma; }
    QString disciplina() const { return m_disciplina; }
    QString descricaoTurma() const;
    QString nomeDisciplina() const;

    QLineEdit *EditTurma = nullptr, *EditDisciplina = nullptr;
    QToolButton *BtTurma = nullptr, *BtDisciplina = nullptr;
    QHBoxLayout *LinhaDisciplina = nullptr;   // a window may add its own button to it

signals:
    void mudou();

private:
    QSqlDatabase db() const { return QSqlDatabase::database(m_conexao, false); }
    QString m_conexao, m_turma, m_disciplina;
};

// The choice of the grading period: items "1" to n, n the year's number of periods
// (tanounidade.tipounidade: "3", "4" or "5"; any other value: no item), or the layout's own
// number when the year has no settings row. The first item is chosen.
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
