#pragma once
#include "ConsultaPaginada.h"

#include <QStringList>

class QLineEdit;
class TF_Cadastro;

// The list of a student search: code, name, (the class of the working year,) birth date and
// phone of the students, or of the former students, whose name, or code, contains the text
// typed, ordered by name (or code). It reads a page of rows at a time, so what it holds does not
// grow with the number of students it could show.
class TPesquisaAlunos : public ConsultaPaginada
{
    Q_OBJECT
public:
    enum class Fonte {
        Alunos,        // taluno, with the class of the working year
        AlunosAntigos  // tantigos_alunos
    };
    // Rows of one read.
    static constexpr int kPorLeitura = 60;

    TPesquisaAlunos(Fonte fonte, const QStringList &titulos, QObject *pai = nullptr);

    // Fills the list for the text (upper-cased and trimmed, searched anywhere in the name or the
    // code); a failing statement leaves it empty without a message.
    void pesquisa(const QString &conexao, const QString &texto, bool porCodigo);
    // The code of a row of the list (empty past its end).
    QString codigo(int linha) const;

    QVariant data(const QModelIndex &indice, int papel = Qt::DisplayRole) const override;
    QVariant headerData(int secao, Qt::Orientation o, int papel = Qt::DisplayRole) const override;

private:
    Fonte m_fonte;
    QStringList m_titulos;
};

// The search of a register's list tab over students or former students: the label, the search
// edit (named Edit2) and "Consultar por" with "Código" and "Aluno" ("Aluno" at first); the list
// shows the search, filled again at every change of the text or of the choice and whenever the
// list tab is entered. Leaving the list without choosing a student puts the register's cursor in
// the order of the names.
TPesquisaAlunos *PesquisaNaLista(TF_Cadastro *registro, TPesquisaAlunos::Fonte fonte, const QString &rotulo,
                                 const QStringList &titulos);
// The student of the list's current row on the register's first inner tab (a double click or
// Enter in the list): a pending change is dropped, the register's cursor ordered by code and
// positioned on the student, the focus in the code field. False when the list has no row.
bool AbreDaLista(TF_Cadastro *registro, TPesquisaAlunos *lista);
