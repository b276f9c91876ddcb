// Costs of the transcript: the clean-up of incomplete rows and the opening of the transcript
// editor on a student with a long history.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the one of TESTE_MYSQL_PORTA. Each
// school gets 50 transcript rows per student (five years of 10 subjects), kept with it, and two
// students of its own: one with nine years of 14 subjects, physical education and a transfer, and
// one with a single year.
// 1. The clean-up (LimpaHistoricoIncompleto) with 150 incomplete rows among them (put back before
//    each run and gone after it), against the same three DELETE statements run raw (goal <= 1.2),
//    in a school of 1,000 students (50,000 rows) and at twelve times it.
// 2. Opening the transcript editor (what its show runs: the student, the side panels and the
//    first view read) on the student with nine years, against one SELECT of those rows (goal <= 3),
//    in the school of 1,000 students and again inside the shared large school; for information the
//    same with the window's making (its widgets: the same cost for any student) and with the
//    window shown and closed; and the statements the opening sends for nine years and for one
//    (goal: the same number, they do not grow with the years).
// Prints the times and ratios and ends with the targets met and missed.

#include "ApoioBench.h"
#include "EditorHistorico.h"
#include "ModeloLinhas.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "Escalas.h"
#include "EscolaBench.h"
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

// The transcripts of a school of that many students, and the two students of the benchmark.
void povoa(const BancoTeste &b, int alunos)
{
    const QString colunas = QStringLiteral(
        "insert into thistorico1 (Serie, Ano, Estabelecimento, Cidade, Estado, Aluno, Aluno1, Disciplina, Disciplina1, "
        "Serie%1, CH%1, F%1, C%1, Resultado, DiasLetivos, Modalidade) ");
    QStringList sql{
        QStringLiteral("delete from thistorico1"),
        QStringLiteral("delete from teducacaofisica"),
        QStringLiteral("delete from ttransferencia"),
        QStringLiteral("delete from titenstransferencia"),
        QStringLiteral("delete from taluno where Codigo in ('900001', '900002')"),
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

// The school of that many students with its transcripts.
std::unique_ptr<BancoTeste> escolaComHistorico(int alunos)
{
    std::unique_ptr<BancoTeste> escola = EscolaBench::abre(alunos);
    EscolaBench::extra(*escola, QStringLiteral("historico"), QStringLiteral("1"),
                       [alunos](const BancoTeste &b) { povoa(b, alunos); });
    return escola;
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

// The editor opened on a student, as its show runs it each time (the student, the side panels
// and the first view read), without drawing it; milliseconds. The window is made before the
// clock starts unless 'comFeitura': making it is building its widgets, the same for any
// student. With 'mostra', the window is made, shown and closed, as the user sees it.
double abreEditor(const BancoTeste &b, const QString &aluno, bool comFeitura = false, bool mostra = false)
{
    Contexto().AlunoSelecionado = aluno;
    QElapsedTimer relogio;
    if (comFeitura)
        relogio.start();
    TF_Historico1 j(nullptr, b.nomeConexao());
    if (!comFeitura)
        relogio.start();
    if (mostra) {
        j.show();
        j.close();
    } else {
        j.abre();
    }
    const double ms = relogio.nsecsElapsed() / 1e6;
    if (j.Linhas->rowCount() == 0)
        qFatal("o editor não mostrou o histórico de %s", qPrintable(aluno));
    return ms;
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

} // namespace

int main(int argc, char **argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QApplication app(argc, argv);
    ServidorBench servidor;
    Contexto().AnoBase = EscolaBench::ano();

    // 1. the clean-up of a whole school, at 1,000 students and at twelve times it
    Escala limpezas(QStringLiteral("limpeza do histórico / os três DELETE crus"), 1.2);
    for (const int alunos : {1000, 12000}) {
        const auto escola = escolaComHistorico(alunos);
        limpezas.mede(alunos, 9, [&] { return limpeza(*escola); }, [&] { return limpezaCrua(*escola); });
    }

    // 2. the editor on one student, in the school of 1,000 and inside the large school
    Escala editor(QStringLiteral("abertura do editor do histórico (nove anos x 14 disciplinas) / um SELECT das "
                                 "mesmas linhas"),
                  3);
    for (const int alunos : {1000, EscolaBench::AlunosDaGrande}) {
        const auto escola = escolaComHistorico(alunos);
        const BancoTeste &b = *escola;
        editor.mede(alunos, 21, [&] { return abreEditor(b, AlunoLongo); }, [&] { return leituraDoHistorico(b); });
        const auto [feito, leituraFeito] =
            medianasPareadas(9, [&] { return abreEditor(b, AlunoLongo, true); }, [&] { return leituraDoHistorico(b); });
        std::printf("  o editor feito e aberto (informativo, inclui construir os controles): %.2f ms; razão %.2f\n",
                    feito, feito / leituraFeito);
        const auto [naTela, leitura] = medianasPareadas(
            9, [&] { return abreEditor(b, AlunoLongo, true, true); }, [&] { return leituraDoHistorico(b); });
        std::printf("  o editor mostrado na tela e fechado (informativo, inclui desenhar a janela): %.2f ms; razão %.2f\n",
                    naTela, naTela / leitura);
        const QSqlDatabase db = b.db();
        qint64 antes = comandos(db);
        abreEditor(b, AlunoLongo);
        const qint64 longo = comandos(db) - antes - 1;
        antes = comandos(db);
        abreEditor(b, AlunoCurto);
        const qint64 curto = comandos(db) - antes - 1;
        Bench::veredicto(QStringLiteral("abertura do editor @ %1 alunos: %2 comandos com nove anos, %3 com um ano "
                                        "(meta: os mesmos)")
                             .arg(alunos)
                             .arg(longo)
                             .arg(curto),
                         longo == curto);
    }
    return Bench::resumo();
}
