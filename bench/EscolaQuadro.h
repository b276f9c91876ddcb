#pragma once
#include "ApoioBench.h"

#include <QStringList>

// The timetable of a school for the benchmarks: n classes in three shifts (class t in the
// morning, afternoon or night as t mod 3 is 0, 1 or 2), this year (2026) and each of the five
// years before. Each class has 8 subjects, each subject of each class its own teacher (teacher
// (t - 1) * 8 + s), loads of 4 + 3 x 7 = 25 lessons a week, and its 25 cells placed: cell k
// (0..24) holds subject 1 + k mod 8.
inline QStringList escolaQuadro(int n)
{
    const QString turmas = QStringLiteral("seq_1_to_%1").arg(n);
    constexpr int Disciplinas = 8;
    return {
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura) select lpad(seq, 6, '0'), "
                       "concat('DISCIPLINA ', seq), concat('D', seq) from seq_1_to_8"),
        QStringLiteral("insert into tturma (Codigo, Descricao) select lpad(seq, 6, '0'), concat('TURMA ', "
                       "lpad(seq, 4, '0')) from %1")
            .arg(turmas),
        QStringLiteral("insert into tturmaano (ano, turma, turno) select a.seq, lpad(t.seq, 6, '0'), "
                       "elt(1 + t.seq % 3, 'Manhã', 'Tarde', 'Noite') from %1 t, seq_2021_to_2026 a")
            .arg(turmas),
        QStringLiteral("insert into tprofessor (Codigo, Professor, segunda, terca, quarta, quinta, sexta) "
                       "select lpad(seq, 6, '0'), concat('PROFESSOR ', seq), 'N', 'N', 'N', 'N', 'N' "
                       "from seq_1_to_%1")
            .arg(n * Disciplinas),
        QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, CargaHoraria, ano) "
                       "select lpad((t.seq - 1) * 8 + d.seq, 6, '0'), lpad(t.seq, 6, '0'), lpad(d.seq, 6, '0'), "
                       "if(d.seq = 1, 4, 3), a.seq from %1 t, seq_1_to_8 d, seq_2021_to_2026 a")
            .arg(turmas),
        QStringLiteral("insert into profdisc (turma, professor, disciplina, naulas, auladupla, turno, ano) "
                       "select lpad(t.seq, 6, '0'), lpad((t.seq - 1) * 8 + d.seq, 6, '0'), lpad(d.seq, 6, '0'), "
                       "if(d.seq = 1, 4, 3), 'N', elt(1 + t.seq % 3, 'M', 'T', 'N'), a.seq "
                       "from %1 t, seq_1_to_8 d, seq_2021_to_2026 a")
            .arg(turmas),
        QStringLiteral("insert into quadro (diatempo, turma, turno, professor, disciplina, ano) "
                       "select concat(2 + k.seq div 5, 1 + k.seq % 5), lpad(t.seq, 6, '0'), "
                       "elt(1 + t.seq % 3, 'M', 'T', 'N'), lpad((t.seq - 1) * 8 + 1 + k.seq % 8, 6, '0'), "
                       "lpad(1 + k.seq % 8, 6, '0'), a.seq from %1 t, seq_0_to_24 k, seq_2021_to_2026 a")
            .arg(turmas),
    };
}
