// Cost of opening the annual plan editor.
//
// Runs on the kept server of bench/ (EscolaBench.h), or on the server of TESTE_MYSQL_PORTA:
//   TESTE_MYSQL_PORTA=33401 build/bench/bench_planos
//
// The plans of a school's year: 2,000 annual plans in a school of 3,000 students, and twelve
// times as many (24,000) in the shared school of 50,000 students (the plans are rows of this
// benchmark's own, added to the kept schools). At each size: the annual plan editor shown on its
// first plan, then "Consulta" (FiltraPlanos: the plan list with its names, every cell of it read
// as the grid shows them, and MontaCompetencias of the current plan) against one SELECT of the
// same rows (the list's own statement read with a bare query; goal <= 3 at both sizes), with the
// growth exponent. Showing the window before it (its box lists, the first plan, its theme and
// competence lists) costs the same at any size: it is timed apart and printed. The statements the window sends must not grow with the plans, nor
// with the competences listed in a plan (5 or 60).
//
// On the same plans, the plan query's print of the year's annual plans: "Impressão" of the
// query window (the plans read again with their competences' names, the print laid out and
// written to a PDF) against one SELECT of the same rows, the competences' names joined in it,
// drawn into the same print and PDF (goal <= 2 at both sizes), with the growth exponent and the
// pages per second. The names joined in that SELECT cost it more than the print's own read of
// them, so the print is held to the same goal against a stricter baseline too: the SELECT of the
// plan rows alone, drawn into the same print with no competence names. The statements of
// "Impressão" must not grow with the plans.
//
// Lesson plans the same way: 2,000 lesson plans dated in the working year (and as many in the year
// before, outside the period) in the school of 3,000 students, 24,000 in the shared school; the plan
// query on the lesson plans of the year's period, "Impressão" (the plans read again with the names
// of their resources, methodologies and assessment items, the weekly sheet laid out and written to
// a PDF) against one SELECT of the same rows with those names joined in it, drawn into the same
// sheet and PDF (goal <= 2 at both sizes), with the growth exponent, the pages per second and the
// statements of "Impressão", which must not grow with the plans. The names joined in that SELECT
// cost it more than the print's own reads of them, so the print is held to the same goal against
// the SELECT of the plan rows alone, drawn with the three lists empty, too.

#include "ApoioBench.h"
#include "Comando.h"
#include "ConsultaPlanejamento.h"
#include "Contexto.h"
#include "DadosPlanos.h"
#include "EditData.h"
#include "Dm_Base.h"
#include "Escalas.h"
#include "EscolaBench.h"
#include "ImpressaoPlanejamento.h"
#include "ListaImpressa.h"
#include "PlanoAnual.h"
#include "RestricaoProfessor.h"

#include <QAbstractButton>
#include <QApplication>
#include <QButtonGroup>
#include <QElapsedTimer>
#include <QListWidget>
#include <QSet>
#include <QSqlQuery>
#include <QSqlRecord>
#include <QTableView>
#include <QTemporaryDir>
#include <cstdio>
#include <functional>

namespace {

// The plans of the school's working year (and as many of the year before): of its teachers, series
// and subjects; 30 themes; 25 competences of each of the 5 areas and of the subjects with no area;
// each plan lists `ids` competences.
void povoa(const BancoTeste &b, int alunos, int planos, int ids)
{
    const int professores = alunos / 10;
    executa(b, {
        QStringLiteral("delete from tplanoanual"),
        QStringLiteral("delete from ttemas"),
        QStringLiteral("delete from tcompeteesp"),
        QStringLiteral("insert into ttemas (id, disciplina, serie, tema) select seq, lpad(1 + seq % 12, 6, '0'), "
                       "lpad(1 + seq % 9, 3, '0'), concat('UNIDADE TEMÁTICA ', seq) from seq_1_to_30"),
        QStringLiteral("insert into tcompeteesp (id, disciplina, competencia) select seq, seq % 6, "
                       "concat('Competência específica número ', seq, ' da área') from seq_1_to_150"),
        QStringLiteral("insert into tplanoanual (ano, serie, disciplina, professor, tema, objeto, competeesp, observacoo) "
                       "select %1 - y.seq, lpad(1 + p.seq % 9, 3, '0'), lpad(1 + p.seq % 12, 6, '0'), "
                       "lpad(1 + p.seq % %2, 6, '0'), 1 + p.seq % 30, repeat('Objetos de conhecimento. ', 20), "
                       "(select group_concat(c.seq order by c.seq) from seq_1_to_%3 c), 'Observação' "
                       "from seq_1_to_%4 p, seq_0_to_1 y")
            .arg(EscolaBench::ano())
            .arg(professores)
            .arg(ids)
            .arg(planos),
    });
}

struct Medida
{
    double consulta = 0, mostrar = 0;
    qint64 comandos = 0;
    int linhas = 0;
};

// The editor made and shown on the first plan, then "Consulta" and every cell of the list read.
Medida abreEditor()
{
    Medida m;
    const QSqlDatabase db = QSqlDatabase::database(Dm_Base->tPlanoAnual->conexao());
    Dm_Base->tPlanoAnual->Close();
    const qint64 antes = comandos(db);
    {
        TF_PlanoAnual w;
        QElapsedTimer relogio;
        relogio.start();
        w.show();
        m.mostrar = relogio.nsecsElapsed() / 1e6;
        relogio.restart();
        w.BitBtn2Click();
        QAbstractItemModel *lista = w.SMDBGrid1->model();
        qint64 soma = 0;
        for (int l = 0; l < lista->rowCount(); ++l)
            for (int c = 0; c < lista->columnCount(); ++c)
                soma += lista->index(l, c).data().toString().size();
        m.consulta = relogio.nsecsElapsed() / 1e6;
        m.linhas = lista->rowCount();
        if (soma == 0)
            qFatal("o editor abriu sem a lista de planos");
        w.BitBtn3Click();
        w.close();
    }
    m.comandos = comandos(db) - antes - 1;   // less the count itself
    return m;
}

// The same rows read with one SELECT: the list's statement (the plan columns with their names), every
// value of it read.
double selectDireto(const BancoTeste &b)
{
    DadosPlanos::FiltroPlanos f;
    f.ano = EscolaBench::ano();
    const DadosPlanos::Instrucao lista = DadosPlanos::FiltraPlanos(f, RestricaoProfessor::doUsuario(f.ano));
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.prepare(lista.sql);
    for (auto it = lista.valores.cbegin(); it != lista.valores.cend(); ++it)
        q.bindValue(it.key().startsWith(u':') ? it.key() : u':' + it.key(), it.value());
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

// "Impressão" of the plan query on the year's annual plans, written to 'arquivo'; *ultima keeps
// the print (its pages are counted apart, untimed).
struct Impressao
{
    double ms = 0;
    qint64 comandos = 0;
};
Impressao imprimeConsulta(TF_Plano &w, const QString &arquivo, std::unique_ptr<Relatorio> *ultima)
{
    Impressao m;
    const QSqlDatabase db = w.db();
    const qint64 antes = comandos(db);
    QElapsedTimer relogio;
    relogio.start();
    std::unique_ptr<Relatorio> r = w.impressao();
    if (!r || !r->pdf(arquivo))
        qFatal("a impressão da consulta de planos falhou");
    m.ms = relogio.nsecsElapsed() / 1e6;
    m.comandos = comandos(db) - antes - 1;   // less the count itself
    if (w.planejamento().planos.isEmpty())
        qFatal("a consulta de planos não listou nada");
    *ultima = std::move(r);
    return m;
}

// The same rows read with one SELECT (the print's own statement with each plan's competences'
// names joined in it, one a line in key order) and drawn into the same print and PDF. Without
// 'nomes': the plan rows alone, the competence memo left empty.
double selectEImpressao(const QSqlDatabase &db, const Relatorio::Escola &escola, const QString &arquivo, bool nomes)
{
    DadosPlanos::FiltroPlanos f;
    f.ano = EscolaBench::ano();
    DadosPlanos::Instrucao c = DadosPlanos::ConsultaPlanos(f, RestricaoProfessor::doUsuario(f.ano));
    const QString inicio = QStringLiteral("select p.*");
    if (!c.sql.startsWith(inicio))
        qFatal("a consulta dos planos mudou de forma: %s", qPrintable(c.sql));
    if (nomes)
        c.sql.insert(inicio.size(),
                     QStringLiteral(", (select group_concat(c.competencia order by c.id separator '\n') from tcompeteesp c "
                                    "where find_in_set(c.id, p.competeesp)) as competencias"));
    CabecalhoPlanejamento cab;
    cab.ano = f.ano;
    cab.bimestre = 1;
    QElapsedTimer relogio;
    relogio.start();
    Planejamento planos;
    QString erro;
    planos.planos = linhas(db, c.sql, c.valores, &erro);
    if (!erro.isEmpty() || planos.planos.isEmpty())
        qFatal("select direto dos planos falhou: %s", qPrintable(erro));
    if (!PlanoAnual(escola, cab, planos)->pdf(arquivo))
        qFatal("pdf");
    return relogio.nsecsElapsed() / 1e6;
}

// Lesson plans of the working year's period and as many of the year before: 40 resources, 40
// methodologies and 20 assessment items; each plan lists 4 of each, 5 competences, its skills and
// lessons, two general competences ticked.
void povoaAulas(const BancoTeste &b, int alunos, int planos)
{
    const int professores = alunos / 10;
    executa(b, {
        QStringLiteral("delete from tplanoaula"),
        QStringLiteral("delete from trecursos"),
        QStringLiteral("delete from tmetodologia"),
        QStringLiteral("delete from tavaliacao"),
        QStringLiteral("insert into trecursos (id, recurso) select seq, concat('Recurso didático ', seq) from seq_1_to_40"),
        QStringLiteral("insert into tmetodologia (id, metodologia) select seq, concat('Metodologia de ensino ', seq) "
                       "from seq_1_to_40"),
        QStringLiteral("insert into tavaliacao (Codigo, Avaliacao) select seq, concat('Instrumento de avaliação ', seq) "
                       "from seq_1_to_20"),
        QStringLiteral("insert into tplanoaula (id, professor, estrutura, disciplina, serie, tema, duracao, aulas, "
                       "recursos, metodologia, avaliacao, habilidades, datade, dataate, competeesp, c_conhecimento, "
                       "c_empatia, objeto) "
                       "select y.seq * %4 + p.seq, lpad(1 + p.seq % %2, 6, '0'), '01', lpad(1 + p.seq % 12, 6, '0'), "
                       "lpad(1 + p.seq % 9, 3, '0'), 1 + p.seq % 30, 2, concat('Aulas ', p.seq, ': leitura e produção de texto'), "
                       "concat_ws(',', 1 + p.seq % 40, 1 + (p.seq + 7) % 40, 1 + (p.seq + 13) % 40, 1 + (p.seq + 29) % 40), "
                       "concat_ws(',', 1 + p.seq % 40, 1 + (p.seq + 3) % 40, 1 + (p.seq + 11) % 40, 1 + (p.seq + 23) % 40), "
                       "concat_ws(',', 1 + p.seq % 20, 1 + (p.seq + 5) % 20, 1 + (p.seq + 9) % 20, 1 + (p.seq + 17) % 20), "
                       "concat('EF0', 1 + p.seq % 9, 'LP', lpad(p.seq % 100, 2, '0'), ' Habilidade do plano ', p.seq), "
                       "makedate(%1 - y.seq, 1 + p.seq % 350), makedate(%1 - y.seq, 1 + p.seq % 350) + interval 6 day, "
                       "(select group_concat(c.seq order by c.seq) from seq_1_to_5 c), 'S', if(p.seq % 2, 'S', 'N'), "
                       "'Objetos de conhecimento' "
                       "from seq_1_to_%3 p, seq_0_to_1 y")
            .arg(EscolaBench::ano())
            .arg(professores)
            .arg(planos)
            .arg(planos + 1),
    });
}

// The plan query on the lesson plans of the working year.
void escolheAulasDoAno(TF_Plano &w)
{
    w.RadioGroup1->button(2)->click();
    w.DateEdit1->setData(QDate(EscolaBench::ano(), 1, 1));
    w.DateEdit2->setData(QDate(EscolaBench::ano(), 12, 31));
}

// The same lesson plans read with one SELECT (the print's own statement with each plan's
// resources, methodologies and assessment items joined in it, one a line in stored order), each
// name gathered once, the skills and lessons one a line, drawn into the same sheet and PDF.
// Without 'nomes': the plan rows alone, the three lists left empty.
double selectEImpressaoAulas(const QSqlDatabase &db, const Relatorio::Escola &escola, const QString &arquivo, bool nomes)
{
    DadosPlanos::FiltroPlanos f;
    f.tipo = TipoPlano::Aula;
    f.ano = EscolaBench::ano();
    f.de = QDate(f.ano, 1, 1);
    f.ate = QDate(f.ano, 12, 31);
    DadosPlanos::Instrucao c = DadosPlanos::ConsultaPlanos(f, RestricaoProfessor::doUsuario(f.ano));
    const QString inicio = QStringLiteral("select p.*");
    if (!c.sql.startsWith(inicio))
        qFatal("a consulta dos planos mudou de forma: %s", qPrintable(c.sql));
    const auto juntaNomes = [](const char *tabela, const char *chave, const char *nome, const char *coluna,
                               const char *como) {
        return QStringLiteral(", (select group_concat(r.%3 order by find_in_set(r.%2, p.%4) separator '\n') from %1 r "
                              "where find_in_set(r.%2, p.%4)) as %5")
            .arg(QLatin1String(tabela), QLatin1String(chave), QLatin1String(nome), QLatin1String(coluna),
                 QLatin1String(como));
    };
    if (nomes)
        c.sql.insert(inicio.size(), juntaNomes("trecursos", "id", "recurso", "recursos", "n_recursos")
                                        + juntaNomes("tmetodologia", "id", "metodologia", "metodologia", "n_metodologias")
                                        + juntaNomes("tavaliacao", "Codigo", "Avaliacao", "avaliacao", "n_avaliacoes"));
    CabecalhoPlanejamento cab;
    cab.ano = f.ano;
    cab.de = f.de.toString(QStringLiteral("dd/MM/yyyy"));
    cab.ate = f.ate.toString(QStringLiteral("dd/MM/yyyy"));
    QElapsedTimer relogio;
    relogio.start();
    Planejamento planos;
    planos.tipo = TipoPlano::Aula;
    QString erro;
    planos.planos = linhas(db, c.sql, c.valores, &erro);
    if (!erro.isEmpty() || planos.planos.isEmpty())
        qFatal("select direto dos planos de aula falhou: %s", qPrintable(erro));
    const struct
    {
        const char *coluna;
        QStringList &destino;
    } listas[] = {{"n_recursos", planos.recursos}, {"n_metodologias", planos.metodologias}, {"n_avaliacoes", planos.avaliacoes}};
    for (const auto &l : listas) {
        QSet<QString> vistos;
        for (const QVariantMap &p : std::as_const(planos.planos))
            for (const QString &n : p.value(QLatin1String(l.coluna)).toString().split(u'\n', Qt::SkipEmptyParts))
                if (!vistos.contains(n)) {
                    vistos.insert(n);
                    l.destino << n;
                }
    }
    for (const QVariantMap &p : std::as_const(planos.planos)) {
        planos.habilidades << p.value(QStringLiteral("habilidades")).toString();
        planos.objetos << p.value(QStringLiteral("aulas")).toString();
    }
    if (!PlanoSemanal(escola, cab, planos)->pdf(arquivo))
        qFatal("pdf");
    return relogio.nsecsElapsed() / 1e6;
}

// "Impressão" of the plan query window (its filters set by 'escolhe') against its baseline drawn
// into the same print, with the names joined and with the plan rows alone ('base' with true and
// false), measured at 'planos' plans; prints the pages and statements and returns the statements.
using Base = double (*)(const QSqlDatabase &, const Relatorio::Escola &, const QString &, bool);
qint64 medeImpressao(Escala &escala, Escala &estrita, int planos, int vezes, const QString &arquivo,
                     const std::function<void(TF_Plano &)> &escolhe, Base base, const char *oque)
{
    TF_Plano w;
    w.show();
    escolhe(w);
    const Relatorio::Escola dadosEscola = ListaImpressa::escola(w.db());
    const QString pdfBase = arquivo + QStringLiteral(".base.pdf");
    std::unique_ptr<Relatorio> impresso;
    Impressao ultima;
    QList<double> semNomes;
    escala.mede(
        planos, vezes,
        [&] {
            ultima = imprimeConsulta(w, arquivo, &impresso);
            return ultima.ms;
        },
        [&] {
            semNomes << base(w.db(), dadosEscola, pdfBase, false);
            return base(w.db(), dadosEscola, pdfBase, true);
        });
    estrita.registra(planos, escala.pontos().last().medida, mediana(semNomes));
    if (w.planejamento().planos.size() != planos)
        qFatal("a consulta não listou os %d %s do ano", planos, oque);
    const int paginas = impresso->paginas();
    const double ms = escala.pontos().last().medida;
    std::printf("    %lld %s impressos, %d páginas, %.1f páginas por segundo; comandos da Impressão: %lld\n",
                static_cast<long long>(w.planejamento().planos.size()), oque, paginas, paginas / (ms / 1000.0),
                static_cast<long long>(ultima.comandos));
    w.close();
    return ultima.comandos;
}

// The editor on a school's plans, on a data module of its own connection.
template <typename F>
void comEditor(const BancoTeste &escola, F &&f)
{
    const QString con = QStringLiteral("bench_planos_") + escola.nome();
    escola.outraConexao(con);
    {
        TDm_Base dm(con);
        Dm_Base = &dm;
        f();
        Dm_Base = nullptr;
    }
    QSqlDatabase::removeDatabase(con);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    ServidorBench servidor;
    Contexto().AnoBase = EscolaBench::ano();
    Contexto().TipoUsuario = QStringLiteral("A");

    Escala consulta(QStringLiteral("editor do planejamento anual, Consulta (lista com os nomes e competências do plano) / "
                                   "SELECT das mesmas linhas"),
                    3, QStringLiteral("planos"));
    consulta.expoenteMaximo(1.15);
    Escala impressao(QStringLiteral("consulta de planos, Impressão do planejamento anual (PDF) / SELECT das mesmas "
                                    "linhas desenhado no mesmo relatório"),
                     2, QStringLiteral("planos"));
    impressao.expoenteMaximo(1.15);
    Escala impressaoEstrita(QStringLiteral("consulta de planos, Impressão do planejamento anual (PDF) / SELECT só das "
                                           "linhas dos planos desenhado no mesmo relatório, sem os nomes das competências"),
                            2, QStringLiteral("planos"));
    QList<qint64> comandosImpressao;
    Escala impressaoAulas(QStringLiteral("consulta de planos, Impressão do planejamento semanal dos planos de aula (PDF) / "
                                         "SELECT das mesmas linhas com os nomes juntados, desenhado no mesmo relatório"),
                          2, QStringLiteral("planos de aula"));
    impressaoAulas.expoenteMaximo(1.15);
    Escala impressaoAulasEstrita(QStringLiteral("consulta de planos, Impressão do planejamento semanal dos planos de aula "
                                                "(PDF) / SELECT só das linhas dos planos desenhado no mesmo relatório, sem "
                                                "os nomes dos recursos, metodologias e avaliações"),
                                 2, QStringLiteral("planos de aula"));
    QList<qint64> comandosAulas;
    QTemporaryDir pasta;
    QList<qint64> comandosPorTamanho;
    qint64 comMuitos = 0;
    const struct
    {
        int alunos, planos;
    } tamanhos[] = {{3000, 2000}, {EscolaBench::AlunosDaGrande, 24000}};
    for (const auto &t : tamanhos) {
        const auto escola = EscolaBench::abre(t.alunos);
        EscolaBench::extra(*escola, QStringLiteral("planos-anuais"), QStringLiteral("1"),
                           [&](const BancoTeste &b) { povoa(b, t.alunos, t.planos, 5); });
        EscolaBench::extra(*escola, QStringLiteral("planos-de-aula"), QStringLiteral("1"),
                           [&](const BancoTeste &b) { povoaAulas(b, t.alunos, t.planos); });
        comEditor(*escola, [&] {
            Medida ultima;
            QList<double> mostrar;
            consulta.mede(
                t.planos, 7,
                [&] {
                    ultima = abreEditor();
                    mostrar << ultima.mostrar;
                    return ultima.consulta;
                },
                [&] { return selectDireto(*escola); });
            std::printf("    %d linhas na lista; mostrar a janela antes: %.1f ms; comandos da janela: %lld\n", ultima.linhas,
                        mediana(mostrar), static_cast<long long>(ultima.comandos));
            comandosPorTamanho << ultima.comandos;

            // the plan query's print of the same plans, then the weekly sheet of the year's lesson plans
            const int vezes = &t == &tamanhos[0] ? 5 : 3;
            comandosImpressao << medeImpressao(impressao, impressaoEstrita, t.planos, vezes, pasta.filePath(QStringLiteral("consulta.pdf")),
                                               [](TF_Plano &) {}, selectEImpressao, "planos");
            comandosAulas << medeImpressao(impressaoAulas, impressaoAulasEstrita, t.planos, vezes,
                                           pasta.filePath(QStringLiteral("semanal.pdf")), escolheAulasDoAno,
                                           selectEImpressaoAulas, "planos de aula");
            if (&t != &tamanhos[0])
                return;
            // the same plans listing 60 competences each, then back to the 5 they were made with
            const auto listaDe = [](int n) {
                return QStringLiteral("update tplanoanual set competeesp = (select group_concat(c.seq order by c.seq) "
                                      "from seq_1_to_%1 c)")
                    .arg(n);
            };
            executa(*escola, {listaDe(60)});
            comMuitos = abreEditor().comandos;
            executa(*escola, {listaDe(5)});
        });
    }
    std::printf("comandos com 5 e com 60 competências num plano: %lld e %lld\n",
                static_cast<long long>(comandosPorTamanho.value(0)), static_cast<long long>(comMuitos));
    Bench::veredicto(QStringLiteral("comandos da janela iguais com 2.000 e 24.000 planos"),
                     comandosPorTamanho.size() == 2 && comandosPorTamanho[0] == comandosPorTamanho[1]);
    Bench::veredicto(QStringLiteral("comandos da janela iguais com 5 e 60 competências num plano"),
                     comMuitos == comandosPorTamanho.value(0));
    Bench::veredicto(QStringLiteral("comandos da Impressão da consulta iguais com 2.000 e 24.000 planos"),
                     comandosImpressao.size() == 2 && comandosImpressao[0] == comandosImpressao[1]);
    Bench::veredicto(QStringLiteral("comandos da Impressão dos planos de aula iguais com 2.000 e 24.000 planos"),
                     comandosAulas.size() == 2 && comandosAulas[0] == comandosAulas[1]);
    return Bench::resumo();
}
