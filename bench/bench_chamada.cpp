// Costs of building the roll call of a class.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA.
//
// Building the roll-call grid of the window (the lesson days, the class's enrolments, transfers
// and stored rows, the rows put together, ordered and loaded into the grid) for one class of 38
// students over 200 days, as after a bulk generation (7,600 stored rows), against one SELECT of
// the same chamada rows (goal <= 3), in a school of 3,000 students and again inside the shared
// large school (the same goal, and the growth exponent between them: a class's roll call does
// not read the school); the statements a build sends for 200 and 20 days and for the smaller last
// class (goal: the same number).
// Prints the times and ratios and ends with the targets met and missed.

#include "ApoioBench.h"
#include "ChamadaDigital.h"
#include "Contexto.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "Transacao.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cstdio>

using EscolaBench::codigo;

namespace {

const int AlunosDaEscola = 3000;
constexpr int Dias = 200;
const QString Disciplina = QStringLiteral("000001");

// The year of the bulk roll call: the year before the working one, whose roll call the school
// leaves empty.
int ano() { return EscolaBench::ano() - 1; }
QDate inicio() { return QDate(ano(), 2, 1); }

// The bulk roll call of class 1 in the subject over 200 days: a lesson day each day and a row
// per enrolled student and day, one period in five absent, one student in seven with a "P".
void chamadaEmLote(const BancoTeste &b)
{
    const QString de = inicio().toString(Qt::ISODate), ate = inicio().addDays(Dias - 1).toString(Qt::ISODate);
    const QString onde = QStringLiteral("Turma = '%1' and Disciplina = '%2' and Data between '%3' and '%4'")
                             .arg(codigo(1), Disciplina, de, ate);
    executa(b, {
                   QStringLiteral("delete from chamada where ") + onde,
                   QStringLiteral("delete from tcontchamada where ") + onde,
                   QStringLiteral(
                       "insert into tcontchamada (Data, Turma, Disciplina) select date_add('%1', interval seq day), "
                       "'%2', '%3' from seq_0_to_%4")
                       .arg(de, codigo(1), Disciplina)
                       .arg(Dias - 1),
                   QStringLiteral(
                       "insert into chamada (Data, Turma, Disciplina, CodAluno, Aluno, ChamadaN, Ch1, Ch2, Ch3, Ch4, "
                       "Ch5) select c.Data, c.Turma, c.Disciplina, m.Aluno, m.Aluno1, m.ChamadaN, "
                       "if((m.ChamadaN + to_days(c.Data)) % 5 = 0, 'F', ''), '', if(m.ChamadaN % 7 = 0, 'P', ''), '', "
                       "'' from tcontchamada c join tmatricula1 m on m.Turma = c.Turma and m.Ano = %1 where c.Turma = "
                       "'%2' and c.Disciplina = '%3' and c.Data between '%4' and '%5'")
                       .arg(ano())
                       .arg(codigo(1), Disciplina, de, ate),
               });
}

// Builds the grid of a class over n days in the roll-call window; milliseconds. *enviados:
// statements it sent.
double monta(TF_chamada &w, const QSqlDatabase &db, const QString &turma, int dias, qint64 *enviados = nullptr)
{
    const qint64 antes = comandos(db);
    QElapsedTimer relogio;
    relogio.start();
    w.TurmaChamada = turma;
    w.DisciplinaChamada = Disciplina;
    w.DataInicial = inicio();
    w.DataFinal = inicio().addDays(dias - 1);
    if (!w.CarregaChamada())
        qFatal("a chamada não foi montada");
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (enviados)
        *enviados = comandos(db) - antes - 1;
    return ms;
}

double selectDireto(const QSqlDatabase &db, int esperadas)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from chamada where Turma = :turma and Disciplina = :d and Data >= :de and "
                             "Data <= :ate"));
    q.bindValue(QStringLiteral(":turma"), codigo(1));
    q.bindValue(QStringLiteral(":d"), Disciplina);
    q.bindValue(QStringLiteral(":de"), inicio());
    q.bindValue(QStringLiteral(":ate"), inicio().addDays(Dias - 1));
    if (!q.exec())
        qFatal("select");
    int n = 0;
    qsizetype soma = 0;
    const int colunas = q.record().count();
    while (q.next()) {
        for (int i = 0; i < colunas; ++i)
            soma += q.value(i).toString().size();
        ++n;
    }
    if (n != esperadas)
        qFatal("linhas: %d", n);
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;
    Contexto().AnoBase = ano();

    Escala grade(QStringLiteral("grade da chamada de uma turma de 38 alunos em 200 dias / SELECT das mesmas linhas"),
                 3);
    grade.expoenteMaximo(0.2);
    for (const int alunos : {AlunosDaEscola, EscolaBench::AlunosDaGrande}) {
        const auto escola = EscolaBench::abre(alunos);
        EscolaBench::extra(*escola, QStringLiteral("chamada em lote"), QStringLiteral("1"), chamadaEmLote);
        const QSqlDatabase db = escola->db();
        TF_chamada w(nullptr, escola->nomeConexao());
        const int linhas = EscolaBench::AlunosPorTurma * Dias;
        grade.mede(
            alunos, 9, [&] { return monta(w, db, codigo(1), Dias); }, [&] { return selectDireto(db, linhas); });
        if (w.Modelo->rowCount() != linhas)
            qFatal("linhas na grade: %d", w.Modelo->rowCount());

        // the statements of 200 days, of 20 days, and of the smaller last class (whose lesson
        // days are not kept: the school is left as it was found)
        qint64 duzentos = 0, vinte = 0, menor = 0;
        monta(w, db, codigo(1), Dias, &duzentos);
        monta(w, db, codigo(1), 20, &vinte);
        {
            Transacao desfeita(db);
            monta(w, db, codigo(EscolaBench::turmas(alunos)), Dias, &menor);
        }
        std::printf("  comandos enviados: %lld para 200 dias, %lld para 20 dias, %lld para a última turma\n", duzentos,
                    vinte, menor);
        Bench::veredicto(QStringLiteral("grade da chamada @ %1 alunos: %2 comandos em 200 dias, %3 em 20 dias, %4 na "
                                        "última turma (meta: o mesmo número)")
                             .arg(alunos)
                             .arg(duzentos)
                             .arg(vinte)
                             .arg(menor),
                         duzentos == vinte && vinte == menor);
    }
    return Bench::resumo();
}
