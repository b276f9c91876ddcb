#pragma once
// A small school for the remote-teaching tests, working year 2021:
//  classes 000001 "1º ANO A" and 000002 "1º ANO B" (series 001 "1º ANO"), 000003 "2º ANO A"
//  (series 002 "2º ANO"), 000004 "3º ANO A" (series 003, no enrolment), 000009 "9º ANO Z"
//  (open in 2020 only);
//  students 000001 ANA, 000002 BRUNO, 000003 CARLA in 1º ANO A; 000004 DANIEL, 000005 EDUARDA
//  in 1º ANO B; 000006 FELIPE and CARLA again in 2º ANO A; GUSTAVO 000007 enrolled in 2020 only;
//  teacher 000001 LÚCIA linked to 1º ANO A in 2021 and to 1º ANO B in 2020 only.
#include "../grades/ApoioNotas.h"
#include "Contexto.h"
#include "EditData.h"
#include "Mensagens.h"

#include <QDate>
#include <QStringList>

namespace ApoioRemoto {

inline constexpr int Ano = 2021;

using ApoioNotas::executa;
using ApoioNotas::linhas;

inline bool escola(const BancoTeste &b)
{
    return executa(
        b,
        {QStringLiteral(
             "insert into tserie (Codigo, Serie) values ('001', '1º ANO'), ('002', '2º ANO'), ('003', '3º ANO')"),
         QStringLiteral("insert into tturma (Codigo, Descricao, Serie, Serie1) values "
                        "('000001', '1º ANO A', '001', '1º ANO'), ('000002', '1º ANO B', '001', '1º ANO'), "
                        "('000003', '2º ANO A', '002', '2º ANO'), ('000004', '3º ANO A', '003', '3º ANO'), "
                        "('000009', '9º ANO Z', '009', '9º ANO')"),
         QStringLiteral("insert into tturmaano (ano, turma, turno) values (2021, '000001', 'Manhã'), "
                        "(2021, '000002', 'Tarde'), (2021, '000003', 'Manhã'), (2021, '000004', 'Tarde'), "
                        "(2020, '000009', 'Manhã'), (2020, '000001', 'Manhã')"),
         QStringLiteral("insert into taluno (Codigo, Aluno, Turma, Endereco, Bairro, Telefone) values "
                        "('000001', 'ANA', '000001', 'RUA UM, 10', 'CENTRO', '(51) 99999-0001'), "
                        "('000002', 'BRUNO', '000001', 'RUA DOIS, 20', 'VILA NOVA', NULL), "
                        "('000003', 'CARLA', '000003', NULL, NULL, NULL), "
                        "('000004', 'DANIEL', '000002', NULL, NULL, NULL), "
                        "('000005', 'EDUARDA', '000002', NULL, NULL, NULL), "
                        "('000006', 'FELIPE', '000003', NULL, NULL, NULL), "
                        "('000007', 'GUSTAVO', '000009', NULL, NULL, NULL)"),
         QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano, Serie) values "
                        "('000001', '000001', 2021, '001'), ('000002', '000001', 2021, '001'), "
                        "('000003', '000001', 2021, '001'), ('000004', '000002', 2021, '001'), "
                        "('000005', '000002', 2021, '001'), ('000006', '000003', 2021, '002'), "
                        "('000003', '000003', 2021, '002'), ('000007', '000009', 2020, '009')"),
         QStringLiteral("insert into tprofessor (Codigo, Professor) values ('000001', 'LÚCIA'), ('000002', 'MÁRIO')"),
         QStringLiteral("insert into tprofessorturmas (CodProfessor, CodTurma, CodDisciplina, CargaHoraria, ano) "
                        "values ('000001', '000001', '000001', 4, 2021), ('000001', '000002', '000001', 4, 2020)"),
         QStringLiteral("insert into tdisciplina (Codigo, Disciplina) values ('000001', 'MATEMÁTICA'), "
                        "('000002', 'HISTÓRIA')")});
}

// A fresh working context of the year for a user of the type.
inline void contexto(const QString &tipo = QStringLiteral("A"))
{
    Contexto().reinicia();
    Contexto().AnoBase = Ano;
    Contexto().MediaAno = 5.0;
    Contexto().TipoUsuario = tipo;
    Contexto().ProfessorVinculado = tipo == QLatin1String("P") ? QStringLiteral("000001") : QString();
}

// Deliveries "date:class:student:S|N" separated by ";" (dates dd/mm/yyyy).
inline bool entregas(const BancoTeste &b, const QString &texto)
{
    QStringList sql;
    for (const QString &e : texto.split(u';', Qt::SkipEmptyParts)) {
        const QStringList p = e.trimmed().split(u':');
        sql << QStringLiteral("insert into distribui (data, turma, aluno, recebido) values ('%1', '%2', '%3', '%4')")
                   .arg(QDate::fromString(p.at(0), QStringLiteral("dd/MM/yyyy")).toString(Qt::ISODate), p.at(1),
                        p.at(2), p.at(3));
    }
    return executa(b, sql);
}

// Types a date into a date box as the user does (its text selected on entering) and leaves it
// for `proximo`.
inline void digitaData(TXDBDateEdit *data, const QString &texto, QWidget *proximo)
{
    // the window is the active one again after a dialog of its own (a search, a wait) closed
    data->window()->activateWindow();
    QVERIFY(QTest::qWaitForWindowActive(data->window()));
    data->setFocus();
    QTRY_VERIFY(data->hasFocus());
    QCoreApplication::processEvents();
    data->selectAll();
    QTest::keyClick(data, Qt::Key_Backspace);
    QTest::keyClicks(data, texto);
    proximo->setFocus();
}

} // namespace ApoioRemoto
