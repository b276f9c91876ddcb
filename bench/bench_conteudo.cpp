// Costs of the content-taught report and of the medical-certificate report.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 QT_QPA_PLATFORM=offscreen build/bench/bench_conteudo
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// 1. The content report of a year (5,000 records of 40 classes, 12 subjects and 100 teachers,
//    each a few paragraphs of rich text) through the print query of the data module with its
//    names looked up, laid out and written as a PDF, against one SELECT of the same rows with
//    the names joined and the same layout written from them (goal <= 1.5).
// 2. The certificate report of a period (2,000 certificates of 1,000 students, each with the
//    class of the working year) as the window reads it, laid out and written as a PDF, against
//    one SELECT of the same rows with the enrolment joined and the same layout (goal <= 1.5).
// Each is measured again with four times the rows (20,000 records; 8,000 certificates of 4,000
// students): the ratio at both sizes, the growth exponent of the report's time, and the
// statements each sends, which must not grow with the rows. The shared large school of the
// other benchmarks is not used here: it is not in bench/ yet.
// Prints the times, counts and ratios, and one line per ratio saying whether it is within its
// goal; asserts nothing.

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Comando.h"
#include "Contexto.h"
#include "DadosAtestados.h"
#include "DadosConteudo.h"
#include "Dm_Base.h"
#include "ImpressaoConteudo.h"
#include "ListAtestados.h"
#include "ListaImpressa.h"
#include "Relatorio.h"
#include "RestricaoProfessor.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTemporaryDir>
#include <cmath>
#include <cstdio>

namespace {

// The content of a lesson: three short paragraphs, one of them in bold.
const char *const kConteudo =
    "<p>Leitura do capítulo sobre <b>frações equivalentes</b> e discussão em grupos.</p>"
    "<p>Exercícios 1 a 12 da página 48, correção coletiva no quadro.</p>"
    "<p>Tarefa: problemas 13 a 20, para a próxima aula.</p>";

// Two years of content (5,000 records in 2026, 20,000 in 2025) and two periods of certificates
// (2,000 of students 1 to 1,000 in March 2026, 8,000 of students 1,001 to 5,000 in 2024), every
// student enrolled in 2026.
void povoa(const BancoTeste &b)
{
    executa(b, {
        QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL', Cabecalho1 = 'PREFEITURA', "
                       "Cabecalho2 = 'SECRETARIA DE EDUCAÇÃO', Diretor = 'MARTA PEREIRA'"),
        QStringLiteral("insert into tturma (Codigo, Descricao) select lpad(seq, 6, '0'), concat('TURMA ', seq) from seq_1_to_40"),
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina) select lpad(seq, 6, '0'), concat('DISCIPLINA ', seq) "
                       "from seq_1_to_12"),
        QStringLiteral("insert into tprofessor (Codigo, Professor) select lpad(seq, 6, '0'), concat('PROFESSOR ', seq) "
                       "from seq_1_to_100"),
        // the lessons: day, class and subject distinct within a year, the teacher from them
        QStringLiteral("insert into tconteudoprog (Data, Turma, Disciplina, Professor, Conteudo) select "
                       "date_add('2026-02-01', interval seq div 480 day), lpad(seq % 40 + 1, 6, '0'), "
                       "lpad((seq div 40) % 12 + 1, 6, '0'), lpad((seq * 7) % 100 + 1, 6, '0'), '%1' from seq_0_to_4999")
            .arg(QString::fromUtf8(kConteudo)),
        QStringLiteral("insert into tconteudoprog (Data, Turma, Disciplina, Professor, Conteudo) select "
                       "date_add('2025-01-01', interval seq div 480 day), lpad(seq % 40 + 1, 6, '0'), "
                       "lpad((seq div 40) % 12 + 1, 6, '0'), lpad((seq * 7) % 100 + 1, 6, '0'), '%1' from seq_0_to_19999")
            .arg(QString::fromUtf8(kConteudo)),
        QStringLiteral("insert into taluno (Codigo, Aluno) select lpad(seq, 6, '0'), concat('ALUNO ', lpad(seq * 7919 % 100000, 5, "
                       "'0')) from seq_1_to_5000"),
        QStringLiteral("insert into tmatricula1 (Aluno, Aluno1, Turma, Turma1, Ano) select lpad(seq, 6, '0'), "
                       "concat('ALUNO ', seq), lpad(seq % 40 + 1, 6, '0'), concat('TURMA ', seq % 40 + 1), 2026 from "
                       "seq_1_to_5000"),
        QStringLiteral("insert into atestados (ano, aluno, data, dias, dataretorno, descricao) select 2026, "
                       "lpad(seq div 2 + 1, 6, '0'), date_add('2026-03-01', interval seq % 2 * 10 + seq % 7 day), 3, "
                       "date_add('2026-03-04', interval seq % 2 * 10 + seq % 7 day), 'GRIPE' from seq_0_to_1999"),
        QStringLiteral("insert into atestados (ano, aluno, data, dias, dataretorno, descricao) select 2024, "
                       "lpad(1001 + seq div 2, 6, '0'), date_add('2024-03-01', interval seq % 2 * 10 + seq % 7 day), 3, "
                       "date_add('2024-03-04', interval seq % 2 * 10 + seq % 7 day), 'GRIPE' from seq_0_to_7999"),
    });
}

struct Tempo
{
    double ms = 0;
    int linhas = 0;
    qint64 comandos = 0;
};

// The layout written as a PDF: what both sides of a comparison do with their rows.
void escreve(Relatorio &r, const QString &arquivo)
{
    if (!r.pdf(arquivo))
        qFatal("o relatório não foi escrito");
}

// The content report of a year as the window makes it.
Tempo conteudo(const BancoTeste &b, int ano, const QString &arquivo)
{
    const qint64 antes = comandos(b.db());
    QElapsedTimer relogio;
    relogio.start();
    ConsultaSql *q = Dm_Base->QryConteudo;
    if (!DadosConteudo::abreRelacao(*q, {QDate(ano, 1, 1), QDate(ano, 12, 31), {}, {}, {}},
                                    RestricaoProfessor::doUsuario(ano)))
        qFatal("%s", qPrintable(q->UltimoErro()));
    auto r = RelacaoConteudo(ListaImpressa::escola(b.db()), QStringLiteral("Período: 01/01/%1 a 31/12/%1").arg(ano));
    r->dados(*q);
    const int linhas = int(r->linhas().size());
    const qint64 lidos = comandos(b.db()) - antes - 1;
    escreve(*r, arquivo);
    return {relogio.nsecsElapsed() / 1e6, linhas, lidos};
}

// The rows of a SELECT, each a map by column name.
QList<QVariantMap> seleciona(const BancoTeste &b, const QString &sql)
{
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    if (!q.exec(sql))
        qFatal("select");
    const QSqlRecord rec = q.record();
    QList<QVariantMap> r;
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i), q.value(i));
        r << m;
    }
    return r;
}

Tempo conteudoBase(const BancoTeste &b, int ano, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    const QList<QVariantMap> linhas = seleciona(
        b, QStringLiteral("select c.*, t.Descricao as DescTurma, d.Disciplina as NomeDisciplina, p.Professor as NomeProfessor "
                          "from tconteudoprog c left join tturma t on t.Codigo = c.Turma left join tdisciplina d on "
                          "d.Codigo = c.Disciplina left join tprofessor p on p.Codigo = c.Professor where c.Data >= "
                          "'%1-01-01' and c.Data <= '%1-12-31'")
               .arg(ano));
    auto r = RelacaoConteudo(ListaImpressa::escola(b.db()), QStringLiteral("Período: 01/01/%1 a 31/12/%1").arg(ano));
    r->dados(linhas);
    escreve(*r, arquivo);
    return {relogio.nsecsElapsed() / 1e6, int(linhas.size()), 0};
}

// The certificate report of March of a year as the window makes it (classes of 2026).
Tempo atestados(const BancoTeste &b, int ano, const QString &arquivo)
{
    const qint64 antes = comandos(b.db());
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    const QList<QVariantMap> linhas = DadosAtestados::doPeriodo(b.db(), QDate(ano, 3, 1), QDate(ano, 3, 31), 2026,
                                                                RestricaoProfessor::doUsuario(2026), &erro);
    if (!erro.isEmpty())
        qFatal("%s", qPrintable(erro));
    const qint64 lidos = comandos(b.db()) - antes - 1;
    auto r = RelacaoAtestados(QStringLiteral("Período: 01/03/%1 até 31/03/%1").arg(ano), linhas);
    escreve(*r, arquivo);
    return {relogio.nsecsElapsed() / 1e6, int(linhas.size()), lidos};
}

Tempo atestadosBase(const BancoTeste &b, int ano, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    const QList<QVariantMap> linhas = seleciona(
        b, QStringLiteral("select taluno.aluno as nome, a.*, concat(m.Turma1, ' - ', m.Ano) as turma from atestados a "
                          "join taluno on taluno.codigo = a.aluno left join tmatricula1 m on m.Aluno = a.aluno and m.Ano = 2026 "
                          "where a.data >= '%1-03-01' and a.data <= '%1-03-31' order by nome, a.aluno, a.data")
               .arg(ano));
    auto r = RelacaoAtestados(QStringLiteral("Período: 01/03/%1 até 31/03/%1").arg(ano), linhas);
    escreve(*r, arquivo);
    return {relogio.nsecsElapsed() / 1e6, int(linhas.size()), 0};
}

struct Resultado
{
    double razao, ms;
    int linhas;
    qint64 comandos;
};

template <typename Medida, typename Base>
Resultado compara(int vezes, Medida medida, Base base)
{
    Tempo ultima;
    const auto [m, bs] = medianasPareadas(
        vezes, [&] { ultima = medida(); return ultima.ms; }, [&] { return base().ms; });
    return {m / bs, m, ultima.linhas, ultima.comandos};
}

void imprime(const char *nome, const Resultado &menor, const Resultado &maior, double meta)
{
    const double expoente = std::log(maior.ms / menor.ms) / std::log(double(maior.linhas) / menor.linhas);
    std::printf("%s: %d linhas %.0f ms, razão %.2f, %lld comandos; %d linhas %.0f ms, razão %.2f, %lld comandos; "
                "expoente de crescimento %.2f\n",
                nome, menor.linhas, menor.ms, menor.razao, menor.comandos, maior.linhas, maior.ms, maior.razao,
                maior.comandos, expoente);
    for (const Resultado *r : {&menor, &maior})
        std::printf("  %s com %d linhas: razão %.2f %s da meta (<= %.1f)\n", nome, r->linhas, r->razao,
                    r->razao <= meta ? "dentro" : "FORA", meta);
    std::printf("  %s: comandos %s com as linhas\n", nome, maior.comandos <= menor.comandos ? "não crescem" : "CRESCEM");
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    if (!ServidorTeste::disponivel()) {
        std::fprintf(stderr, "defina TESTE_MYSQL_PORTA (veja o início de bench_conteudo.cpp)\n");
        return 2;
    }
    Contexto().AnoBase = 2026;
    Contexto().TipoUsuario = QStringLiteral("A");

    BancoTeste b(QStringLiteral("bench_conteudo"), QStringLiteral("1"), povoa);
    TDm_Base dm(b.nomeConexao());
    Dm_Base = &dm;
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));

    const Resultado c1 = compara(5, [&] { return conteudo(b, 2026, pdf); }, [&] { return conteudoBase(b, 2026, pdf); });
    const Resultado c4 = compara(3, [&] { return conteudo(b, 2025, pdf); }, [&] { return conteudoBase(b, 2025, pdf); });
    imprime("relatório de conteúdo programático de um ano", c1, c4, 1.5);
    const Resultado a1 = compara(5, [&] { return atestados(b, 2026, pdf); }, [&] { return atestadosBase(b, 2026, pdf); });
    const Resultado a4 = compara(3, [&] { return atestados(b, 2024, pdf); }, [&] { return atestadosBase(b, 2024, pdf); });
    imprime("relatório de atestados médicos de um período", a1, a4, 1.5);
    Dm_Base = nullptr;
    return 0;
}
