#pragma once
#include "ApoioNotas.h"
#include "Contexto.h"

// The school of ApoioNotas with what grade entry needs: the settings of 2023 (pass mark 5.0,
// four periods, remote teaching on), teachers 000001 PAULA (MATEMÁTICA in 1º ANO A) and
// 000002 RUI (PORTUGUÊS in 2º ANO B), the curricula, and ANA, BRUNO and CARLA in 1º ANO A,
// DANIEL in 2º ANO B, each with grade rows of the class's subjects.
namespace ApoioLancamento {

inline bool escola(const BancoTeste &b)
{
    return ApoioNotas::escola(b) && ApoioNotas::matricula(b, QStringLiteral("000001"), QStringLiteral("000001"))
           && ApoioNotas::matricula(b, QStringLiteral("000002"), QStringLiteral("000001"))
           && ApoioNotas::matricula(b, QStringLiteral("000003"), QStringLiteral("000001"))
           && ApoioNotas::matricula(b, QStringLiteral("000004"), QStringLiteral("000002"))
           && ApoioNotas::executa(
               b,
               {QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE, Un1AT, Un2DE, Un2AT, "
                               "tipounidade, remoto) values (2023, 5, 5, '2023-02-01', '2023-04-30', '2023-05-01', "
                               "'2023-07-15', '4', 'S')"),
                QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000001', 'PAULA'), ('000002', 'RUI')"),
                QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, ano) values "
                               "('000001', '000001', '000001', 2023), ('000002', '000002', '000003', 2023)"),
                QStringLiteral("insert into titemturma (Turma, Disciplina) values ('000001', '000001'), "
                               "('000001', '000002'), ('000001', '000003'), ('000002', '000001'), ('000002', '000003')"),
                QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Diciplina, Diciplina1, Sequencia, Nota1) "
                               "select 2023, m.Aluno, a.Aluno, m.Turma, d.Codigo, d.Disciplina, d.Sequencia, "
                               "if(d.Codigo = '000001', 6, null) from tmatricula1 m join taluno a on a.Codigo = m.Aluno "
                               "join titemturma i on i.Turma = m.Turma join tdisciplina d on d.Codigo = i.Disciplina")});
}

// The working context of a user: an office user ("O"), or a teacher ("P") linked to a teacher code.
inline void usuario(const QString &tipo, const QString &professor = QString())
{
    TContextoTrabalho &c = Contexto();
    c.reinicia();
    c.AnoBase = 2023;
    c.MediaAno = 5;
    c.NotaProvaFinalAno = 5;
    c.TipoUsuario = tipo;
    c.ProfessorVinculado = professor;
}

} // namespace ApoioLancamento
