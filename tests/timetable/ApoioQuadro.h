#pragma once
#include "../grades/ApoioNotas.h"
#include "ApoioImpressao.h"

#include <QSqlQuery>
#include <QStringList>

// A small school for the timetable tests, year 2026:
//  classes 000001 "1 ANO A" (Manhã), 000002 "2 ANO B" (Matutino), 000003 "3 ANO C" (Tarde),
//  000004 "4 ANO D" (Integral), 000005 "5 ANO E" (Integral), 000006 "6 ANO F" (open in 2025
//  only), 000007 "7 ANO G" (Diurno: no letter);
//  teachers 000001 ANA LIMA (Monday off), 000002 BRUNO COSTA (Friday off), 000003 CARLA DIAS
//  (no class in 2026), 000004 DAVI REIS;
//  subjects 000001 MATEMÁTICA, 000002 HISTÓRIA, 000003 ARTES.
namespace ApoioQuadro {

inline constexpr int Ano = 2026;

using ApoioNotas::executa;
using ApoioNotas::linhas;

inline bool escola(const BancoTeste &b)
{
    return executa(
        b,
        {QStringLiteral("insert into tturma (Codigo, Descricao) values ('000001', '1 ANO A'), ('000002', '2 ANO B'), "
                        "('000003', '3 ANO C'), ('000004', '4 ANO D'), ('000005', '5 ANO E'), ('000006', '6 ANO F'), "
                        "('000007', '7 ANO G')"),
         QStringLiteral("insert into tturmaano (ano, turma, turno) values (2026, '000001', 'Manhã'), "
                        "(2026, '000002', 'Matutino'), (2026, '000003', 'Tarde'), (2026, '000004', 'Integral'), "
                        "(2026, '000005', 'Integral'), (2025, '000006', 'Manhã'), (2026, '000007', 'Diurno'), "
                        "(2025, '000001', 'Tarde')"),
         QStringLiteral("insert into tprofessor (Codigo, Professor, Apelido, segunda, terca, quarta, quinta, sexta) "
                        "values ('000001', 'ANA LIMA', 'Ana', 'S', 'N', 'N', 'N', 'N'), "
                        "('000002', 'BRUNO COSTA', '', 'N', 'N', 'N', 'N', 'S'), "
                        "('000003', 'CARLA DIAS', 'Carla', 'N', 'N', 'N', 'N', 'N'), "
                        "('000004', 'DAVI REIS', NULL, NULL, NULL, NULL, NULL, NULL)"),
         QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura) values "
                        "('000001', 'MATEMÁTICA', 'MAT'), ('000002', 'HISTÓRIA', 'HIS'), ('000003', 'ARTES', 'ART')"),
         QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, CargaHoraria, ano) "
                        "values ('000001', '000001', '000001', 4, 2026), ('000001', '000002', '000001', 4, 2026), "
                        "('000002', '000001', '000002', 2, 2026), ('000004', '000003', '000003', 2, 2026), "
                        "('000003', '000001', '000003', 2, 2025)")});
}

// More of the school for the boards and the prints: class 000008 "8 ANO H" (Noite, 2026);
// teacher 000005 FRANCISCO DE ASSIS PEREIRA (no short name, a class in 2026); subject 000004
// EDUCAÇÃO FÍSICA, abbreviated EDUCFISICA; CARLA DIAS (no class in 2026) has Monday off; the
// school record with its two header lines and both logos.
inline bool escolaDosQuadros(const BancoTeste &b)
{
    if (!escola(b)
        || !executa(b, {QStringLiteral("insert into tturma (Codigo, Descricao) values ('000008', '8 ANO H')"),
                        QStringLiteral("insert into tturmaano (ano, turma, turno) values (2026, '000008', 'Noite')"),
                        QStringLiteral("insert into tprofessor (Codigo, Professor, Apelido) values "
                                       "('000005', 'FRANCISCO DE ASSIS PEREIRA', NULL)"),
                        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura) values "
                                       "('000004', 'EDUCAÇÃO FÍSICA', 'EDUCFISICA')"),
                        QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) "
                                       "values ('000005', '000002', '000004', 2026), "
                                       "('000004', '000008', '000003', 2026)"),
                        QStringLiteral("update tprofessor set segunda = 'S' where Codigo = '000003'")}))
        return false;
    QSqlQuery q(b.db());
    q.prepare(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL VILA SERENA', "
                             "Cabecalho1 = 'PREFEITURA MUNICIPAL DE VILA SERENA', "
                             "Cabecalho2 = 'SECRETARIA MUNICIPAL DE EDUCAÇÃO', Cabecalho3 = 'NÃO IMPRESSO', "
                             "logo = :logo, logodireita = :direita"));
    q.bindValue(QStringLiteral(":logo"), ApoioImpressao::png(20, 30));
    q.bindValue(QStringLiteral(":direita"), ApoioImpressao::png(30, 20, Qt::darkGreen));
    return q.exec() && q.numRowsAffected() == 1;
}

// Cells written straight to the table: "turma:turno:cell:teacher:subject[:year]" separated by
// ";"; a cell that does not exist is made.
inline QStringList celulas(const QString &texto)
{
    QStringList sql;
    for (const QString &c : texto.split(u';', Qt::SkipEmptyParts)) {
        const QStringList p = c.split(u':');
        sql << QStringLiteral("insert into quadro (diatempo, turma, turno, professor, disciplina, ano) values "
                              "('%3', '%1', '%2', '%4', '%5', %6) on duplicate key update professor = '%4', "
                              "disciplina = '%5'")
                   .arg(p.at(0), p.at(1), p.at(2), p.at(3), p.at(4), p.value(5, QString::number(Ano)));
    }
    return sql;
}

// "cell/teacher/subject" of the placed cells of a class, shift and year, by cell.
inline QStringList ocupadas(const BancoTeste &b, const QString &turma, const QString &turno, int ano = Ano)
{
    return linhas(b, QStringLiteral("select diatempo, professor, disciplina from quadro where turma = '%1' "
                                    "and turno = '%2' and ano = %3 and disciplina is not null order by diatempo")
                         .arg(turma, turno)
                         .arg(ano));
}

} // namespace ApoioQuadro
