// Costs of the class list and of its spreadsheet export.
//
// Runs against a MariaDB server given by TESTE_MYSQL_PORTA (user root on 127.0.0.1), for
// instance the private test server:
//   tests/support/servidor-teste.sh start /tmp/bench-srv 33401
//   TESTE_MYSQL_PORTA=33401 QT_QPA_PLATFORM=offscreen build/bench/bench_listas
//   tests/support/servidor-teste.sh stop /tmp/bench-srv
//
// 1. The class list with the status of the year of a whole school (1,500 students in 40
//    classes), one PDF per class, against a raw SELECT of the same rows: the ratio and the
//    pages per second. The statements sent per class are counted for a school of 1,500 and
//    one of 3,000 students: they must not grow with the number of students.
// 2. The .xlsx export of a class of 1,500 students against libxlsxwriter writing the same
//    cells directly (goal <= 2).
// Prints the times, counts and ratios; asserts nothing.

#include "ApoioBench.h"
#include "BancoTeste.h"
#include "Contexto.h"
#include "ListaAlunos.h"
#include "Relatorio.h"

#include <QApplication>
#include <QCheckBox>
#include <QElapsedTimer>
#include <QFile>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <cstdio>
#include <xlsxwriter.h>

namespace {

constexpr int kTurmas = 40;

QString codigo(int n) { return QString::number(n).rightJustified(6, u'0'); }

// A school of `alunos` students spread over 40 classes of 2026, some of them transferred.
void povoa(const BancoTeste &b, int alunos)
{
    const QString n = QString::number(alunos);
    executa(b, {
        QStringLiteral("update tempresa set Empresa = 'ESCOLA MUNICIPAL', inep = '12345678'"),
        QStringLiteral("insert into tturma (Codigo, Descricao) select lpad(seq, 6, '0'), concat('TURMA ', seq) "
                       "from seq_1_to_%1").arg(kTurmas),
        QStringLiteral("insert into tturmaano (ano, turma, turno) select 2026, lpad(seq, 6, '0'), 'Manhã' from seq_1_to_%1")
            .arg(kTurmas),
        QStringLiteral("insert into taluno (Codigo, Aluno, DataNasc, Sexo, cartaosus) select lpad(seq, 6, '0'), "
                       "concat('ALUNO ', lpad(seq * 7919 % 100000, 5, '0')), date_add('2012-01-01', interval seq % 2000 day), "
                       "if(seq % 2 = 0, 'F', 'M'), concat('7000000', lpad(seq, 8, '0')) from seq_1_to_") + n,
        QStringLiteral("insert into tmatricula1 (Aluno, Turma, Ano) select lpad(seq, 6, '0'), lpad(seq % %1 + 1, 6, '0'), 2026 "
                       "from seq_1_to_").arg(kTurmas) + n,
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) select lpad(seq, 6, '0'), 2026, '2026-02-01', 'A' "
                       "from seq_1_to_") + n + QStringLiteral(" where seq % 5 = 0"),
        QStringLiteral("insert into tsituacao (Aluno, Ano, data, Ativo) select lpad(seq, 6, '0'), 2026, '2026-06-01', 'T' "
                       "from seq_1_to_") + n + QStringLiteral(" where seq % 10 = 0"),
    });
}

qint64 perguntas(const QSqlDatabase &db)
{
    QSqlQuery q(db);
    if (!q.exec(QStringLiteral("show session status like 'Questions'")) || !q.next())
        qFatal("não foi possível contar os comandos");
    return q.value(1).toLongLong();
}

struct Medida
{
    double ms = 0;
    int paginas = 0;
    qint64 maxComandos = 0;   // statements of the class list that sent most
};

// Every class list of the school with the status column, each saved as a PDF.
Medida listasDaEscola(const BancoTeste &b, const QString &pasta)
{
    TF_Listalunos w(b.nomeConexao());
    w.CheckSituacao->setChecked(true);
    Contexto().MostraSituacao = QStringLiteral("S");
    const QSqlDatabase db = b.db();
    Medida m;
    QElapsedTimer relogio;
    qint64 tempo = 0;
    for (int t = 1; t <= kTurmas; ++t) {
        const qint64 antes = perguntas(db);
        relogio.start();
        if (!w.EditTurma->escolhe(codigo(t)))
            qFatal("turma %d não encontrada", t);
        std::unique_ptr<Relatorio> r = w.Relacao();
        if (!r || !r->pdf(QStringLiteral("%1/turma%2.pdf").arg(pasta).arg(t)))
            qFatal("a lista da turma %d falhou", t);
        m.paginas += r->paginas();
        tempo += relogio.nsecsElapsed();
        m.maxComandos = std::max(m.maxComandos, perguntas(db) - antes - 1);   // less the count itself
    }
    m.ms = tempo / 1e6;
    return m;
}

// The same rows read raw: the students of each class with their latest status of the year.
double selectDireto(const BancoTeste &b)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    qint64 n = 0;
    for (int t = 1; t <= kTurmas; ++t) {
        q.prepare(QStringLiteral(
            "select a.*, (select s.Ativo from tsituacao s where s.Aluno = a.Codigo and s.Ano = ? order by s.data desc limit 1) "
            "from taluno a where a.Codigo in (select Aluno from tmatricula1 where Ano = ? and Turma = ?) order by a.Aluno"));
        q.addBindValue(2026);
        q.addBindValue(2026);
        q.addBindValue(codigo(t));
        if (!q.exec())
            qFatal("select direto falhou");
        while (q.next())
            n += q.value(1).toString().size();
    }
    if (n == 0)
        qFatal("select direto sem linhas");
    return relogio.nsecsElapsed() / 1e6;
}

double exportaPlanilha(TF_Listalunos &w, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    if (!w.ExportaPlanilha(arquivo))
        qFatal("a exportação falhou");
    return relogio.nsecsElapsed() / 1e6;
}

// The same cells written with libxlsxwriter directly from a raw read of the rows.
double planilhaDireta(const BancoTeste &b, const QString &arquivo)
{
    QElapsedTimer relogio;
    relogio.start();
    QSqlQuery q(b.db());
    q.setForwardOnly(true);
    q.prepare(QStringLiteral("select Codigo, Aluno, Sexo, DataNasc, cartaosus from taluno where Codigo in "
                             "(select Aluno from tmatricula1 where Ano = ? and Turma = ?) order by Aluno"));
    q.addBindValue(2026);
    q.addBindValue(codigo(1));
    if (!q.exec())
        qFatal("select da planilha falhou");
    lxw_workbook *livro = workbook_new(QFile::encodeName(arquivo).constData());
    lxw_worksheet *aba = workbook_add_worksheet(livro, "Planilha informações de aluno");
    lxw_format *borda = workbook_add_format(livro);
    format_set_border(borda, LXW_BORDER_THIN);
    lxw_format *titulo = workbook_add_format(livro);
    format_set_border(titulo, LXW_BORDER_THIN);
    format_set_pattern(titulo, LXW_PATTERN_SOLID);
    format_set_bg_color(titulo, 0xA6CAF0);
    lxw_format *faixas[2];
    for (int i = 0; i < 2; ++i) {
        faixas[i] = workbook_add_format(livro);
        format_set_border(faixas[i], LXW_BORDER_THIN);
        format_set_pattern(faixas[i], LXW_PATTERN_SOLID);
        format_set_bg_color(faixas[i], i ? 0xC0C0C0 : 0xFFFFFF);
    }
    const double larguras[] = {10, 60, 10, 10, 30};
    for (int c = 0; c < 5; ++c)
        worksheet_set_column(aba, c, c, larguras[c], nullptr);
    for (int l = 0; l < 3; ++l) {
        worksheet_merge_range(aba, l, 0, l, 2, "Escola: ESCOLA MUNICIPAL", borda);
        worksheet_merge_range(aba, l, 3, l, 4, "", borda);
    }
    const char *titulos[] = {"Código", "Nome do aluno", "Sexo", "Data Nasc.", "Cartão do SUS"};
    for (int c = 0; c < 5; ++c)
        worksheet_write_string(aba, 3, c, titulos[c], titulo);
    int l = 4;
    for (; q.next(); ++l) {
        for (int c = 0; c < 5; ++c) {
            const QVariant v = q.value(c);
            const QString t = c == 3 ? v.toDate().toString(QStringLiteral("dd/MM/yyyy")) : v.toString();
            worksheet_write_string(aba, l, c, t.toUtf8().constData(), faixas[(l - 4) % 2]);
        }
    }
    if (workbook_close(livro) != LXW_NO_ERROR)
        qFatal("a planilha direta falhou");
    return relogio.nsecsElapsed() / 1e6;
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", qgetenv("QT_QPA_PLATFORM").isEmpty() ? QByteArray("offscreen") : qgetenv("QT_QPA_PLATFORM"));
    QApplication app(argc, argv);
    if (!ServidorTeste::disponivel()) {
        std::fprintf(stderr, "defina TESTE_MYSQL_PORTA (veja o início de bench_listas.cpp)\n");
        return 2;
    }
    Contexto().AnoBase = 2026;
    Contexto().TipoUsuario = QStringLiteral("A");
    QTemporaryDir pasta;

    // 1. the class lists of a whole school, one PDF per class
    {
        BancoTeste b;
        povoa(b, 1500);
        QList<double> listas, direto;
        Medida m;
        selectDireto(b);   // warms the server's caches
        for (int i = 0; i < 3; ++i) {
            m = listasDaEscola(b, pasta.path());
            listas << m.ms;
            direto << selectDireto(b);
        }
        const double ml = mediana(listas), md = mediana(direto);
        std::printf("listas de 40 turmas, 1500 alunos, um PDF por turma (mediana de 3): %.1f ms, %d páginas, "
                    "%.1f páginas/s; select direto das mesmas linhas %.1f ms; razão %.1f\n",
                    ml, m.paginas, m.paginas / (ml / 1000), md, ml / md);
        BancoTeste dobro;
        povoa(dobro, 3000);
        const Medida m2 = listasDaEscola(dobro, pasta.path());
        std::printf("comandos enviados por lista de turma (o máximo das 40): %lld com 1500 alunos, %lld com 3000 alunos\n",
                    static_cast<long long>(m.maxComandos), static_cast<long long>(m2.maxComandos));
    }

    // 2. the spreadsheet of a class of 1,500 students
    {
        BancoTeste b;
        povoa(b, 1500);
        executa(b, {QStringLiteral("update tmatricula1 set Turma = '000001'")});
        TF_Listalunos w(b.nomeConexao());
        if (!w.EditTurma->escolhe(codigo(1)))
            qFatal("turma não encontrada");
        QList<double> exporta, direta;
        planilhaDireta(b, pasta.filePath(QStringLiteral("aquece.xlsx")));
        for (int i = 0; i < 5; ++i) {
            exporta << exportaPlanilha(w, pasta.filePath(QStringLiteral("turma.xlsx")));
            direta << planilhaDireta(b, pasta.filePath(QStringLiteral("direta.xlsx")));
        }
        const double me = mediana(exporta), md = mediana(direta);
        std::printf("planilha de 1500 alunos (mediana de 5): exportação %.1f ms; libxlsxwriter direto %.1f ms; "
                    "razão %.2f (meta <= 2)\n",
                    me, md, me / md);
    }
    return 0;
}
