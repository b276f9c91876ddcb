// Costs of the report cards.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_boletim
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// 1. The report cards of a class of 40 students with 12 subjects to PDF (the class's
//    students, grade rows, curriculum, subjects and council decisions read, the cards
//    filled, laid out and written), against one query that reads the same grade rows
//    (goal <= 10); and the statements the print sends for a class of 40 and of 20 students
//    (goal: the same number).
// 2. A school of 1,500 students: every student's report card in one PDF; time and pages
//    per second.
// Prints the times and ratios; asserts nothing.

#include "ApoioBench.h"
#include "ApoioImpressao.h"
#include "BancoTeste.h"
#include "BoletimAluno.h"
#include "BoletimTurma.h"
#include "ListaImpressa.h"
#include "Relatorio.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>

namespace {

const int Alunos = 1500, PorTurma = 40, Turmas = (Alunos + PorTurma - 1) / PorTurma;

// 1,500 students in classes of 40, 12 subjects in every curriculum, a grade row per
// student and subject, some council decisions and exemptions; the school's logo and
// signatures.
void povoa(const BancoTeste &b)
{
    executa(b, {
        QStringLiteral("insert into tanounidade (Ano, Media, NotaProvaFinal, Un1DE) values (2023, 5, 5, '2023-02-01')"),
        QStringLiteral("insert into tserie (Codigo, Serie) values ('001', '1ª SÉRIE')"),
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Abreviatura, Reprova, Sequencia) "
                       "select lpad(seq, 6, '0'), concat('DISCIPLINA ', seq), concat('D', seq), if(seq % 4 = 0, 'N', 'S'), "
                       "char(64 + seq) from seq_1_to_12"),
        QStringLiteral("insert into tturma (Codigo, Descricao, Turma, Serie, Grau) select lpad(seq, 6, '0'), "
                       "concat('TURMA ', seq), concat('T', seq), '001', '01' from seq_1_to_%1").arg(Turmas),
        QStringLiteral("insert into titemturma (Turma, Disciplina) select lpad(t.seq, 6, '0'), lpad(d.seq, 6, '0') "
                       "from seq_1_to_%1 t, seq_1_to_12 d").arg(Turmas),
        QStringLiteral("insert into taluno (Codigo, Aluno, Dispensa01) select lpad(seq, 6, '0'), concat('ALUNO ', seq), "
                       "if(seq % 25 = 0, '000004', null) from seq_1_to_%1").arg(Alunos),
        QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) select lpad(seq, 6, '0'), "
                       "concat('ALUNO ', seq), lpad((seq - 1) div %1 + 1, 6, '0'), concat('TURMA ', (seq - 1) div %1 + 1), "
                       "2023 from seq_1_to_%2").arg(PorTurma).arg(Alunos),
        QStringLiteral("insert into tnota (Ano, Aluno, Aluno1, Turma, Turma1, Serie, Diciplina, Diciplina1, Nota1, Nota2, "
                       "Nota3, Nota4, ProvaFinal, F1, F2, CH1, CH2) select 2023, lpad(seq div 12 + 1, 6, '0'), "
                       "concat('ALUNO ', seq div 12 + 1), lpad(seq div 12 div %1 + 1, 6, '0'), "
                       "concat('TURMA ', seq div 12 div %1 + 1), '001', lpad(seq % 12 + 1, 6, '0'), "
                       "concat('DISCIPLINA ', seq % 12 + 1), (seq % 100) / 10, (seq % 77) / 8, "
                       "if(seq % 3 = 0, null, (seq % 51) / 5), (seq % 91) / 9.1, if(seq % 9 = 0, seq % 10, null), "
                       "seq % 4, seq % 3, 40, 40 from seq_0_to_%2").arg(PorTurma).arg(Alunos * 12 - 1),
        QStringLiteral("insert into tconceitos (Ano, Aluno, Disciplina, Situacao, Conceito1) "
                       "select 2023, lpad(seq, 6, '0'), '000001', 'APR', 5 from seq_1_to_%1 where seq % 30 = 0").arg(Alunos),
    });
    QSqlQuery q(b.db());
    q.prepare(QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL', logo = :l, as_secretario = :s, "
                             "as_diretor = :d"));
    q.bindValue(QStringLiteral(":l"), ApoioImpressao::png(300, 300));
    q.bindValue(QStringLiteral(":s"), ApoioImpressao::png(200, 60, Qt::blue));
    q.bindValue(QStringLiteral(":d"), ApoioImpressao::png(200, 60, Qt::red));
    if (!q.exec())
        qFatal("tempresa");
}

QString turma(int n) { return QString::number(n).rightJustified(6, u'0'); }

// The class's report cards to a PDF, as the window prints them once the absences are
// counted; milliseconds.
double cartoesDaTurma(const QSqlDatabase &db, const QString &t, const QString &arquivo, int *paginas = nullptr)
{
    QElapsedTimer relogio;
    relogio.start();
    const QList<QVariantMap> alunos = DadosImpressao::alunosBoletimTurma(db, 2023, t);
    QStringList codigos;
    for (const QVariantMap &a : alunos)
        codigos << a.value(QStringLiteral("Aluno")).toString();
    const QList<QVariantMap> linhas = MontaBoletimTurma(alunos, DadosImpressao::leNotas(db, 2023, codigos), 1);
    CabecalhoBoletimTurma c;
    c.periodo = TextoPeriodoBoletimTurma(1);
    c.serie = SerieDosBoletins(db, linhas);
    c.ano = 2023;
    c.media = DadosNotas::parametrosAno(db, 2023).media;
    auto r = TF_BoletimTurmaImprime(linhas, ListaImpressa::escola(db).linha, c);
    if (!r->pdf(arquivo))
        qFatal("pdf");
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (paginas)
        *paginas = r->paginas();
    return ms;
}

// One query reading the class's grade rows; milliseconds.
double leituraDireta(const QSqlDatabase &db, const QString &t)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select * from tnota where Ano = 2023 and Turma = :t"));
    q.bindValue(QStringLiteral(":t"), t);
    if (!q.exec())
        qFatal("leitura");
    qint64 n = 0;
    while (q.next())
        for (int i = 0; i < 20; ++i)
            n += q.value(i).toString().size();
    if (n == 0)
        qFatal("nenhuma linha");
    return relogio.nsecsElapsed() / 1e6;
}

// Every student's report card in one PDF; milliseconds.
double boletinsDaEscola(const QSqlDatabase &db, const QString &arquivo, int *paginas)
{
    QElapsedTimer relogio;
    relogio.start();
    QStringList codigos;
    for (int i = 1; i <= Alunos; ++i)
        codigos << turma(i);
    const DadosImpressao::NotasAlunos dados = DadosImpressao::leNotas(db, 2023, codigos);
    const ParametrosNotas ano = DadosNotas::parametrosAno(db, 2023);
    const QVariantMap escola = ListaImpressa::escola(db).linha;
    OpcoesBoletim o;
    o.ano = 2023;
    o.media = ano.media;
    o.notaProvaFinal = ano.notaProvaFinal;
    o.assinaturas = AssinaturasDoBoletim(escola, true, false);
    LoteRelatorios lote(QStringLiteral("Boletins"));
    for (const QString &aluno : std::as_const(codigos)) {
        const BoletimAluno b = MontaBoletimAluno(dados, aluno, ano);
        o.situacao = SituacaoBoletim(db, b, 2023).value_or(QString());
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
    QApplication app(argc, argv);
    BancoTeste banco;
    povoa(banco);
    const QSqlDatabase db = banco.db();
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("turma.pdf"));

    // 1. a class of 40
    cartoesDaTurma(db, turma(1), pdf);   // warms the caches and the fonts
    QList<double> cartoes, direta;
    for (int i = 0; i < 9; ++i) {
        cartoes << cartoesDaTurma(db, turma(1), pdf);
        direta << leituraDireta(db, turma(1));
    }
    int paginas = 0;
    cartoesDaTurma(db, turma(1), pdf, &paginas);
    const double mc = mediana(cartoes), md = mediana(direta);
    std::printf("Boletins de uma turma de %d alunos x 12 disciplinas em PDF (%d páginas): %.1f ms\n", PorTurma, paginas, mc);
    std::printf("Uma consulta que lê as mesmas linhas de notas: %.2f ms\n", md);
    std::printf("Razão: %.1f (meta <= 10)\n", mc / md);
    qint64 antes = comandos(db);
    cartoesDaTurma(db, turma(1), pdf);
    const qint64 de40 = comandos(db) - antes - 1;
    antes = comandos(db);
    cartoesDaTurma(db, turma(Turmas), pdf);   // the last class: 20 students
    const qint64 de20 = comandos(db) - antes - 1;
    std::printf("Comandos enviados: %lld para 40 alunos, %lld para %d alunos (meta: o mesmo número)\n", de40, de20,
                Alunos - (Turmas - 1) * PorTurma);

    // 2. the school
    const QString escola = dir.filePath(QStringLiteral("escola.pdf"));
    int paginasEscola = 0;
    const double me = boletinsDaEscola(db, escola, &paginasEscola);
    std::printf("Boletins de %d alunos num PDF: %.0f ms, %d páginas, %.0f páginas por segundo, %.1f MB\n", Alunos, me,
                paginasEscola, paginasEscola / (me / 1000.0), QFileInfo(escola).size() / 1e6);
    if (qEnvironmentVariableIsSet("BENCH_BOLETIM_PDF")) {
        QFile::remove(qEnvironmentVariable("BENCH_BOLETIM_PDF"));
        QFile::copy(escola, qEnvironmentVariable("BENCH_BOLETIM_PDF"));
    }
    return 0;
}
