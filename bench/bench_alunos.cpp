// Costs of the student lists on a large register.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33402
//   TESTE_MYSQL_PORTA=33402 QT_QPA_PLATFORM=offscreen build/bench/bench_alunos
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// On 50,000 students, each with an enrolment of the working year and two status rows:
// 1. entering the list tab of the open student register until the first screen of the list is
//    read, against a plain joined SELECT of the same columns for that screen (goal <= 3); the
//    time to make and show the register window is printed beside it;
// 2. the quick search's first results for one typed letter, against the same LIKE query run
//    raw (goal <= 2).
// Also prints the rows each list holds after its first screen: they must not follow the number
// of students. Prints the times and ratios; asserts nothing.

#include "ApoioBench.h"
#include "Aluno.h"
#include "BancoTeste.h"
#include "ConsultaAluno.h"
#include "Contexto.h"
#include "Dm_Base.h"
#include "PesquisaAlunos.h"

#include <QApplication>
#include <QElapsedTimer>
#include <QLineEdit>
#include <QSqlQuery>
#include <QTabWidget>
#include <QTableView>
#include <cstdio>

namespace {

const QString kConexao = QStringLiteral("ADConnection");
constexpr int kAlunos = 50000;
constexpr int kTela = 30;   // rows of a first screen

// Students with names spread over the alphabet, an enrolment of 2026 and two status rows each;
// a third of them also enrolled in 2025.
void povoa(const BancoTeste &b)
{
    executa(b, {
        QStringLiteral("insert into taluno (Codigo, Aluno, DataNasc, Telefone) select lpad(seq, 6, '0'), "
                       "concat(char(65 + seq % 26), char(65 + (seq div 26) % 26), ' ALUNO ', seq), "
                       "date_add('2010-01-01', interval seq % 3000 day), concat('3333-', lpad(seq % 10000, 4, '0')) "
                       "from seq_1_to_50000"),
        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Turma1, Ano) select lpad(seq, 6, '0'), "
                       "lpad(seq % 40 + 1, 6, '0'), concat(seq % 9 + 1, 'º ANO ', char(65 + seq % 4)), 2026 from seq_1_to_50000"),
        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Turma1, Ano) select lpad(seq, 6, '0'), "
                       "lpad(seq % 40 + 1, 6, '0'), concat(seq % 9 + 1, 'º ANO ', char(65 + seq % 4)), 2025 "
                       "from seq_1_to_50000 where seq % 3 = 0"),
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) select lpad(seq, 6, '0'), 2025, '2025-02-01', 'A' "
                       "from seq_1_to_50000"),
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) select lpad(seq, 6, '0'), 2026, '2026-02-01', "
                       "if(seq % 17 = 0, 'T', 'A') from seq_1_to_50000"),
    });
}

// Reads the cells of the first rows of a grid, as painting the screen does.
void leTela(QAbstractItemModel *m)
{
    qint64 n = 0;
    for (int l = 0; l < qMin(kTela, m->rowCount()); ++l)
        for (int c = 0; c < m->columnCount(); ++c)
            n += m->index(l, c).data().toString().size();
    if (n == 0)
        qFatal("a lista não mostrou nada");
}

// The list tab of the open register entered until its first screen is read; milliseconds.
// *linhas: rows the list holds.
double entraNaLista(TF_Aluno &w, int *linhas)
{
    w.PageControl1->setCurrentWidget(w.Cadastro);
    QElapsedTimer relogio;
    relogio.start();
    w.PageControl1->setCurrentWidget(w.Consulta);
    leTela(w.Grade1->model());
    const double ms = relogio.nsecsElapsed() / 1e6;
    *linhas = w.Grade1->model()->rowCount();
    return ms;
}

// The register window made and shown; milliseconds.
double abreCadastro()
{
    QElapsedTimer relogio;
    relogio.start();
    TF_Aluno w;
    w.show();
    return relogio.nsecsElapsed() / 1e6;
}

// The same columns of the first screen in one plain joined SELECT; milliseconds.
double selectDireto(const QSqlDatabase &db)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select a.codigo, a.aluno, concat(m.Turma1, ' - ', m.Ano), a.datanasc, a.telefone "
                             "from taluno a left join tmatricula1 m on m.Aluno = a.Codigo and m.Ano = ? "
                             "order by a.aluno, a.codigo limit ?"));
    q.addBindValue(2026);
    q.addBindValue(TPesquisaAlunos::kPorLeitura);
    if (!q.exec())
        qFatal("select direto falhou");
    qint64 n = 0;
    while (q.next())
        for (int c = 0; c < 5; ++c)
            n += q.value(c).toString().size();
    if (n == 0)
        qFatal("select direto vazio");
    return relogio.nsecsElapsed() / 1e6;
}

// The quick search window with one letter typed, until its first screen is read; milliseconds.
double buscaRapida(Tf_consultaaluno &w, const QString &letra, int *linhas)
{
    w.Edit1->clear();
    QElapsedTimer relogio;
    relogio.start();
    w.Edit1->setText(letra);   // the search runs as the text changes
    leTela(w.Grade1->model());
    const double ms = relogio.nsecsElapsed() / 1e6;
    *linhas = w.Grade1->model()->rowCount();
    return ms;
}

// The quick search's statement run raw for its first page; milliseconds.
double likeDireto(const QSqlDatabase &db, const QString &letra)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(db);
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select codigo,aluno,") + SqlTurmaDoAno(QStringLiteral("taluno.codigo"), QStringLiteral("?"))
              + QStringLiteral(" as Turma,datanasc,telefone from taluno where (upper(aluno) LIKE ?) "
                               "order by aluno, codigo limit ?"));
    q.addBindValue(2026);
    q.addBindValue(QString(QStringLiteral("%") + letra + QStringLiteral("%")));
    q.addBindValue(TPesquisaAlunos::kPorLeitura);
    if (!q.exec())
        qFatal("like direto falhou");
    qint64 n = 0;
    while (q.next())
        for (int c = 0; c < 5; ++c)
            n += q.value(c).toString().size();
    if (n == 0)
        qFatal("like direto vazio");
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (!ServidorTeste::disponivel()) {
        std::fprintf(stderr, "defina TESTE_MYSQL_PORTA (veja o início de bench_alunos.cpp)\n");
        return 2;
    }
    Contexto().AnoBase = 2026;
    Contexto().TipoUsuario = QStringLiteral("A");
    BancoTeste b;
    povoa(b);
    QSqlDatabase db = b.outraConexao(kConexao);
    TDm_Base dm(kConexao);
    Dm_Base = &dm;

    // 1. the register's list tab
    {
        QList<double> janela, lista, direto;
        int linhas = 0;
        for (int i = 0; i < 3; ++i)
            janela << abreCadastro();
        TF_Aluno w;
        w.show();
        entraNaLista(w, &linhas);   // warms the server's caches
        for (int i = 0; i < 5; ++i) {
            lista << entraNaLista(w, &linhas);
            direto << selectDireto(db);
        }
        const double ml = mediana(lista), md = mediana(direto);
        std::printf("%d alunos: janela do cadastro aberta em %.1f ms (mediana de 3); aba da lista até a primeira tela "
                    "(mediana de 5) %.1f ms; select com join das mesmas colunas %.1f ms; razão %.2f (meta <= 3); "
                    "linhas na lista: %d\n",
                    kAlunos, mediana(janela), ml, md, ml / md, linhas);
    }

    // 2. the quick search, one letter typed
    {
        Tf_consultaaluno w;
        w.show();
        QList<double> busca, direto;
        int linhas = 0;
        const QStringList letras = {QStringLiteral("M"), QStringLiteral("B"), QStringLiteral("Q"), QStringLiteral("Z"),
                                    QStringLiteral("E")};
        buscaRapida(w, letras[0], &linhas);
        for (const QString &l : letras) {
            busca << buscaRapida(w, l, &linhas);
            direto << likeDireto(db, l);
        }
        const double mb = mediana(busca), md = mediana(direto);
        std::printf("busca rápida por uma letra, primeiros resultados (mediana de 5): %.1f ms; o mesmo LIKE direto "
                    "%.1f ms; razão %.2f (meta <= 2); linhas na lista: %d\n",
                    mb, md, mb / md, linhas);
    }
    Dm_Base = nullptr;
    return 0;
}
