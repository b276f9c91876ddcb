#pragma once
#include "Banco.h"

#include <QString>

class QSqlDatabase;

// A piece of a WHERE clause (" and ...") and the values it binds by name; empty when there
// is nothing to restrict.
struct CondicaoSql
{
    QString sql;
    Valores valores;

    bool vazia() const { return sql.isEmpty(); }
};

// What a teacher (a user of type "P") reaches: the classes and subjects linked to the
// teacher in a year (tprofessorturmas), and the teacher's own record. Each call gives the
// condition to append to a WHERE clause, with its bound values; for any other user every
// condition is empty. A teacher user without a linked teacher matches nothing.
// The expressions are columns or placeholders written in code, never values.
//
//   const RestricaoProfessor r = RestricaoProfessor::doUsuario(ano);
//   const CondicaoSql c = r.turma(QStringLiteral("tturma.Codigo"));
//   Valores v{{QStringLiteral(":ano"), ano}};
//   v.insert(c.valores);
//   const QList<QVariantMap> turmas = linhas(db, sql + c.sql, v);   // Comando.h
class RestricaoProfessor
{
public:
    // The user of the working context: restricts only a "P" user, to ProfessorVinculado.
    static RestricaoProfessor doUsuario(int ano);
    // A given teacher: always restricts (an empty code matches nothing).
    RestricaoProfessor(const QString &professor, int ano);

    bool ativa() const { return m_ativa; }

    // Rows whose class is one the teacher teaches in the year.
    CondicaoSql turma(const QString &expressaoTurma) const;
    // Rows whose subject the teacher teaches in the year; given a class expression, in that class.
    CondicaoSql disciplina(const QString &expressaoDisciplina, const QString &expressaoTurma = {}) const;
    // The teacher's own record.
    CondicaoSql professor(const QString &expressaoProfessor) const;

    // Whether the user may reach the class (and, when given, that subject in the class) in the
    // restriction's year: always true for a user it leaves free. *ok false, with the database's
    // message in *erro, when the check could not be read (then it is not reached).
    bool alcanca(const QSqlDatabase &db, const QString &turma, const QString &disciplina = {}, bool *ok = nullptr,
                 QString *erro = nullptr) const;
    // What a teacher is told of a class or subject out of reach.
    static QString mensagemSemAtribuicao();

private:
    RestricaoProfessor() = default;
    CondicaoSql vinculo(const QString &expressao, const QString &coluna, const QString &extra) const;
    QVariant codigo() const;

    bool m_ativa = false;
    QString m_professor;
    int m_ano = 0;
};
