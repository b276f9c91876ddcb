// Costs of two sheets of the class diary that read rows, on a school of 1,000 students and inside
// the shared large school of 50,000 (EscolaBench.h):
//
// 1. The monthly attendance sheet of the 40 classes of a shift (the school record read, the
//    shift's classes read, the sheet laid out and written as a PDF), against one SELECT of the
//    same class names and the same sheet laid out from those rows in memory and written. Goal
//    <= 1.5 at both sizes.
// 2. The roll-call sheet of a class of 80 students (the school record read, the class's students
//    read, three pages of 37 rows laid out and written), against one SELECT of the same students
//    and the same sheet laid out from them in memory. Goal <= 1.5 at both sizes.
// Each size prints its times and ratio and the growth exponent between the sizes; the statements
// each print sends are counted for 40 classes and for the working year's whole morning shift, for
// 80 students and for a class of 38 (goal: the same number). The run ends with one
// "within target" / "MISSED" line per goal (Escalas.h).
//
// The schools are kept on the server of bench/: build/bench/bench_folhasdiario

#include "ApoioBench.h"
#include "ApoioImpressao.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "FolhasDiario.h"
#include "ListaImpressa.h"
#include "PlanilhaFrequencia.h"
#include "rDiario.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

using EscolaBench::codigo;

namespace {

constexpr int TurmasDoTurno = 40, AlunosDaTurma = 80;
const int AlunosDaEscola = 1000;
const QString Turno = QStringLiteral("Noite");
const QString Turma = QStringLiteral("900001");

// A year the school leaves empty: the benchmark's own classes and enrolments go there.
int anoDasFolhas() { return EscolaBench::ano() + 1; }

// 40 evening classes "900001".."900040" open in that year, and 80 students "900001".."900080"
// of their own enrolled in the first one.
void povoa(const BancoTeste &b)
{
    const QString ano = QString::number(anoDasFolhas());
    executa(b, {
                   QStringLiteral("delete from tmatricula1 where Turma = '%1'").arg(Turma),
                   QStringLiteral("delete from tturmaano where turma between '900001' and '900040'"),
                   QStringLiteral("delete from tturma where Codigo between '900001' and '900040'"),
                   QStringLiteral("delete from taluno where Codigo between '900001' and '900080'"),
                   QStringLiteral("insert into tturma (Codigo, Descricao, Turno) select concat('9', lpad(seq, 5, "
                                  "'0')), concat('EJA NOITE - TURMA ', lpad(41 - seq, 2, '0')), 'Noite' from "
                                  "seq_1_to_%1")
                       .arg(TurmasDoTurno),
                   QStringLiteral("insert into tturmaano (ano, turma, turno) select %1, concat('9', lpad(seq, 5, "
                                  "'0')), 'Noite' from seq_1_to_%2")
                       .arg(ano)
                       .arg(TurmasDoTurno),
                   QStringLiteral("insert into taluno (Codigo, Aluno) select concat('9', lpad(seq, 5, '0')), %1 from "
                                  "seq_1_to_%2")
                       .arg(EscolaBench::nomeSql(QStringLiteral("seq * 7")))
                       .arg(AlunosDaTurma),
                   QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Ano) select Codigo, Aluno, '%1', %2 "
                                  "from taluno where Codigo between '900001' and '900080'")
                       .arg(Turma, ano),
               });
}

// The shift sheet as the window prints it; milliseconds. *turmas: the classes on it.
double planilha(const QSqlDatabase &db, int ano, const QString &turno, const QString &arquivo,
                qsizetype *turmas = nullptr)
{
    QElapsedTimer relogio;
    relogio.start();
    const QStringList nomes = PlanilhaFrequencia::turmas(db, ano, turno);
    if (!PlanilhaFrequencia::imprime(ListaImpressa::escola(db), turno, 4, ano, nomes)->pdf(arquivo))
        qFatal("pdf da planilha");
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (turmas)
        *turmas = nomes.size();
    return ms;
}

// One SELECT of the same class names, and the same sheet from them in memory; milliseconds.
double planilhaDaMemoria(const QSqlDatabase &db, const Relatorio::Escola &escola, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select tturma.descricao from tturma, tturmaano where tturma.codigo = tturmaano.turma "
                             "and tturmaano.ano = :ano and tturmaano.turno = :turno order by descricao"));
    q.bindValue(QStringLiteral(":ano"), anoDasFolhas());
    q.bindValue(QStringLiteral(":turno"), Turno);
    if (!q.exec())
        qFatal("select das turmas");
    QStringList nomes;
    while (q.next())
        nomes << q.value(0).toString();
    if (nomes.size() != TurmasDoTurno)
        qFatal("turmas: %d", int(nomes.size()));
    if (!PlanilhaFrequencia::imprime(escola, Turno, 4, anoDasFolhas(), nomes)->pdf(arquivo))
        qFatal("pdf da planilha");
    return relogio.nsecsElapsed() / 1e6;
}

CabecalhoDiario cabecalho(const Relatorio::Escola &escola)
{
    CabecalhoDiario c;
    c.escola = escola;
    c.turma = QStringLiteral("EJA NOITE - TURMA 40");
    c.turno = Turno;
    c.disciplina = QStringLiteral("LÍNGUA PORTUGUESA");
    c.professor = QStringLiteral("MARIA DAS GRAÇAS");
    c.mes = Diario::mesImpresso(QStringLiteral("Abril"));
    c.ano = anoDasFolhas();
    return c;
}

// The roll-call sheet as the window prints it; milliseconds. *alunos: the students on it.
double chamada(const QSqlDatabase &db, const QString &turma, int ano, const QString &arquivo,
               qsizetype *alunos = nullptr)
{
    QElapsedTimer relogio;
    relogio.start();
    const QList<Diario::Aluno> lista = Diario::alunos(db, turma, ano);
    if (!Diario::rDiario(cabecalho(ListaImpressa::escola(db)), lista)->pdf(arquivo))
        qFatal("pdf da ficha");
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (alunos)
        *alunos = lista.size();
    return ms;
}

// One SELECT of the same students, and the same sheet from them in memory; milliseconds.
double chamadaDaMemoria(const QSqlDatabase &db, const Relatorio::Escola &escola, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select taluno.codigo, taluno.aluno from taluno, tmatricula1 where "
                             "taluno.codigo = tmatricula1.aluno and tmatricula1.turma = :turma and tmatricula1.ano = "
                             ":ano order by aluno"));
    q.bindValue(QStringLiteral(":turma"), Turma);
    q.bindValue(QStringLiteral(":ano"), anoDasFolhas());
    if (!q.exec())
        qFatal("select dos alunos");
    QList<Diario::Aluno> lista;
    while (q.next())
        lista.append({q.value(0).toString(), q.value(1).toString()});
    if (lista.size() != AlunosDaTurma)
        qFatal("alunos: %d", int(lista.size()));
    if (!Diario::rDiario(cabecalho(escola), lista)->pdf(arquivo))
        qFatal("pdf da ficha");
    return relogio.nsecsElapsed() / 1e6;
}

// Statements a piece of work sends.
template<typename F> qint64 enviados(const QSqlDatabase &db, F f)
{
    const qint64 antes = comandos(db);
    f();
    return comandos(db) - antes - 1;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;
    QTemporaryDir dir;
    const QString arquivo = dir.filePath(QStringLiteral("folha.pdf"));

    Escala turno(
        QStringLiteral("planilha de frequência de 40 turmas de um turno / SELECT das turmas e a mesma folha da "
                       "memória"),
        1.5);
    turno.expoenteMaximo(0.2);
    Escala ficha(QStringLiteral("ficha de chamada de uma turma de 80 alunos / SELECT dos alunos e a mesma ficha da "
                                "memória"),
                 1.5);
    ficha.expoenteMaximo(0.2);
    for (const int alunos : {AlunosDaEscola, EscolaBench::AlunosDaGrande}) {
        const auto escola = EscolaBench::abre(alunos);
        EscolaBench::extra(*escola, QStringLiteral("folhas do diário"), QStringLiteral("1"), povoa);
        const QSqlDatabase db = escola->db();
        const Relatorio::Escola dadosEscola = ListaImpressa::escola(db);

        qsizetype turmas = 0;
        planilha(db, anoDasFolhas(), Turno, arquivo, &turmas);
        if (turmas != TurmasDoTurno || ApoioImpressao::paginasPdf(arquivo).isEmpty())
            qFatal("a planilha tem %d turmas", int(turmas));
        turno.mede(
            alunos, 9, [&] { return planilha(db, anoDasFolhas(), Turno, arquivo); },
            [&] { return planilhaDaMemoria(db, dadosEscola, arquivo); });
        qsizetype manha = 0;
        const qint64 de40 = enviados(db, [&] { planilha(db, anoDasFolhas(), Turno, arquivo); });
        const qint64 daManha =
            enviados(db, [&] { planilha(db, EscolaBench::ano(), QStringLiteral("Manhã"), arquivo, &manha); });
        std::printf("  comandos enviados: %lld para 40 turmas, %lld para as %d turmas da manhã\n", de40, daManha,
                    int(manha));
        std::fflush(stdout);
        Bench::veredicto(
            QStringLiteral("planilha do turno @ %1 alunos: %2 comandos para 40 turmas, %3 para %4 (meta: o "
                           "mesmo número)")
                .arg(alunos)
                .arg(de40)
                .arg(daManha)
                .arg(manha),
            de40 == daManha);

        qsizetype naFicha = 0;
        chamada(db, Turma, anoDasFolhas(), arquivo, &naFicha);
        const int paginas = int(ApoioImpressao::paginasPdf(arquivo).size());
        if (naFicha != AlunosDaTurma || paginas != 3)
            qFatal("a ficha tem %d alunos em %d páginas", int(naFicha), paginas);
        ficha.mede(
            alunos, 9, [&] { return chamada(db, Turma, anoDasFolhas(), arquivo); },
            [&] { return chamadaDaMemoria(db, dadosEscola, arquivo); });
        qsizetype de38 = 0;
        const qint64 de80 = enviados(db, [&] { chamada(db, Turma, anoDasFolhas(), arquivo); });
        const qint64 menor = enviados(db, [&] { chamada(db, codigo(1), EscolaBench::ano(), arquivo, &de38); });
        std::printf("  comandos enviados: %lld para 80 alunos, %lld para %d alunos\n", de80, menor, int(de38));
        std::fflush(stdout);
        Bench::veredicto(QStringLiteral("ficha de chamada @ %1 alunos: %2 comandos para 80 alunos, %3 para %4 (meta: o "
                                        "mesmo número)")
                             .arg(alunos)
                             .arg(de80)
                             .arg(menor)
                             .arg(de38),
                         de80 == menor);
    }
    return Bench::resumo();
}
