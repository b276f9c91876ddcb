// Costs of the report cards.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA.
//
// 1. The report cards of one class (38 students, 12 subjects) to PDF (the class's students,
//    grade rows, curriculum, subjects and council decisions read, the cards filled, laid out and
//    written), against the raw read of that class's grade rows and curriculum (one plain SELECT
//    each) (goal <= 10), in a school of 3,000 students and again inside the shared large school
//    (goal: the same ratio, ±30%); the statements the print sends for a class of 38 and for the
//    smaller last class (goal: the same number).
// 2. Every report card of 1,500 students in one PDF; time and pages per second.
// Prints the times and ratios and ends with the targets met and missed.

#include "ApoioBench.h"
#include "ApoioImpressao.h"
#include "BoletimAluno.h"
#include "BoletimTurma.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "ListaImpressa.h"
#include "Relatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cstdio>

using EscolaBench::codigo;

namespace {

const int AlunosDaEscola = 3000, AlunosDoLote = 1500;

// The class's report cards of the first period to a PDF, as the window prints them once the
// absences are counted; milliseconds.
double cartoesDaTurma(const QSqlDatabase &db, const QString &t, const QString &arquivo, int *paginas = nullptr)
{
    const int ano = EscolaBench::ano();
    QElapsedTimer relogio;
    relogio.start();
    const QList<QVariantMap> alunos = DadosImpressao::alunosBoletimTurma(db, ano, t);
    const QList<QVariantMap> linhas = MontaBoletimTurma(alunos, NotasDoBoletimTurma(db, ano, alunos), 1);
    CabecalhoBoletimTurma c;
    c.periodo = TextoPeriodoBoletimTurma(1);
    c.serie = SerieDosBoletins(db, linhas);
    c.ano = ano;
    c.media = DadosNotas::parametrosAno(db, ano).media;
    auto r = TF_BoletimTurmaImprime(linhas, ListaImpressa::escola(db).linha, c);
    if (!r->pdf(arquivo))
        qFatal("pdf");
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (paginas)
        *paginas = r->paginas();
    return ms;
}

// Reads every column of every row of a statement.
qint64 leTudo(QSqlQuery &q)
{
    qint64 n = 0;
    const int colunas = q.record().count();
    while (q.next())
        for (int i = 0; i < colunas; ++i)
            n += q.value(i).toString().size();
    return n;
}

// The class's grade rows of the year and its curriculum, one plain SELECT each; milliseconds.
double leituraDireta(const QSqlDatabase &db, const QString &t)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from tnota where Ano = :a and Turma = :t"));
    q.bindValue(QStringLiteral(":a"), EscolaBench::ano());
    q.bindValue(QStringLiteral(":t"), t);
    if (!q.exec())
        qFatal("leitura");
    qint64 n = leTudo(q);
    q.prepare(QStringLiteral("select * from titemturma where Turma = :t"));
    q.bindValue(QStringLiteral(":t"), t);
    if (!q.exec())
        qFatal("leitura");
    n += leTudo(q);
    if (n == 0)
        qFatal("nenhuma linha");
    return relogio.nsecsElapsed() / 1e6;
}

// Every card of the first students of the school in one PDF; milliseconds.
double boletinsDaEscola(const QSqlDatabase &db, const QString &arquivo, int *paginas)
{
    const int ano = EscolaBench::ano();
    QElapsedTimer relogio;
    relogio.start();
    QStringList codigos;
    for (int i = 1; i <= AlunosDoLote; ++i)
        codigos << codigo(i);
    const DadosImpressao::NotasAlunos dados = DadosImpressao::leNotas(db, ano, codigos);
    const ParametrosNotas parametros = DadosNotas::parametrosAno(db, ano);
    const QVariantMap escola = ListaImpressa::escola(db).linha;
    OpcoesBoletim o;
    o.ano = ano;
    o.media = parametros.media;
    o.notaProvaFinal = parametros.notaProvaFinal;
    o.assinaturas = AssinaturasDoBoletim(escola, true, false);
    LoteRelatorios lote(QStringLiteral("Boletins"));
    for (const QString &aluno : std::as_const(codigos)) {
        const BoletimAluno b = MontaBoletimAluno(dados, aluno, parametros);
        o.situacao = SituacaoBoletim(db, b, ano).value_or(QString());
        lote.adiciona(TF_RNota1(b.linhas, escola, o));
    }
    if (!lote.pdf(arquivo))
        qFatal("pdf");
    const double ms = relogio.nsecsElapsed() / 1e6;
    *paginas = ApoioImpressao::paginasPdf(arquivo).size();
    return ms;
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("turma.pdf"));

    // 1. one class, in a school of 3,000 and in the large school
    Escala cartoes(QStringLiteral("boletins de uma turma de 38 alunos / leitura das notas e da grade da turma"), 10);
    cartoes.variacaoMaxima(0.3);
    for (const int alunos : {AlunosDaEscola, EscolaBench::AlunosDaGrande}) {
        const auto escola = EscolaBench::abre(alunos);
        const QSqlDatabase db = escola->db();
        int paginas = 0;
        cartoesDaTurma(db, codigo(1), pdf, &paginas);
        cartoes.mede(alunos, 9, [&] { return cartoesDaTurma(db, codigo(1), pdf); },
                     [&] { return leituraDireta(db, codigo(1)); });
        // the statements of a full class and of the smaller last one
        const int ultima = EscolaBench::turmas(alunos);
        const int naUltima = alunos - (ultima - 1) * EscolaBench::AlunosPorTurma;
        qint64 antes = comandos(db);
        cartoesDaTurma(db, codigo(1), pdf);
        const qint64 cheia = comandos(db) - antes - 1;
        antes = comandos(db);
        cartoesDaTurma(db, codigo(ultima), pdf);
        const qint64 menor = comandos(db) - antes - 1;
        std::printf("  %d páginas; comandos enviados: %lld para 38 alunos, %lld para %d alunos\n", paginas, cheia, menor,
                    naUltima);
        Bench::veredicto(QStringLiteral("boletins de uma turma @ %1 alunos: %2 comandos para 38 alunos, %3 para %4 "
                                        "(meta: o mesmo número)")
                             .arg(alunos)
                             .arg(cheia)
                             .arg(menor)
                             .arg(naUltima),
                         cheia == menor);
    }

    // 2. the cards of 1,500 students
    {
        const auto escola = EscolaBench::abre(AlunosDaEscola);
        const QString arquivo = dir.filePath(QStringLiteral("escola.pdf"));
        int paginas = 0;
        const double ms = boletinsDaEscola(escola->db(), arquivo, &paginas);
        std::printf("boletins de %d alunos num PDF: %.0f ms, %d páginas, %.0f páginas por segundo, %.1f MB\n",
                    AlunosDoLote, ms, paginas, paginas / (ms / 1000.0), QFileInfo(arquivo).size() / 1e6);
        if (qEnvironmentVariableIsSet("BENCH_BOLETIM_PDF")) {
            QFile::remove(qEnvironmentVariable("BENCH_BOLETIM_PDF"));
            QFile::copy(arquivo, qEnvironmentVariable("BENCH_BOLETIM_PDF"));
        }
    }
    return Bench::resumo();
}
