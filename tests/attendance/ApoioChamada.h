#pragma once
#include "../grades/ApoioNotas.h"
#include "BancoTeste.h"
#include "RegrasChamada.h"

#include <QStringList>

// A small school for the roll-call tests, year 2023: classes 000001 ("1º ANO A") and 000002
// ("2º ANO B"); subjects 000001 MATEMÁTICA and 000002 ARTES in the curriculum of class 000001,
// 000003 PORTUGUÊS in no curriculum; students 000001 ANA (roll number 1), 000002 BRUNO (2) and
// 000003 CARLA (3) enrolled in class 000001, 000004 DANIEL (1) in class 000002; teacher 000009
// assigned to MATEMÁTICA of class 000001 only.
namespace ApoioChamada {

using ApoioNotas::executa;
using ApoioNotas::linhas;

inline bool escola(const BancoTeste &b)
{
    return executa(
        b,
        {QStringLiteral("insert into tturma (Codigo, Descricao) values ('000001', '1º ANO A'), ('000002', '2º ANO B')"),
         QStringLiteral("insert into tturmaano (ano, turma, turno) values (2023, '000001', 'Manhã'), "
                        "(2023, '000002', 'Tarde')"),
         QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura) values "
                        "('000001', 'MATEMÁTICA', 'MAT'), ('000002', 'ARTES', 'ART'), ('000003', 'PORTUGUÊS', 'POR')"),
         QStringLiteral("insert into titemturma (Codigo, Turma, Disciplina, Disciplina1) values "
                        "(1, '000001', '000001', 'MATEMÁTICA'), (2, '000001', '000002', 'ARTES')"),
         QStringLiteral("insert into taluno (Codigo, Aluno) values ('000001', 'ANA'), ('000002', 'BRUNO'), "
                        "('000003', 'CARLA'), ('000004', 'DANIEL')"),
         QStringLiteral("insert into tmatricula1 (Codigo, Aluno, Aluno1, Turma, Turma1, Ano, ChamadaN) values "
                        "(1, '000001', 'ANA', '000001', '1º ANO A', 2023, 1), "
                        "(2, '000002', 'BRUNO', '000001', '1º ANO A', 2023, 2), "
                        "(3, '000003', 'CARLA', '000001', '1º ANO A', 2023, 3), "
                        "(4, '000004', 'DANIEL', '000002', '2º ANO B', 2023, 1)"),
         QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000009', 'PROFESSORA JOANA')"),
         QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
                        "('000009', '000001', '000001', 2023)")});
}

// A stored chamada row; marks written as five characters, "." for an empty mark and "n" for
// NULL ("F.P.." is F, empty, P, empty, empty).
inline bool chamada(const BancoTeste &b, const QString &data, const QString &turma, const QString &disciplina,
                    const QString &aluno, const QString &marcas, const QString &observacao = QString())
{
    QStringList ch;
    for (int i = 0; i < 5; ++i) {
        const QChar c = i < marcas.size() ? marcas[i] : u'.';
        ch << (c == u'.' ? QStringLiteral("''") : c == u'n' ? QStringLiteral("null") : u'\'' + QString(c) + u'\'');
    }
    return b.exec(QStringLiteral("insert into chamada (Data, Turma, Disciplina, CodAluno, Observacao, Ch1, Ch2, Ch3, "
                                 "Ch4, Ch5) values ('%1', '%2', '%3', '%4', %5, %6)")
                      .arg(data, turma, disciplina, aluno,
                           observacao.isNull() ? QStringLiteral("null") : u'\'' + observacao + u'\'', ch.join(u',')));
}

// An SQL expression of the five marks of a chamada row as five characters, "." for an empty
// mark and "n" for NULL.
inline QString sqlMarcas()
{
    QStringList c;
    for (int i = 1; i <= 5; ++i)
        c << QStringLiteral("if(Ch%1 is null, 'n', if(Ch%1 = '', '.', Ch%1))").arg(i);
    return QStringLiteral("concat(") + c.join(QStringLiteral(", ")) + u')';
}

// Marks of a row as five characters, "." for an empty mark and "n" for a null one.
inline QString marcas(const LinhaChamada &l)
{
    QString s;
    for (const QVariant &v : l.ch)
        s += v.isNull() ? QStringLiteral("n") : v.toString().isEmpty() ? QStringLiteral(".") : v.toString();
    return s;
}

// Sets the marks of a row from five characters ("." empty, "n" null).
inline void defineMarcas(LinhaChamada &l, const QString &m)
{
    for (int i = 0; i < 5; ++i) {
        const QChar c = i < m.size() ? m[i] : u'.';
        l.ch[i] = c == u'n' ? QVariant() : c == u'.' ? QVariant(QStringLiteral("")) : QVariant(QString(c));
    }
}

} // namespace ApoioChamada
