#pragma once
#include "../grades/ApoioNotas.h"

// A small school for the transcript tests: the school record "ESCOLA MUNICIPAL AURORA" of
// VILA NOVA/PE with 198 school days; year 2023 with pass marks 5.0 and its first period;
// series 000001 "6º ANO" and 000002 "ESPECIAL"; subjects 000001 MATEMÁTICA, 000002 PORTUGUÊS,
// 000003 CIÊNCIAS (in that order, all failing students); students 000001 ANA (eight-year
// system), 000002 BRUNO (nine-year), 000003 CARLA (no system set).
namespace ApoioHistorico {

using ApoioNotas::executa;
using ApoioNotas::linhas;

inline const QString Escola = QStringLiteral("ESCOLA MUNICIPAL AURORA");

inline bool escola(const BancoTeste &b)
{
    return executa(
        b, {QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL AURORA', Cidade = 'VILA NOVA', "
                           "Estado = 'PE', DiasLetivos = 198"),
            QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, DiasLetivos, Un1DE) values "
                           "(2023, 5, 5, 190, '2023-02-01')"),
            QStringLiteral("insert into tserie (Codigo, Serie) values ('000001', '6º ANO'), ('000002', 'ESPECIAL')"),
            QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) values "
                           "('000001', 'MATEMÁTICA', 'MAT', 'S', 'A'), ('000002', 'PORTUGUÊS', 'POR', 'S', 'B'), "
                           "('000003', 'CIÊNCIAS', 'CIE', 'S', 'C')"),
            QStringLiteral("insert into taluno (Codigo, Aluno, ModalidadeEnsino) values ('000001', 'ANA', 8), "
                           "('000002', 'BRUNO', 9), ('000003', 'CARLA', null)")});
}

// A grade row of the year: marks "6,7,8,9," (empty: no mark), 20 lessons in each of the four
// first periods and 1 + 2 absences.
inline bool nota(const BancoTeste &b, const QString &aluno, const QString &disciplina, const QString &notas,
                 const QString &provaFinal = QString(), int ano = 2023, const QString &serie = QStringLiteral("000001"))
{
    QStringList n = notas.split(u',');
    while (n.size() < 5)
        n << QString();
    for (QString &v : n)
        v = v.isEmpty() ? QStringLiteral("null") : v;
    return b.exec(QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Turma1, Serie, Diciplina, Diciplina1, "
                                 "Sequencia, Nota1, Nota2, Nota3, Nota4, Nota5, ProvaFinal, CH1, CH2, CH3, CH4, F1, F2) "
                                 "select %1, '%2', (select Aluno from taluno where Codigo = '%2'), '000001', "
                                 "'6º ANO A', '%3', Codigo, Disciplina, Sequencia, %4, %5, 20, 20, 20, 20, 1, 2 "
                                 "from tdisciplina where Codigo = '%6'")
                      .arg(ano)
                      .arg(aluno, serie, n.mid(0, 5).join(QStringLiteral(", ")),
                           provaFinal.isEmpty() ? QStringLiteral("null") : provaFinal, disciplina));
}

} // namespace ApoioHistorico
