// Costs of the content-taught report and of the medical-certificate report.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA.
//
// Each school of the shared shape gets, once, its content taught and its certificates of the
// working year (EscolaBench::extra): five records per student (at most 60,000) spread over 200
// days, each a few paragraphs of rich text, and two certificates per student (at most 24,000).
//
// 1. The content report of a year through the print query of the data module (its names looked
//    up), laid out and written as a PDF, against one SELECT of the same rows with the names
//    joined and the same layout written from them (goal <= 1.5): in a school of 1,000 students
//    (5,000 records) and in one of twelve times it (60,000 records); the statements it sends
//    must not grow with the rows (a period of 5,000 records and the year, in the larger school).
// 2. The same report of a period of about 5,000 records in the school of 1,000 students and
//    again inside the shared large school (goal <= 1.5 at both).
// 3. and 4. The certificate report as its window reads it (one statement, each student's class
//    of the working year), against one SELECT of the same rows with the enrolment joined and the
//    same layout (goal <= 1.5): 2,000 certificates of 1,000 students and twelve times as many;
//    a period of about 2,000 certificates in the small school and inside the large school.
// Prints the times, ratios and growth exponents and ends with the targets met and missed.

#include "ApoioBench.h"
#include "Contexto.h"
#include "DadosAtestados.h"
#include "DadosConteudo.h"
#include "Dm_Base.h"
#include "Escalas.h"
#include "EscolaBench.h"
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
#include <cstdio>

namespace {

constexpr int AlunosDaEscola = 1000, Dias = 200, MaxRegistros = 60000, MaxAtestados = 24000;

// The content of a lesson: three short paragraphs, one of them in bold.
const char *const kConteudo = "<p>Leitura do capítulo sobre <b>frações equivalentes</b> e discussão em grupos.</p>"
                              "<p>Exercícios 1 a 12 da página 48, correção coletiva no quadro.</p>"
                              "<p>Tarefa: problemas 13 a 20, para a próxima aula.</p>";

int registros(int alunos) { return qMin(5 * alunos, MaxRegistros); }
int atestados(int alunos) { return qMin(2 * alunos, MaxAtestados); }
QDate primeiroDia() { return QDate(EscolaBench::ano(), 2, 1); }

// The first day of the school year plus n days, as SQL.
QString dia(const QString &n)
{
    return QStringLiteral("date_add('%1', interval %2 day)").arg(primeiroDia().toString(Qt::ISODate), n);
}

// The content and the certificates of the working year: lesson i on day i div (records / 200),
// in a class and subject of its own that day, by one of the school's teachers; student s's two
// certificates 100 days apart.
void povoa(const BancoTeste &b, int alunos)
{
    const int n = registros(alunos), porDia = n / Dias, turmas = EscolaBench::turmas(alunos);
    const int professores = qMax(1, alunos / 10), m = atestados(alunos);
    executa(b, {
                   QStringLiteral("delete from tconteudoprog"),
                   QStringLiteral("delete from atestados"),
                   QStringLiteral("insert into tconteudoprog (Data, Turma, Disciplina, Professor, Conteudo) select %1, "
                                  "lpad(seq % %2 % %3 + 1, 6, '0'), lpad(seq % %2 div %3 % 12 + 1, 6, '0'), "
                                  "lpad(seq * 7 % %4 + 1, 6, '0'), '%5' from seq_0_to_%6")
                       .arg(dia(QStringLiteral("seq div %1").arg(porDia)))
                       .arg(porDia)
                       .arg(turmas)
                       .arg(professores)
                       .arg(QString::fromUtf8(kConteudo))
                       .arg(n - 1),
                   QStringLiteral("insert into atestados (ano, aluno, data, dias, dataretorno, descricao) select %1, "
                                  "lpad(seq div 2 + 1, 6, '0'), %2, seq % 5, %3, 'GRIPE' from seq_0_to_%4")
                       .arg(EscolaBench::ano())
                       .arg(dia(QStringLiteral("(seq div 2 * 13 + seq % 2 * 100) % %1").arg(Dias)),
                            dia(QStringLiteral("(seq div 2 * 13 + seq % 2 * 100) % %1 + seq % 5").arg(Dias)))
                       .arg(m - 1),
               });
}

// The school with its content and certificates, and the data module on a connection of its own.
struct Escola
{
    std::unique_ptr<BancoTeste> banco;
    std::unique_ptr<TDm_Base> dm;
    int alunos = 0;

    explicit Escola(int n) : banco(EscolaBench::abre(n)), alunos(n)
    {
        EscolaBench::extra(*banco, QStringLiteral("conteudo_atestados"), QStringLiteral("1"),
                           [n](const BancoTeste &b) { povoa(b, n); });
        banco->outraConexao(conexao());
        dm = std::make_unique<TDm_Base>(conexao());
        Dm_Base = dm.get();
    }
    ~Escola()
    {
        Dm_Base = nullptr;
        dm.reset();
        QSqlDatabase::removeDatabase(conexao());
    }
    QString conexao() const { return QStringLiteral("bench_dm_%1").arg(alunos); }
    QSqlDatabase db() const { return banco->db(); }
};

struct Periodo
{
    QDate de, ate;
    QString texto(const char *a) const
    {
        return QStringLiteral("Período: ") + de.toString(QStringLiteral("dd/MM/yyyy")) + QLatin1String(a)
               + ate.toString(QStringLiteral("dd/MM/yyyy"));
    }
};

// The days that hold about `quantos` of `total` rows spread evenly over the school year.
Periodo dias(int quantos, int total)
{
    const int n = qBound(1, Dias * quantos / total, Dias);
    return {primeiroDia(), primeiroDia().addDays(n - 1)};
}

void escreve(Relatorio &r, const QString &arquivo)
{
    if (!r.pdf(arquivo))
        qFatal("o relatório não foi escrito");
}

// The content report of the period as its window makes it; milliseconds. *enviados: the
// statements it sent to read its rows, *lidas: the rows.
double conteudo(const Escola &e, const Periodo &p, const QString &arquivo, qint64 *enviados = nullptr,
                int *lidas = nullptr)
{
    // the data module's connection, as in the program
    const QSqlDatabase db = QSqlDatabase::database(e.conexao(), false);
    const qint64 antes = comandos(db);
    QElapsedTimer relogio;
    relogio.start();
    ConsultaSql *q = e.dm->QryConteudo;
    if (!DadosConteudo::abreRelacao(*q, {p.de, p.ate, {}, {}, {}}, RestricaoProfessor::doUsuario(EscolaBench::ano())))
        qFatal("%s", qPrintable(q->UltimoErro()));
    auto r = RelacaoConteudo(ListaImpressa::escola(db), p.texto(" a "));
    r->dados(*q);
    if (enviados)
        *enviados = comandos(db) - antes - 1;
    if (lidas)
        *lidas = int(r->linhas().size());
    escreve(*r, arquivo);
    return relogio.nsecsElapsed() / 1e6;
}

// The rows of a SELECT, each a map by column name.
QList<QVariantMap> seleciona(const QSqlDatabase &db, const QString &sql, const Periodo &p)
{
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(sql);
    q.bindValue(QStringLiteral(":de"), p.de);
    q.bindValue(QStringLiteral(":ate"), p.ate);
    if (!q.exec())
        qFatal("select");
    const QSqlRecord rec = q.record();
    QList<QVariantMap> r;
    while (q.next()) {
        QVariantMap m;
        for (int i = 0; i < rec.count(); ++i)
            m.insert(rec.fieldName(i), q.value(i));
        r << m;
    }
    if (r.isEmpty())
        qFatal("nenhuma linha");
    return r;
}

double conteudoBase(const Escola &e, const Periodo &p, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    const QList<QVariantMap> linhas = seleciona(
        e.db(),
        QStringLiteral(
            "select c.*, t.Descricao as DescTurma, d.Disciplina as NomeDisciplina, p.Professor as NomeProfessor "
            "from tconteudoprog c left join tturma t on t.Codigo = c.Turma left join tdisciplina d on "
            "d.Codigo = c.Disciplina left join tprofessor p on p.Codigo = c.Professor where c.Data >= :de and "
            "c.Data <= :ate"),
        p);
    auto r = RelacaoConteudo(ListaImpressa::escola(e.db()), p.texto(" a "));
    r->dados(linhas);
    escreve(*r, arquivo);
    return relogio.nsecsElapsed() / 1e6;
}

// The certificate report of the period as its window makes it; milliseconds.
double certificados(const Escola &e, const Periodo &p, const QString &arquivo, qint64 *enviados = nullptr,
                    int *lidas = nullptr)
{
    const int ano = EscolaBench::ano();
    const qint64 antes = comandos(e.db());
    QElapsedTimer relogio;
    relogio.start();
    QString erro;
    const QList<QVariantMap> linhas =
        DadosAtestados::doPeriodo(e.db(), p.de, p.ate, ano, RestricaoProfessor::doUsuario(ano), &erro);
    if (!erro.isEmpty())
        qFatal("%s", qPrintable(erro));
    if (enviados)
        *enviados = comandos(e.db()) - antes - 1;
    if (lidas)
        *lidas = int(linhas.size());
    auto r = RelacaoAtestados(p.texto(" até "), linhas);
    escreve(*r, arquivo);
    return relogio.nsecsElapsed() / 1e6;
}

double certificadosBase(const Escola &e, const Periodo &p, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    const QList<QVariantMap> linhas = seleciona(
        e.db(),
        QStringLiteral(
            "select taluno.aluno as nome, a.*, concat(m.Turma1, ' - ', m.Ano) as turma from atestados a "
            "join taluno on taluno.codigo = a.aluno left join tmatricula1 m on m.Aluno = a.aluno and m.Ano = %1 "
            "where a.data >= :de and a.data <= :ate order by nome, a.aluno, a.data")
            .arg(EscolaBench::ano()),
        p);
    auto r = RelacaoAtestados(p.texto(" até "), linhas);
    escreve(*r, arquivo);
    return relogio.nsecsElapsed() / 1e6;
}

// The statements of a report of few rows and of many in one school: the same number. The
// name look-ups go by lists of keys, so the statements follow the school's count of teachers,
// classes and subjects (its size), not the rows read: the counts of the two schools are printed
// beside it.
void mesmosComandos(const QString &relatorio, int linhas1, qint64 comandos1, int linhas2, qint64 comandos2)
{
    std::printf("  %s: %lld comandos com %d linhas, %lld com %d\n", qPrintable(relatorio), comandos1, linhas1,
                comandos2, linhas2);
    Bench::veredicto(QStringLiteral("%1: %2 comandos com %3 linhas, %4 com %5 (meta: não crescem)")
                         .arg(relatorio)
                         .arg(comandos1)
                         .arg(linhas1)
                         .arg(comandos2)
                         .arg(linhas2),
                     comandos2 <= comandos1);
}

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;
    Contexto().AnoBase = EscolaBench::ano();
    Contexto().TipoUsuario = QStringLiteral("A");
    QTemporaryDir dir;
    const QString pdf = dir.filePath(QStringLiteral("relatorio.pdf"));

    Escala conteudoAno(QStringLiteral("relatório de conteúdo de um ano / SELECT das mesmas linhas, mesmo leiaute"), 1.5,
                       QStringLiteral("registros"));
    Escala conteudoGrande(QStringLiteral("relatório de conteúdo de ~5.000 registros / SELECT das mesmas linhas, mesmo "
                                         "leiaute"),
                          1.5);
    Escala atestadosAno(QStringLiteral("relatório de atestados do ano / SELECT das mesmas linhas, mesmo leiaute"), 1.5,
                        QStringLiteral("atestados"));
    Escala atestadosGrande(
        QStringLiteral("relatório de atestados de ~2.000 atestados / SELECT das mesmas linhas, mesmo "
                       "leiaute"),
        1.5);
    struct Contagem
    {
        int linhas = 0;
        qint64 comandos = 0;
    } conteudo1, conteudo12, certificados1, certificados12, conteudoPeriodo12, certificadosPeriodo12;

    // the school of the size and one of twelve times it: the whole year
    for (const int alunos : {AlunosDaEscola, 12 * AlunosDaEscola}) {
        const Escola e(alunos);
        const Periodo ano = dias(Dias, Dias);
        Contagem &c = alunos == AlunosDaEscola ? conteudo1 : conteudo12;
        conteudo(e, ano, pdf, &c.comandos, &c.linhas);
        const int vezes = alunos == AlunosDaEscola ? 5 : 3;
        conteudoAno.mede(
            c.linhas, vezes, [&] { return conteudo(e, ano, pdf); }, [&] { return conteudoBase(e, ano, pdf); });
        Contagem &a = alunos == AlunosDaEscola ? certificados1 : certificados12;
        certificados(e, ano, pdf, &a.comandos, &a.linhas);
        atestadosAno.mede(
            a.linhas, vezes, [&] { return certificados(e, ano, pdf); }, [&] { return certificadosBase(e, ano, pdf); });
        if (alunos != AlunosDaEscola) {
            // a period of about as many rows as the small school's year, in the same school
            conteudo(e, dias(registros(AlunosDaEscola), registros(alunos)), pdf, &conteudoPeriodo12.comandos,
                     &conteudoPeriodo12.linhas);
            certificados(e, dias(atestados(AlunosDaEscola), atestados(alunos)), pdf, &certificadosPeriodo12.comandos,
                         &certificadosPeriodo12.linhas);
        }
        if (alunos == AlunosDaEscola) {
            conteudoGrande.mede(
                alunos, vezes, [&] { return conteudo(e, ano, pdf); }, [&] { return conteudoBase(e, ano, pdf); });
            atestadosGrande.mede(
                alunos, vezes, [&] { return certificados(e, ano, pdf); },
                [&] { return certificadosBase(e, ano, pdf); });
        }
    }
    std::printf("  escola de %d alunos: relatório de conteúdo %lld comandos com %d linhas, de atestados %lld com "
                "%d\n",
                AlunosDaEscola, conteudo1.comandos, conteudo1.linhas, certificados1.comandos, certificados1.linhas);
    mesmosComandos(QStringLiteral("relatório de conteúdo na escola de %1 alunos").arg(12 * AlunosDaEscola),
                   conteudoPeriodo12.linhas, conteudoPeriodo12.comandos, conteudo12.linhas, conteudo12.comandos);
    mesmosComandos(QStringLiteral("relatório de atestados na escola de %1 alunos").arg(12 * AlunosDaEscola),
                   certificadosPeriodo12.linhas, certificadosPeriodo12.comandos, certificados12.linhas,
                   certificados12.comandos);

    // the same amount of rows inside the shared large school
    {
        const int alunos = EscolaBench::AlunosDaGrande;
        const Escola e(alunos);
        const Periodo p = dias(registros(AlunosDaEscola), registros(alunos));
        int lidas = 0;
        conteudo(e, p, pdf, nullptr, &lidas);
        std::printf("  escola grande: %d registros de conteúdo no período de %s\n", lidas, qPrintable(p.texto(" a ")));
        conteudoGrande.mede(
            alunos, 3, [&] { return conteudo(e, p, pdf); }, [&] { return conteudoBase(e, p, pdf); });
        const Periodo q = dias(atestados(AlunosDaEscola), atestados(alunos));
        certificados(e, q, pdf, nullptr, &lidas);
        std::printf("  escola grande: %d atestados no período de %s\n", lidas, qPrintable(q.texto(" a ")));
        atestadosGrande.mede(
            alunos, 3, [&] { return certificados(e, q, pdf); }, [&] { return certificadosBase(e, q, pdf); });
    }
    return Bench::resumo();
}
