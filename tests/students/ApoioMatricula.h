#pragma once
// The enrolment tests' school: the grade tests' school of 2023 (classes 000001 "1º ANO A" and
// 000002 "2º ANO B", students ANA, BRUNO, CARLA, DANIEL), class 000003 "3º ANO C" registered
// but open in no year, both classes open in 2024 too, and a failure provoked on a table's
// writes by a trigger.
#include "../grades/ApoioNotas.h"

namespace ApoioMatricula {

using ApoioNotas::executa;
using ApoioNotas::linhas;

inline bool escola(const BancoTeste &b)
{
    return ApoioNotas::escola(b)
           && executa(b, {QStringLiteral("insert into tturma (Codigo, Descricao, Grau, Turma, Serie) values "
                                         "('000003', '3º ANO C', '01', '3C', '003')"),
                          QStringLiteral("insert into tturmaano (ano, turma, turno) values (2024, '000001', 'Manhã'), "
                                         "(2024, '000002', 'Tarde')")});
}

// Back to the tables the setup scripts left, for the next test on the same database.
inline bool limpa(const BancoTeste &b)
{
    b.esvaziaTabelas();
    return true;
}

// A trigger that refuses every write of the kind on the table ("falha provocada"), or only the
// rows of one student when given (column `coluna` of the row).
inline bool provocaFalha(const BancoTeste &b, const QString &momento, const QString &tabela,
                         const QString &aluno = {}, const QString &coluna = QStringLiteral("Aluno"))
{
    const QString linha = momento.endsWith(QLatin1String("delete")) ? QStringLiteral("old") : QStringLiteral("new");
    const QString condicao = aluno.isEmpty() ? QStringLiteral("1") : QStringLiteral("%1.%2 = '%3'").arg(linha, coluna, aluno);
    return b.exec(QStringLiteral("create trigger falha_provocada %1 on %2 for each row begin if %3 then "
                                 "signal sqlstate '45000' set message_text = 'falha provocada'; end if; end")
                      .arg(momento, tabela, condicao));
}

// Everything a move of a student may write, to compare before and after.
inline QStringList retrato(const BancoTeste &b)
{
    QStringList r;
    for (const char *sql : {"select * from tmatricula1 order by Codigo", "select * from tnota order by Codigo",
                            "select * from ttransferido order by Codigo",
                            "select Codigo, Turma, Turma1, datamatricula, TransferenciaData, TransferenciaMotivo "
                            "from taluno order by Codigo"})
        r << linhas(b, QString::fromLatin1(sql)) << QStringLiteral("--");
    return r;
}

} // namespace ApoioMatricula
