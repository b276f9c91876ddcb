// Cost of opening the annual plan editor.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_planos
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// Opening the annual plan editor on a school with 2,000 plans of the year, and on one with twelve
// times as many: "Consulta" (FiltraPlanos: the plan list with its names; every cell of it read, as
// the grid shows them; MontaCompetencias of the current plan) against one SELECT of the same rows
// (goal <= 3 at both sizes). Showing the window before it (its box lists, the first plan, its theme
// and competence lists) and making its controls cost the same at any size: they are timed apart
// and printed beside it, with the ratio they give added. Prints the
// growth exponent of both, and the statements the window sent at each size and with lists of 5
// and of 60 competences in a plan: they must not grow with the plans or with the ids in a list.
// Prints the times and ratios; asserts nothing.

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "PlanoAnual.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QListWidget>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <cmath>
#include <cstdio>

namespace {

constexpr int kAno = 2026;

// A school with `planos` annual plans of the working year (and as many of the year before): 40
// teachers, 9 series, 12 subjects of the 5 areas, 30 themes, 25 competences of each area; each
// plan lists `ids` competences.
void povoa(const BancoTeste &b, int planos, int ids)
{
    const QString n = QString::number(planos);
    executa(b, {
        QStringLiteral("insert into tprofessor (Codigo, Professor) select lpad(seq, 6, '0'), concat('PROFESSOR ', seq) "
                       "from seq_1_to_40"),
        QStringLiteral("insert into tserie (Codigo, Serie) select lpad(seq, 3, '0'), concat(seq, 'º ANO') from seq_1_to_9"),
        QStringLiteral("insert into tdisciplina (Codigo, Disciplina, area) select lpad(seq, 6, '0'), "
                       "concat('DISCIPLINA ', seq), 1 + seq % 5 from seq_1_to_12"),
        QStringLiteral("insert into ttemas (id, disciplina, serie, tema) select seq, lpad(1 + seq % 12, 6, '0'), "
                       "lpad(1 + seq % 9, 3, '0'), concat('UNIDADE TEMÁTICA ', seq) from seq_1_to_30"),
        QStringLiteral("insert into tcompeteesp (id, disciplina, competencia) select seq, 1 + seq % 5, "
                       "concat('Competência específica número ', seq, ' da área') from seq_1_to_125"),
        QStringLiteral("insert into tplanoanual (ano, serie, disciplina, professor, tema, objeto, competeesp, observacoo) "
                       "select %1 - y.seq, lpad(1 + p.seq % 9, 3, '0'), lpad(1 + p.seq % 12, 6, '0'), "
                       "lpad(1 + p.seq % 40, 6, '0'), 1 + p.seq % 30, repeat('Objetos de conhecimento. ', 20), "
                       "(select group_concat(c.seq order by c.seq) from seq_1_to_%2 c), 'Observação' "
                       "from seq_1_to_%3 p, seq_0_to_1 y")
            .arg(kAno)
            .arg(ids)
            .arg(n),
    });
}

struct Medida
{
    double ms = 0;          // "Consulta" (FiltraPlanos, the list, MontaCompetencias) and the list read
    double mostrar = 0;     // the window shown: its box lists, the first plan, its themes and competences
    double janela = 0;      // the window's controls made
    qint64 comandos = 0;
    int linhas = 0;
};

// The editor made, shown on the first plan, then "Consulta" and every cell of the list read.
Medida abreEditor()
{
    Medida m;
    const QSqlDatabase db = QSqlDatabase::database(Dm_Base->tPlanoAnual->conexao());
    Dm_Base->tPlanoAnual->Close();
    const qint64 antes = comandos(db);
    QElapsedTimer relogio;
    relogio.start();
    {
        TF_PlanoAnual w;
        m.janela = relogio.nsecsElapsed() / 1e6;
        relogio.restart();
        w.show();
        m.mostrar = relogio.nsecsElapsed() / 1e6;
        relogio.restart();
        w.BitBtn2Click();
        QAbstractItemModel *lista = w.SMDBGrid1->model();
        qint64 soma = 0;
        for (int l = 0; l < lista->rowCount(); ++l)
            for (int c = 0; c < lista->columnCount(); ++c)
                soma += lista->index(l, c).data().toString().size();
        m.ms = relogio.nsecsElapsed() / 1e6;
        m.linhas = lista->rowCount();
        if (soma == 0 || w.CheckListBox2->count() == 0)
            qFatal("o editor abriu sem a lista ou sem as competências");
        w.BitBtn3Click();
        w.close();
    }
    m.comandos = comandos(db) - antes - 1;   // less the count itself
    return m;
}

// The same rows read with one SELECT: the plan columns the list reads.
double selectDireto(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select ") + DadosPlanos::colunasLista(TipoPlano::Anual)
              + QStringLiteral(" from tplanoanual p where ano = ? order by tema, id"));
    q.addBindValue(kAno);
    if (!q.exec())
        qFatal("select direto falhou");
    const int colunas = q.record().count();
    qint64 soma = 0;
    while (q.next())
        for (int c = 0; c < colunas; ++c)
            soma += q.value(c).toString().size();
    if (soma == 0)
        qFatal("select direto sem linhas");
    return relogio.nsecsElapsed() / 1e6;
}

struct Resultado
{
    double ms = 0, base = 0, mostrar = 0, janela = 0;
    qint64 comandos = 0;
    int linhas = 0;
};

Resultado mede(int planos, int ids)
{
    BancoTeste b;
    povoa(b, planos, ids);
    const QString con = QStringLiteral("bench_planos_") + b.nome();
    b.outraConexao(con);
    Resultado r;
    {
        TDm_Base dm(con);
        Dm_Base = &dm;
        Medida ultima;
        QList<double> mostrar;
        const auto [ms, base] = medianasPareadas(
            7,
            [&] {
                ultima = abreEditor();
                mostrar << ultima.mostrar;
                return ultima.ms;
            },
            [&] { return selectDireto(b); });
        r.ms = ms;
        r.mostrar = mediana(mostrar);
        r.janela = ultima.janela;
        r.base = base;
        r.comandos = ultima.comandos;
        r.linhas = ultima.linhas;
        Dm_Base = nullptr;
    }
    QSqlDatabase::removeDatabase(con);
    return r;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (!ServidorTeste::disponivel()) {
        std::fprintf(stderr, "defina TESTE_MYSQL_PORTA (veja o início de bench_planos.cpp)\n");
        return 2;
    }
    Contexto().AnoBase = kAno;
    Contexto().TipoUsuario = QStringLiteral("A");

    const Resultado pequena = mede(2000, 5);
    const Resultado grande = mede(24000, 5);
    const Resultado muitosIds = mede(2000, 60);
    std::printf("Abrir o editor do planejamento anual: Consulta (FiltraPlanos, a lista com os nomes, lida toda, e\n"
                "MontaCompetencias do plano) x um SELECT das mesmas linhas; à parte, mostrar a janela (listas das\n"
                "caixas, o primeiro plano, temas e competências) e fazer os seus controles:\n");
    for (const auto &[nome, r] : {std::pair{"2.000 planos", pequena}, std::pair{"24.000 planos", grande}})
        std::printf("  %-14s %6d linhas  consulta %7.1f ms  select %7.1f ms  razão %.2f  comandos %lld  "
                    "(mostrar %.1f ms, com ele razão %.2f; controles %.1f ms)\n",
                    nome, r.linhas, r.ms, r.base, r.ms / r.base, static_cast<long long>(r.comandos), r.mostrar,
                    (r.ms + r.mostrar) / r.base, r.janela);
    const double escala = std::log(double(grande.linhas) / pequena.linhas);
    std::printf("  expoente de crescimento: editor %.2f, select %.2f\n", std::log(grande.ms / pequena.ms) / escala,
                std::log(grande.base / pequena.base) / escala);
    std::printf("  comandos com 5 e com 60 competências num plano: %lld e %lld\n",
                static_cast<long long>(pequena.comandos), static_cast<long long>(muitosIds.comandos));
    std::printf("  a escola grande compartilhada de bench/ ainda não existe: medido só nestes dois tamanhos\n");
    const bool ok = pequena.ms / pequena.base <= 3 && grande.ms / grande.base <= 3;
    const bool fixos = pequena.comandos == grande.comandos && pequena.comandos == muitosIds.comandos;
    std::printf("%s razão <= 3 nos dois tamanhos\n", ok ? "DENTRO" : "FORA  ");
    std::printf("%s comandos que não crescem com os planos nem com as competências\n", fixos ? "DENTRO" : "FORA  ");
    return 0;
}
