// Costs of the transcript: the clean-up of incomplete rows and the opening of the transcript
// editor on a student with a long history.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1). The
// schools are made once in the databases "bench_historico_1000" and "bench_historico_12000" and
// kept there, so start the server keeping its data between runs:
//   tests/support/servidor-teste.sh keep /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_historico
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// Two sizes: 1,000 students with 50 transcript rows each (50,000 rows) and twelve times that
// (600,000 rows); in each, one student with nine years of 14 subjects and one with one year.
// 1. The clean-up (LimpaHistoricoIncompleto) with 150 incomplete rows among them, against the
//    same three DELETE statements run raw (goal <= 1.2 at both sizes).
// 2. Opening the transcript editor (made, then its opening: the student, the side panels and
//    the first view read) on the student with nine years of 14 subjects, against one SELECT of
//    those rows (goal <= 3 at both sizes); the same with the window shown and closed, for
//    information; and the statements the opening sends for nine years and for one (goal: the
//    same number, they do not grow with the years). Run it offscreen (QT_QPA_PLATFORM=offscreen).
// Prints the times, ratios and growth exponents, and one line per ratio saying whether it is
// within its goal; asserts nothing.

#include "ApoioBench.h"
#include "EditorHistorico.h"
#include "ModeloLinhas.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "MontaHistorico.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QSqlError>
#include <QSqlQuery>
#include <QSqlRecord>
#include <cmath>
#include <cstdio>

namespace {

constexpr int LinhasPorAluno = 50;
const QString AlunoLongo = QStringLiteral("900001"), AlunoCurto = QStringLiteral("900002");

void povoa(const BancoTeste &b, int alunos)
{
    const QString colunas = QStringLiteral(
        "insert into thistorico1 (Serie, Ano, Estabelecimento, Cidade, Estado, Aluno, Aluno1, Disciplina, Disciplina1, "
        "Serie%1, CH%1, F%1, C%1, Resultado, DiasLetivos, Modalidade) ");
    QStringList sql{
        QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL AURORA', Cidade = 'VILA NOVA', Estado = 'PE'"),
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, Reprova, Sequencia) select lpad(seq, 6, '0'), "
                       "concat('DISCIPLINA ', seq), 'S', char(64 + seq) from seq_1_to_14"),
        QStringLiteral("insert into taluno (Codigo, Aluno, ModalidadeEnsino) select lpad(seq, 6, '0'), "
                       "concat('ALUNO ', seq), 9 from seq_1_to_%1")
            .arg(alunos),
        QStringLiteral("insert into taluno (Codigo, Aluno, ModalidadeEnsino) values ('900001', 'ALUNO LONGO', 9), "
                       "('900002', 'ALUNO CURTO', 9)"),
    };
    // every student: years 1 to 5 of 10 subjects each
    for (int k = 1; k <= 5; ++k)
        sql << colunas.arg(k)
                   + QStringLiteral("select lpad(%1, 6, '0'), 2014 + %1, 'ESCOLA MUNICIPAL AURORA', 'VILA NOVA', 'PE', "
                                    "lpad(a.seq, 6, '0'), concat('ALUNO ', a.seq), lpad(d.seq, 6, '0'), "
                                    "concat('DISCIPLINA ', d.seq), format((a.seq * d.seq) mod 100 / 10, 1), 80, "
                                    "a.seq mod 7, 9, 'Aprovado(a)', 200, 'A' from seq_1_to_%2 a, seq_1_to_10 d")
                         .arg(k)
                         .arg(alunos);
    // the long history: nine years of 14 subjects; the short one: one year
    for (int k = 1; k <= 9; ++k)
        sql << colunas.arg(k)
                   + QStringLiteral("select lpad(%1, 6, '0'), 2010 + %1, 'ESCOLA MUNICIPAL AURORA', 'VILA NOVA', 'PE', "
                                    "'900001', 'ALUNO LONGO', lpad(d.seq, 6, '0'), concat('DISCIPLINA ', d.seq), "
                                    "format(d.seq mod 10 + 0.5, 1), 80, 2, 9, 'Aprovado(a)', 200, 'A' from seq_1_to_14 d")
                         .arg(k);
    sql << colunas.arg(1)
               + QStringLiteral("select '000001', 2023, 'ESCOLA MUNICIPAL AURORA', 'VILA NOVA', 'PE', '900002', "
                                "'ALUNO CURTO', lpad(d.seq, 6, '0'), concat('DISCIPLINA ', d.seq), '7.0', 80, 2, 9, "
                                "'Aprovado(a)', 200, 'A' from seq_1_to_14 d");
    sql << QStringLiteral("insert into teducacaofisica (Aluno, Ano, Serie, aulas, frequencia) select '900001', 2010 + seq, "
                          "concat(seq, 'º'), 40, 38 from seq_1_to_9")
        << QStringLiteral("insert into ttransferencia (Aluno, Ano, Numero, Tipo) values ('900001', 2020, '900001', 'R')")
        << QStringLiteral("insert into titenstransferencia (Aluno, Disciplina, Disciplina1, Unidade1) select '900001', "
                          "lpad(seq, 6, '0'), concat('DISCIPLINA ', seq), '7.0' from seq_1_to_14");
    executa(b, sql);
}

// 50 rows of each kind of incomplete row, put back before each clean-up.
void sujaHistorico(const BancoTeste &b)
{
    executa(b, {QStringLiteral("insert into thistorico1 (Aluno, Estabelecimento, Ano, Disciplina) "
                               "select if(seq <= 50, null, lpad(seq, 6, '0')), if(seq between 51 and 100, null, 'E'), "
                               "if(seq > 100, 0, 2020), '000001' from seq_1_to_150")});
}

double limpeza(const BancoTeste &b)
{
    sujaHistorico(b);
    QElapsedTimer relogio;
    relogio.start();
    LimpaHistoricoIncompleto(b.db());
    return relogio.nsecsElapsed() / 1e6;
}

double limpezaCrua(const BancoTeste &b)
{
    sujaHistorico(b);
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    for (const char *sql : {"delete from thistorico1 where aluno is null",
                            "delete from thistorico1 where estabelecimento is null",
                            "delete from thistorico1 where ano = 0"})
        if (!q.exec(QString::fromLatin1(sql)))
            qFatal("%s", qPrintable(q.lastError().text()));
    return relogio.nsecsElapsed() / 1e6;
}

// The editor made and opened on a student (the student, the side panels and the first view
// read, as its show runs them), without drawing it; milliseconds. With 'mostra', the window is
// also shown and closed, as the user sees it.
double abreEditor(const BancoTeste &b, const QString &aluno, bool mostra = false)
{
    Contexto().AlunoSelecionado = aluno;
    QElapsedTimer relogio;
    relogio.start();
    {
        TF_Historico1 j(nullptr, b.nomeConexao());
        if (mostra) {
            j.show();
            j.close();
        } else {
            j.abre();
        }
        if (j.Linhas->rowCount() == 0)
            qFatal("o editor não mostrou o histórico de %s", qPrintable(aluno));
    }
    return relogio.nsecsElapsed() / 1e6;
}

// The same student's rows, every column read.
double leituraDoHistorico(const BancoTeste &b)
{
    int n = 0;
    const double ms = leTudo(b.db(), QStringLiteral("select * from thistorico1 where Aluno = '900001'"), &n);
    if (n != 9 * 14)
        qFatal("leitura do histórico: %d linhas", n);
    return ms;
}

struct Medida
{
    double medida = 0, base = 0;
    double razao() const { return medida / base; }
};

void meta(const char *oQue, int alunos, double razao, double limite)
{
    std::printf("%s (%d alunos): razão %.2f, meta <= %.1f: %s\n", oQue, alunos, razao, limite,
                razao <= limite ? "dentro da meta" : "FORA DA META");
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!ServidorTeste::disponivel()) {
        std::fprintf(stderr, "defina TESTE_MYSQL_PORTA (veja o início de bench_historico.cpp)\n");
        return 2;
    }
    Contexto().AnoBase = 2023;
    QList<std::pair<int, Medida>> limpezas, aberturas;
    for (const int alunos : {1000, 12000}) {
        BancoTeste b(QStringLiteral("bench_historico_") + QString::number(alunos), QStringLiteral("1"),
                     [alunos](const BancoTeste &banco) { povoa(banco, alunos); });
        const qint64 linhas = b.valor(QStringLiteral("select count(*) from thistorico1")).toLongLong();
        Medida m;
        std::tie(m.medida, m.base) = medianasPareadas(9, [&] { return limpeza(b); }, [&] { return limpezaCrua(b); });
        std::printf("limpeza do histórico, %lld linhas (mediana de 9): %.2f ms; os três DELETE crus %.2f ms; razão %.2f\n",
                    linhas, m.medida, m.base, m.razao());
        limpezas << std::pair{alunos, m};

        Medida e;
        std::tie(e.medida, e.base) =
            medianasPareadas(21, [&] { return abreEditor(b, AlunoLongo); }, [&] { return leituraDoHistorico(b); });
        std::printf("editor do histórico, aluno de nove anos x 14 disciplinas entre %lld linhas (mediana de 21): %.2f ms; "
                    "um SELECT das mesmas linhas %.2f ms; razão %.2f\n",
                    linhas, e.medida, e.base, e.razao());
        aberturas << std::pair{alunos, e};
        const auto [mostrada, base] =
            medianasPareadas(9, [&] { return abreEditor(b, AlunoLongo, true); }, [&] { return leituraDoHistorico(b); });
        std::printf("o mesmo editor mostrado na tela e fechado (mediana de 9): %.2f ms; razão %.2f (informativo: "
                    "inclui desenhar a janela)\n",
                    mostrada, mostrada / base);
        const QSqlDatabase db = b.db();
        qint64 antes = comandos(db);
        abreEditor(b, AlunoLongo);
        const qint64 longo = comandos(db) - antes - 1;
        antes = comandos(db);
        abreEditor(b, AlunoCurto);
        const qint64 curto = comandos(db) - antes - 1;
        std::printf("comandos ao abrir o editor: %lld com nove anos, %lld com um ano (meta: os mesmos)%s\n", longo, curto,
                    longo == curto ? "" : " FORA DA META");
    }
    const double expoente = std::log(limpezas[1].second.medida / limpezas[0].second.medida) / std::log(12.0);
    std::printf("limpeza: expoente de crescimento %.2f (linhas x12)\n", expoente);
    const double expoenteEditor = std::log(aberturas[1].second.medida / aberturas[0].second.medida) / std::log(12.0);
    std::printf("editor: expoente de crescimento %.2f (linhas x12, o mesmo aluno)\n", expoenteEditor);
    for (const auto &[alunos, m] : limpezas)
        meta("limpeza do histórico", alunos, m.razao(), 1.2);
    for (const auto &[alunos, m] : aberturas)
        meta("abertura do editor do histórico", alunos, m.razao(), 3.0);
    return 0;
}
