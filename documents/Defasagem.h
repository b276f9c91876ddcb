#pragma once
#include "Janela.h"

#include <QDate>
#include <QList>
#include <QVariantMap>
#include <array>
#include <memory>
#include <optional>

class QCheckBox;
class QLabel;
class QLineEdit;
class QToolButton;
class Relatorio;
class TCampoBusca;

// The students of the working year older than expected for their series, in the classes of the
// sixth to ninth year. For each of the four series the user types a reference birth year: a
// student is listed when born before it, or in it up to March, with the number of years between
// the two.
namespace Defasagem {

// The series of a class from the first character of its name: 6 to 9, otherwise none.
std::optional<int> serie(const QString &nomeTurma);

// The lag of a student born on `nascimento` against the reference year; none when not behind.
std::optional<int> atraso(const QDate &nascimento, int referencia);

// The rows of the list (Aluno, Aluno1, dtnasc as dd/mm/yyyy, serie, defasa), by name, from the
// enrolments of the year (codigo, aluno, datanasc, descricao); `referencias` holds the years of
// series 6 to 9. One line per enrolment.
QList<QVariantMap> monta(const QList<QVariantMap> &matriculas, const std::array<int, 4> &referencias);

// The enrolments of the year (of one class when `turma` is given) with birth date and class name.
QList<QVariantMap> matriculas(const QSqlDatabase &db, int ano, const QString &turma, QString *erro);

// The printed list; `legenda` is the class caption ("Turma: Todas as turmas" or the class name).
std::unique_ptr<Relatorio> lista(const QSqlDatabase &db, const QList<QVariantMap> &linhas, const QString &legenda);

} // namespace Defasagem

class TF_Defasagem : public TJanela
{
    Q_OBJECT
public:
    explicit TF_Defasagem(QWidget *pai = nullptr, const QString &conexao = TJanela::conexaoPrograma());

    void CheckBox1Click();
    void BitBtn2Click();

    // The four reference years; none, after the message naming the series, when one is not an
    // integer.
    std::optional<std::array<int, 4>> referencias();
    QString codigoTurma() const;

    QLineEdit *Edit1 = nullptr, *Edit2 = nullptr, *Edit3 = nullptr, *Edit4 = nullptr;
    QCheckBox *CheckBox1 = nullptr; // "Todas as turmas"
    QLabel *Label6 = nullptr;
    TCampoBusca *Turma = nullptr; // the chosen class: its name in Edit5, the picker SpeedButton2
    QLineEdit *Edit5 = nullptr;
    QToolButton *SpeedButton2 = nullptr;
    QPushButton *BitBtn2 = nullptr, *BitBtn3 = nullptr;

protected:
    void aoMostrar() override;
};
